#include "FieldRules.h"

#include <QRegularExpression>

namespace zelvo {

std::optional<double> parseFormAmount(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d*)(?:\\.(\\d*))?$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = pattern.match(trimmed);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    QString fraction = match.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > 2)
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString typedText(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

} // namespace zelvo
