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

} // namespace runtime
