// Failures carry a message text meant for the user or the debug log.
#pragma once

#include <QString>
#include <stdexcept>

class KestrovaError : public std::runtime_error
{
public:
    explicit KestrovaError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};

// A failure reported by the SQLite engine; the message is the engine's own.
class DatabaseError : public KestrovaError
{
public:
    using KestrovaError::KestrovaError;
};
