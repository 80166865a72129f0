/*
 * Maps each statement format to its lowercase name and back; the reverse lookup tries each
 * format's name in turn, ignoring case.
 */
#include "BankStatement.h"

namespace zelvo {

QString statement_format_name(StatementFormat format)
{
    switch (format) {
    case StatementFormat::Csv:
        return QStringLiteral("csv");
    case StatementFormat::Ofx:
        return QStringLiteral("ofx");
    case StatementFormat::Qif:
        return QStringLiteral("qif");
    case StatementFormat::Camt053:
        return QStringLiteral("camt053");
    case StatementFormat::Mt940:
        return QStringLiteral("mt940");
    }
    return {};
}

std::optional<StatementFormat> statement_format_from_name(const QString& name)
{
    for (auto format : {StatementFormat::Csv, StatementFormat::Ofx, StatementFormat::Qif, StatementFormat::Camt053,
                        StatementFormat::Mt940}) {
        // So "OFX" and "Ofx" both give StatementFormat::Ofx; a name that matches no format falls
        // through to nullopt.
        if (name.compare(statement_format_name(format), Qt::CaseInsensitive) == 0)
            return format;
    }
    return std::nullopt;
}

} // namespace zelvo
