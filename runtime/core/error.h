// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace runtime {

// An error that a handler's recovery step can catch. Handlers that name no recovery
// step leave it to the screen's guard, which tells the learner in a message box.
class Error : public std::exception
{
public:
    explicit Error(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// A file that could not be read or written: which file, and in plain words why ("the disk
// is full."), so that the program that asked can say what it was doing with it.
class FileError : public Error
{
public:
    FileError(QString path, QString reason, QString message);

    const QString& path() const noexcept { return m_path; }
    // One sentence in lower case, ending with a full stop.
    const QString& reason() const noexcept { return m_reason; }
    // The file's name without its folder.
    QString fileName() const;

private:
    QString m_path;
    QString m_reason;
};

} // namespace runtime
