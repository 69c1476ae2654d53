// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace runtime {

// Appends kept on this computer until the folder they belong to can be reached again: each
// is the bytes to add to one named file in one folder, kept whole in a file of its own
// under the outbox folder. Each program of this computer's user that appends to a folder
// delivers what is kept for it (Deliverer); the outbox is the user's, so programs on other
// computers never see it.
//
// A kept append is written to a file of a name no reader looks at, flushed to disk, renamed
// to its own name and its folder flushed: a crash leaves it whole or not there at all. It
// records the file's length before any write of it that may have landed after all (a write
// that did not end in time), so that delivering it can look for its bytes from there on and
// add them exactly once.
//
// Everything here reads and writes this computer's disk only; nothing touches the folders
// the appends belong to.
class Outbox
{
public:
    // $XDG_DATA_HOME/wordmere/outbox, by default ~/.local/share/wordmere/outbox.
    static QString defaultDirectory();

    explicit Outbox(QString directory = defaultDirectory());

    const QString& directory() const { return m_directory; }

    // Keeps `bytes` to be appended to `fileName` in `folder` (an absolute path, as
    // PinnedFolder::path() gives it). `lengthBefore`: the file's length before a write of
    // them that may have landed, or -1 when none can have. Returns the kept append's file.
    // Throws runtime::FileError when it cannot be kept whole.
    QString keep(const QString& folder, const QString& fileName, qint64 lengthBefore,
                 const QByteArray& bytes) const;

    // How many appends this computer keeps for `folder` (an absolute path, as
    // PinnedFolder::path() gives it), those being delivered included. 0 when the outbox
    // cannot be read.
    int keptCount(const QString& folder) const;
    // The files of the appends kept for `folder`, oldest first.
    QStringList itemsFor(const QString& folder) const;

    // One kept append, claimed for delivering: no other program or thread claims it while
    // this one lives.
    class Claim
    {
    public:
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

        const QString& item() const { return m_item; }
        const QString& folder() const { return m_folder; }
        const QString& fileName() const { return m_fileName; }
        qint64 lengthBefore() const { return m_lengthBefore; }
        const QByteArray& bytes() const { return m_bytes; }

        // Records the file's length before a write of the bytes begins; false when it could
        // not be recorded on disk (nothing may then be written).
        bool setLengthBefore(qint64 length);
        // Removes the kept append once its bytes are in its file.
        void remove();

    private:
        friend class Outbox;
        Claim() = default;

        int m_fd = -1;
        QString m_item;
        QString m_folder;
        QString m_fileName;
        qint64 m_lengthBefore = -1;
        QByteArray m_bytes;
    };

    // Claims the kept append `item`; null when another holds it, it is gone (delivered
    // meanwhile) or it is no kept append.
    static std::unique_ptr<Claim> claim(const QString& item);

private:
    QString m_directory;
};

} // namespace runtime
