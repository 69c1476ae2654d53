// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "runtime/core/outbox.h"
#include "runtime/core/pinnedfolder.h"
#include "runtime/core/textfile.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QThreadPool;

namespace runtime {

// What became of an append that could not be made now.
struct AppendFailure
{
    enum class Kind
    {
        Unreachable,   // the folder has gone (FolderUnreachable)
        NotAnswering,  // the folder did not answer within Deliverer::Options::answerWithin
        LockNameTaken, // something that is no lock file stands at the lock file's name
        Other,         // any other reason (reason says which)
    };
    Kind kind = Kind::Other;
    // The file's name in its folder, by the case rule when the folder could be read.
    QString fileName;
    // In plain words, one sentence ending with a full stop.
    QString reason;
    // For LockNameTaken: the lock file's name.
    QString lockName;

    // The plain reason for NotAnswering.
    static QString notAnsweringReason();
};

// The appends of one program to the files of one folder, none of which waits on the folder:
// each is made on a worker thread, and one that cannot be made now (the folder unreachable,
// the lock not had in time, the folder not answering, any other failure) is kept in the
// Outbox and delivered later. The folder is pinned on a worker too, as soon as the
// Deliverer is made, and pinned anew when its path leads again to a folder of the same
// kind after it has gone (a share mounted again). What this computer keeps for the folder
// is delivered at once, then again every Options::retryEvery, one round at a time.
//
// Exactly once: a write that did not end in time may still land; its kept copy records
// the file's length before it, and delivering looks there for its bytes under the file's
// locks before adding them, also after a crash between adding them and removing the copy.
// A kept append is claimed (Outbox::Claim) while it is delivered, so two programs of this
// computer never deliver the same one.
//
// A worker stuck on a folder that stopped answering is never waited for: when the Deliverer
// goes while one is, its threads are left to end with the program.
class Deliverer : public QObject
{
    Q_OBJECT

public:
    // Appends bytes to a file in a folder: appendWhole, or a stand-in in tests.
    using Appender = std::function<AppendOutcome(const PinnedFolder&, const QString& name,
                                                 const QByteArray& bytes, const AppendOptions&)>;

    struct Options
    {
        // How long an append waits for another program's lock.
        std::chrono::milliseconds lockWait{10000};
        // An append that has not heard from the folder for this long is kept: the folder is
        // not answering.
        std::chrono::milliseconds answerWithin{10000};
        // How often what is kept for the folder is tried again; 0: only by deliverNow().
        std::chrono::milliseconds retryEvery{5000};
        // Empty: appendWhole.
        Appender appender;
    };

    // The folder at `folderPath` (absolute), pinned on a worker now.
    Deliverer(QString folderPath, Outbox outbox, Options options, QObject* parent = nullptr);
    ~Deliverer() override;

    const QString& folderPath() const { return m_folderPath; }
    const Outbox& outbox() const { return m_outbox; }

    // Appends `bytes` to the file `fileName` of the folder (matched by the case rule), on a
    // worker; at most one append is under way at a time. Ends in appended(), kept() or lost().
    void append(const QString& fileName, const QByteArray& bytes);
    // True from append() until its end has been signalled.
    bool appendUnderWay() const;
    // The program is ending: keeps the append under way now, on this thread (it writes this
    // computer's disk only). False when it could not be kept.
    bool keepUnderWay();

    // Starts a round of delivering what is kept for the folder, unless one is under way.
    void deliverNow();

Q_SIGNALS:
    // The append's bytes are in the file.
    void appended();
    // The append could not be made now, and is kept (in `item`) for delivering later.
    void kept(const runtime::AppendFailure& failure, const QString& item);
    // The append could not be made now, nor kept: `keepReason` says why.
    void lost(const runtime::AppendFailure& failure, const QString& keepReason);
    // Kept appends that are now in their files (or were found there), by their items.
    void delivered(const QStringList& items);
    // A round ended with appends still kept; `failure` says why the next could not be made.
    void deliveryFailed(const runtime::AppendFailure& failure);

private:
    struct Shared;
    struct Job;
    struct Ended;

    static void keepInto(const Outbox& outbox, const QString& folder, const QString& fileName,
                         qint64 lengthBefore, const QByteArray& bytes, Ended& ended);
    void appendEnded();
    void tookTooLong();
    void roundEnded();

    QString m_folderPath;
    Outbox m_outbox;
    Options m_options;
    std::shared_ptr<Shared> m_shared;
    QThreadPool* m_pool = nullptr;
    std::shared_ptr<Job> m_job;
    QFutureWatcher<std::shared_ptr<Ended>> m_appending;
    QFutureWatcher<std::shared_ptr<Ended>> m_takingOver;
    QFutureWatcher<std::shared_ptr<Ended>> m_delivering;
    QTimer m_answerTimer;
    QTimer m_retryTimer;
};

// One round of delivering what `outbox` keeps for `folder` into it, on the calling thread,
// oldest first: each kept append is claimed, looked for in its file past its recorded
// length (under the file's locks) and added unless it is there, then removed. Stops at the
// first that cannot be added. Gives the items delivered and, when one failed, why.
struct DeliveryRound
{
    QStringList delivered;
    std::optional<AppendFailure> failure;
};
DeliveryRound deliverKept(const Outbox& outbox, const PinnedFolder& folder,
                          const AppendOptions& options, const Deliverer::Appender& appender = {});

} // namespace runtime
