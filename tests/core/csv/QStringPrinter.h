#pragma once

// Lets GoogleTest print QString values (and lists and optionals of them) readably, control characters escaped,
// so a failing table case shows which text went wrong.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
            *out << "\\n";
            break;
        case u'\r':
            *out << "\\r";
            break;
        case u'\t':
            *out << "\\t";
            break;
        case u'"':
            *out << "\\\"";
            break;
        default:
            if (c.unicode() < 0x20)
                *out << "\\x" << std::hex << int(c.unicode()) << std::dec;
            else
                *out << QString(c).toStdString();
        }
    }
    *out << '"';
}
