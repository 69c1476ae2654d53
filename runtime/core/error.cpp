// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "runtime/core/error.h"

#include <QFileInfo>

namespace runtime {

// Carries an error's message both as text and as UTF-8 bytes, which are kept in the object because
// what() hands out a pointer into them.
Error::Error(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}

FileError::FileError(QString path, QString reason, QString message)
    : Error(std::move(message)), m_path(std::move(path)), m_reason(std::move(reason))
{}

QString FileError::fileName() const
{
    // A path ending in a slash has no last part, so the whole path stands in.
    const QString name = QFileInfo(m_path).fileName();
    return name.isEmpty() ? m_path : name;
}

} // namespace runtime
