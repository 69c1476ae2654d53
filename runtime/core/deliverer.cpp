// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/deliverer.h"

#include "runtime/core/error.h"
#include "runtime/core/lockfile.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <mutex>
#include <thread>

namespace runtime {

namespace {

// Where an append stands; the worker and the screen thread each move it on only from the
// state they expect, so that exactly one of them keeps an append that was not made.
enum State : int
{
    Pending,   // not yet writing
    Writing,   // its bytes are being written; the file's length before them is recorded
    Keeping,   // it failed, and the worker is keeping it
    Finished,  // the worker is done with it
    TakenOver, // the screen thread keeps it (it took too long, or the program is ending)
};

// Runs `work`, giving why it failed, if it did; `fileName` is the name it went by then.
template <class Work> std::optional<AppendFailure> attempt(const QString& fileName, Work&& work)
{
    try {
        work();
        return std::nullopt;
    } catch (const LockNameTaken& error) {
        return AppendFailure{AppendFailure::Kind::LockNameTaken, fileName, error.reason(),
                             error.lockName()};
    } catch (const FolderUnreachable& error) {
        return AppendFailure{AppendFailure::Kind::Unreachable, fileName, error.reason(), {}};
    } catch (const FileError& error) {
        return AppendFailure{AppendFailure::Kind::Other, fileName, error.reason(), {}};
    } catch (const Error& error) {
        return AppendFailure{AppendFailure::Kind::Other, fileName, error.message(), {}};
    }
}

AppendOutcome appendWith(const Deliverer::Appender& appender, const PinnedFolder& folder,
                         const QString& name, const QByteArray& bytes, const AppendOptions& options)
{
    return appender ? appender(folder, name, bytes, options)
                    : appendWhole(folder, name, bytes, options);
}

} // namespace

QString AppendFailure::notAnsweringReason()
{
    return QStringLiteral("its folder has not answered for 10 seconds.");
}

struct Deliverer::Shared
{
    QString path;
    std::mutex mutex;
    PinnedFolder pin;
    bool pinned = false;

    // The folder as pinned, pinned now if it never was, or pinned anew when it has gone and
    // its path leads again to a folder of the same kind.
    PinnedFolder current()
    {
        std::optional<PinnedFolder> held;
        {
            const std::lock_guard<std::mutex> guard(mutex);
            if (pinned)
                held = pin;
        }
        if (held && held->isReachable())
            return *held;
        const PinnedFolder fresh(path);
        const bool usable = fresh.descriptor() >= 0 && fresh.isReachable();
        const std::lock_guard<std::mutex> guard(mutex);
        if (!pinned) {
            pin = fresh;
            pinned = usable;
        } else if (usable && fresh.kind() == pin.kind()) {
            pin = fresh;
        }
        return pin;
    }
};

struct Deliverer::Job
{
    QString fileName;
    QByteArray bytes;
    std::atomic<int> state{Pending};
    std::atomic<qint64> lengthBefore{-1};
    // When the folder last answered the worker (steady clock): each try for a lock held by
    // another program is an answer.
    std::atomic<std::chrono::steady_clock::rep> heard{
        std::chrono::steady_clock::now().time_since_epoch().count()};

    std::chrono::steady_clock::duration silence() const
    {
        return std::chrono::steady_clock::now().time_since_epoch() -
               std::chrono::steady_clock::duration(heard.load());
    }
    bool ended = false; // on the screen thread: its end has been signalled
};

struct Deliverer::Ended
{
    enum class Outcome
    {
        Appended,
        Kept,
        Lost,
        TakenOver,
        Round,
    };
    Outcome outcome = Outcome::Round;
    AppendFailure failure;
    QString item;
    QString keepReason;
    DeliveryRound round;
};

Deliverer::Deliverer(QString folderPath, Outbox outbox, Options options, QObject* parent)
    : QObject(parent), m_folderPath(QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath())),
      m_outbox(std::move(outbox)), m_options(std::move(options)),
      m_shared(std::make_shared<Shared>()), m_pool(new QThreadPool)
{
    m_shared->path = m_folderPath;
    // An append, a round and a take-over may each be stuck on a folder that stopped answering.
    m_pool->setMaxThreadCount(4);
    connect(&m_appending, &QFutureWatcher<std::shared_ptr<Ended>>::finished, this,
            &Deliverer::appendEnded);
    connect(&m_takingOver, &QFutureWatcher<std::shared_ptr<Ended>>::finished, this, [this] {
        const std::shared_ptr<Ended> ended = m_takingOver.result();
        if (!m_job || m_job->ended)
            return;
        m_job->ended = true;
        if (ended->outcome == Ended::Outcome::Kept)
            Q_EMIT kept(ended->failure, ended->item);
        else
            Q_EMIT lost(ended->failure, ended->keepReason);
    });
    connect(&m_delivering, &QFutureWatcher<std::shared_ptr<Ended>>::finished, this,
            &Deliverer::roundEnded);
    m_answerTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, &Deliverer::tookTooLong);
    connect(&m_retryTimer, &QTimer::timeout, this, &Deliverer::deliverNow);
    if (m_options.retryEvery.count() > 0)
        m_retryTimer.start(m_options.retryEvery);
    deliverNow();
}

Deliverer::~Deliverer()
{
    m_appending.disconnect(this);
    m_takingOver.disconnect(this);
    m_delivering.disconnect(this);
    // A worker stuck on a folder that stopped answering cannot be waited for: the pool is
    // then left to end with the program. One about to end is given a moment.
    if (m_pool->waitForDone(200))
        delete m_pool;
}

void Deliverer::append(const QString& fileName, const QByteArray& bytes)
{
    m_job = std::make_shared<Job>();
    m_job->fileName = fileName;
    m_job->bytes = bytes;
    const std::shared_ptr<Job> job = m_job;
    const std::shared_ptr<Shared> shared = m_shared;
    const Outbox outbox = m_outbox;
    const Options options = m_options;
    m_appending.setFuture(QtConcurrent::run(m_pool, [job, shared, outbox, options] {
        auto ended = std::make_shared<Ended>();
        QString name = job->fileName;
        AppendOutcome outcome = AppendOutcome::Appended;
        const std::optional<AppendFailure> failure = attempt(name, [&] {
            const PinnedFolder folder = shared->current();
            folder.checkReachable(name);
            name = folder.resolve(job->fileName);
            AppendOptions appendOptions;
            appendOptions.lockWait = options.lockWait;
            appendOptions.pause = [job](std::chrono::milliseconds step) {
                job->heard = std::chrono::steady_clock::now().time_since_epoch().count();
                std::this_thread::sleep_for(step);
            };
            appendOptions.beforeWrite = [job](qint64 length) {
                job->lengthBefore = length;
                int expected = Pending;
                return job->state.compare_exchange_strong(expected, Writing);
            };
            outcome = appendWith(options.appender, folder, name, job->bytes, appendOptions);
        });
        if (!failure) {
            const int before = job->state.exchange(Finished);
            ended->outcome = outcome == AppendOutcome::Withdrawn || before == TakenOver
                                 ? Ended::Outcome::TakenOver
                                 : Ended::Outcome::Appended;
            return ended;
        }
        ended->failure = *failure;
        int state = job->state.load();
        while ((state == Pending || state == Writing) &&
               !job->state.compare_exchange_weak(state, Keeping)) {
        }
        if (state != Pending && state != Writing) {
            ended->outcome = Ended::Outcome::TakenOver;
            return ended;
        }
        keepInto(outbox, shared->path, job->fileName,
                 state == Writing ? job->lengthBefore.load() : -1, job->bytes, *ended);
        job->state = Finished;
        return ended;
    }));
    m_answerTimer.start(m_options.answerWithin);
}

bool Deliverer::appendUnderWay() const
{
    return m_job && !m_job->ended;
}

void Deliverer::appendEnded()
{
    const std::shared_ptr<Ended> ended = m_appending.result();
    if (!m_job || m_job->ended || ended->outcome == Ended::Outcome::TakenOver)
        return;
    m_answerTimer.stop();
    m_job->ended = true;
    switch (ended->outcome) {
    case Ended::Outcome::Appended:
        Q_EMIT appended();
        // The folder answers: what is kept for it may go in now.
        deliverNow();
        break;
    case Ended::Outcome::Kept:
        Q_EMIT kept(ended->failure, ended->item);
        break;
    default:
        Q_EMIT lost(ended->failure, ended->keepReason);
        break;
    }
}

namespace {

// Takes over the append of `state` from its worker; gives the file's length to record, or
// nothing when the worker has it in hand (it is keeping it, or it is done).
std::optional<qint64> takeOver(std::atomic<int>& state, const std::atomic<qint64>& lengthBefore)
{
    int seen = state.load();
    while (seen == Pending || seen == Writing) {
        if (state.compare_exchange_weak(seen, TakenOver))
            return seen == Writing ? lengthBefore.load() : qint64(-1);
    }
    return std::nullopt;
}

} // namespace

void Deliverer::keepInto(const Outbox& outbox, const QString& folder, const QString& fileName,
                         qint64 lengthBefore, const QByteArray& bytes, Ended& ended)
{
    try {
        ended.item = outbox.keep(folder, fileName, lengthBefore, bytes);
        ended.outcome = Ended::Outcome::Kept;
    } catch (const FileError& error) {
        ended.keepReason = error.reason();
        ended.outcome = Ended::Outcome::Lost;
    }
}

void Deliverer::tookTooLong()
{
    if (!m_job || m_job->ended)
        return;
    // Waiting for another program's lock is no silence of the folder.
    const auto silence = m_job->silence();
    if (silence < m_options.answerWithin) {
        m_answerTimer.start(
            std::chrono::ceil<std::chrono::milliseconds>(m_options.answerWithin - silence));
        return;
    }
    const std::optional<qint64> lengthBefore = takeOver(m_job->state, m_job->lengthBefore);
    if (!lengthBefore)
        return;
    const std::shared_ptr<Job> job = m_job;
    const QString folder = m_folderPath;
    const Outbox outbox = m_outbox;
    const qint64 length = *lengthBefore;
    m_takingOver.setFuture(QtConcurrent::run(m_pool, [job, folder, outbox, length] {
        auto ended = std::make_shared<Ended>();
        ended->failure = {AppendFailure::Kind::NotAnswering,
                          job->fileName,
                          AppendFailure::notAnsweringReason(),
                          {}};
        keepInto(outbox, folder, job->fileName, length, job->bytes, *ended);
        return ended;
    }));
}

// Runs on the screen thread, but writes this computer's disk only, and only as the
// program ends.
bool Deliverer::keepUnderWay()
{
    if (!appendUnderWay())
        return true;
    m_answerTimer.stop();
    if (const std::optional<qint64> lengthBefore = takeOver(m_job->state, m_job->lengthBefore)) {
        Ended ended;
        keepInto(m_outbox, m_folderPath, m_job->fileName, *lengthBefore, m_job->bytes, ended);
        m_job->ended = true;
        return ended.outcome == Ended::Outcome::Kept;
    }
    // The worker, or a take-over, is keeping it on this computer's disk: a moment.
    QFutureWatcher<std::shared_ptr<Ended>>& keeping =
        m_takingOver.isRunning() ? m_takingOver : m_appending;
    keeping.waitForFinished();
    m_job->ended = true;
    return keeping.future().resultCount() > 0 && keeping.result()->outcome != Ended::Outcome::Lost;
}

void Deliverer::deliverNow()
{
    if (m_delivering.isRunning())
        return;
    const std::shared_ptr<Shared> shared = m_shared;
    const Outbox outbox = m_outbox;
    const Options options = m_options;
    m_delivering.setFuture(QtConcurrent::run(m_pool, [shared, outbox, options] {
        auto ended = std::make_shared<Ended>();
        if (outbox.itemsFor(shared->path).isEmpty()) {
            // Nothing kept: the folder is still pinned, for the appends to come.
            shared->current();
            return ended;
        }
        AppendOptions appendOptions;
        appendOptions.lockWait = options.lockWait;
        ended->round = deliverKept(outbox, shared->current(), appendOptions, options.appender);
        return ended;
    }));
}

void Deliverer::roundEnded()
{
    const std::shared_ptr<Ended> ended = m_delivering.result();
    if (!ended->round.delivered.isEmpty())
        Q_EMIT delivered(ended->round.delivered);
    if (ended->round.failure)
        Q_EMIT deliveryFailed(*ended->round.failure);
}

DeliveryRound deliverKept(const Outbox& outbox, const PinnedFolder& folder,
                          const AppendOptions& options, const Deliverer::Appender& appender)
{
    DeliveryRound round;
    for (const QString& item : outbox.itemsFor(folder.path())) {
        const std::unique_ptr<Outbox::Claim> claim = Outbox::claim(item);
        if (!claim || claim->folder() != folder.path())
            continue;
        QString name = claim->fileName();
        round.failure = attempt(name, [&] {
            folder.checkReachable(name);
            name = folder.resolve(claim->fileName());
            AppendOptions appendOptions = options;
            appendOptions.presentAfter = claim->lengthBefore();
            // Recorded before any byte is written: a crash after writing leaves a kept copy
            // that the next round finds in the file.
            appendOptions.beforeWrite = [&claim](qint64 length) {
                return claim->setLengthBefore(length);
            };
            if (appendWith(appender, folder, name, claim->bytes(), appendOptions) ==
                AppendOutcome::Withdrawn)
                throw Error(QStringLiteral("this computer's disk could not record it."));
        });
        if (round.failure)
            break;
        claim->remove();
        round.delivered.append(item);
    }
    return round;
}

} // namespace runtime
