#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace zelvo {

// Every failure the core reports carries the user-facing text as a QString; what() gives the same text as UTF-8.
class Error : public std::exception {
public:
    explicit Error(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {}

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A statement the database rejected, or a database that could not be loaded. The text is SQLite's own message
// or one of the bridge's fixed texts.
class DatabaseError : public Error {
public:
    explicit DatabaseError(QString message, int sqliteCode = 0)
        : Error(std::move(message))
        , m_code(sqliteCode)
    {}

    // SQLite's extended result code, or 0 when the error did not come from SQLite.
    int sqliteCode() const noexcept { return m_code; }

private:
    int m_code;
};

// A native command that failed; the text is the command's own error or the operating system's description.
class CommandError : public Error {
public:
    using Error::Error;
};

// An argument that is missing, has the wrong type or names something unknown (command-line and generic inputs).
class ArgumentError : public Error {
public:
    using Error::Error;
};

// A form's guarded update that another writer got to first: the row is gone, or a column the user edited holds
// neither the value the form was loaded with nor the one the user chose ("This task was changed elsewhere").
// Nothing was written; the form offers to reload the row.
class StaleRecordError : public Error {
public:
    explicit StaleRecordError(const char* noun)
        : Error(QStringLiteral("This %1 was changed elsewhere").arg(QLatin1String(noun)))
    {}
};

// The user-facing text of any failure: an Error's message, another exception's what(), or a fixed text.
inline QString describeError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace zelvo
