/*
 * Splits one command's arguments into operands, flags and option values in a single pass, throwing
 * on the first bad argument, then answers lookups from what it stored; the caller's lists of value
 * options and flags decide how each argument is read.
 */
#include "CommandOptions.h"

#include "storage/Error.h"

namespace zelvo::cli {

CommandOptions::CommandOptions(const QString& command, const QStringList& arguments, const QStringList& valueOptions,
                               const QStringList& flags)
    : m_command(command)
{
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" counts as an operand, and after "--" every argument does, even "--x".
        if (optionsEnded || !argument.startsWith(u'-') || argument == u"-") {
            m_operands.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        if (m_values.contains(name) || m_flags.contains(name))
            throw ArgumentError(QStringLiteral("%1 is given twice").arg(name));
        // A flag written with "=" is not a flag: "--dry-run=1" falls through and, unless it is
        // also a value option, is reported as unknown.
        if (flags.contains(name) && equals < 0) {
            m_flags.append(name);
        } else if (valueOptions.contains(name)) {
            if (equals >= 0)
                m_values.insert(name, argument.mid(equals + 1));
            else if (i + 1 < arguments.size())
                m_values.insert(name, arguments[++i]);
            else
                throw ArgumentError(QStringLiteral("%1 needs a value").arg(name));
        } else {
            throw ArgumentError(
                QStringLiteral("unknown option for %1: %2 (see zelvo-cli --help)").arg(command, argument));
        }
    }
}

std::optional<QString> CommandOptions::value(const QString& name) const
{
    const auto it = m_values.constFind(name);
    return it == m_values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QString CommandOptions::required(const QString& name) const
{
    const std::optional<QString> given = value(name);
    // An empty value such as "--account=" counts as missing here, though value() returns it.
    if (!given || given->isEmpty())
        throw ArgumentError(QStringLiteral("%1 needs %2").arg(m_command, name));
    return *given;
}

bool CommandOptions::flag(const QString& name) const { return m_flags.contains(name); }

} // namespace zelvo::cli
