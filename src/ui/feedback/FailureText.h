#pragma once

// The words a person reads when something they did failed. The core keeps its own texts (SQLite's messages, the
// argument checks naming a column in lower case), which the command line prints as they are; here they become
// sentences about the user's records: "UNIQUE constraint failed: tags.name" reads "A tag named “launch” already
// exists.", "payee may be at most 500 characters long" reads "Payee may be at most 500 characters long.".
// Texts this file does not know are shown unchanged.

#include "storage/Error.h"

#include <QString>

#include <exception>
#include <utility>

namespace zelvo {

// A refused write together with the value it was about (the name typed for a new tag), so its text can name it.
class RefusedValueError : public DatabaseError {
public:
    RefusedValueError(const DatabaseError& cause, QString value)
        : DatabaseError(cause.message(), cause.sqliteCode())
        , m_value(std::move(value))
    {}

    const QString& value() const noexcept { return m_value; }

private:
    QString m_value;
};

// Runs a write about one named value; a refusal of it carries the value (RefusedValueError).
template <class F> auto namingValue(const QString& value, F&& write) -> decltype(write())
{
    try {
        return write();
    } catch (const RefusedValueError&) {
        throw;
    } catch (const DatabaseError& e) {
        throw RefusedValueError(e, value);
    }
}

// The user's text for a failure's own text; `value` names the record the write was about, when known.
QString friendlyFailureText(const QString& text, bool fromArgumentCheck, const QString& value = QString());

// The user's text for any failure.
QString failureText(std::exception_ptr error);

} // namespace zelvo
