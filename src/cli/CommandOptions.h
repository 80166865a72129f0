#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo::cli {

// The options and operands of one command of zelvo-cli. An option that takes a value is given as "--name VALUE" or
// "--name=VALUE"; a flag stands alone; "--" ends the options, so an operand may start with a dash. Anything else
// starting with a dash, an option given twice or one without its value is an ArgumentError naming it.
class CommandOptions {
public:
    // The names include their dashes ("--account", "-o").
    CommandOptions(const QString& command, const QStringList& arguments, const QStringList& valueOptions,
                   const QStringList& flags = {});

    std::optional<QString> value(const QString& name) const;
    // The value of an option the command cannot do without.
    QString required(const QString& name) const;
    bool flag(const QString& name) const;
    const QStringList& operands() const { return m_operands; }

private:
    QString m_command;
    QHash<QString, QString> m_values;
    QStringList m_flags;
    QStringList m_operands;
};

} // namespace zelvo::cli
