#include "Mt940Details.h"

#include <QMap>

#include <algorithm>

namespace zelvo {

namespace {

// Each line of a :86: field holds at most 65 characters; a line filled to that width was wrapped in mid-text.
constexpr qsizetype kLineWidth = 65;

QString joinWrapped(const QStringList& lines)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0 && lines.at(i - 1).size() != kLineWidth)
            text += u' ';
        text += lines.at(i);
    }
    return text;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "166?00...": a business code of three digits, then the separator (mostly '?') and a subfield number.
QChar germanSeparator(const QString& text)
{
    if (text.size() < 6 || !isDigit(text[0]) || !isDigit(text[1]) || !isDigit(text[2]) || !isDigit(text[4]) ||
        !isDigit(text[5]))
        return {};
    const QChar separator = text[3];
    return separator.isLetterOrNumber() || separator.isSpace() ? QChar() : separator;
}

QMap<int, QString> germanSubfields(const QString& text, QChar separator)
{
    QMap<int, QString> subfields;
    int code = -1;
    qsizetype start = 0;
    const auto close = [&](qsizetype end) {
        if (code >= 0)
            subfields[code] += text.mid(start, end - start);
    };
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == separator && isDigit(text[i + 1]) && isDigit(text[i + 2])) {
            close(i);
            code = text.mid(i + 1, 2).toInt();
            start = i + 3;
            i += 2;
        }
    }
    close(text.size());
    return subfields;
}

// The SEPA purpose text ("SVWZ+") of a German purpose that carries SEPA keys, else the purpose as it is.
QString sepaPurpose(const QString& purpose)
{
    static const QStringList keys = {
        QStringLiteral("EREF+"), QStringLiteral("KREF+"), QStringLiteral("MREF+"), QStringLiteral("CRED+"),
        QStringLiteral("DEBT+"), QStringLiteral("COAM+"), QStringLiteral("OAMT+"), QStringLiteral("SVWZ+"),
        QStringLiteral("ABWA+"), QStringLiteral("ABWE+"), QStringLiteral("IBAN+"), QStringLiteral("BIC+"),
        QStringLiteral("PURP+"),
    };
    const qsizetype svwz = purpose.indexOf(QLatin1String("SVWZ+"));
    if (svwz < 0)
        return purpose;
    const qsizetype start = svwz + 5;
    qsizetype end = purpose.size();
    for (const QString& key : keys) {
        const qsizetype next = purpose.indexOf(key, start);
        if (next >= 0)
            end = std::min(end, next);
    }
    return purpose.mid(start, end - start);
}

QString cleanedValue(QString value)
{
    value = value.simplified();
    while (value.endsWith(u'/'))
        value.chop(1);
    return value.trimmed();
}

Mt940Details germanDetails(const QString& text, QChar separator)
{
    const QMap<int, QString> subfields = germanSubfields(text, separator);
    // The purpose subfields continue one another (cut every 27 characters); after a gap in their numbers the text
    // starts anew.
    QString purpose;
    int previous = -1;
    for (int code : {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 60, 61, 62, 63}) {
        if (!subfields.contains(code))
            continue;
        const bool continues = previous == code - 1 || (previous == 29 && code == 60);
        if (previous >= 0 && !continues)
            purpose += u' ';
        purpose += subfields.value(code);
        previous = code;
    }
    Mt940Details details;
    details.payee = cleanedValue(subfields.value(32) + subfields.value(33));
    details.description = sepaPurpose(purpose).simplified();
    if (details.description.isEmpty())
        details.description = subfields.value(0).simplified();
    return details;
}

// The keys of the Dutch and SWIFT keyed form ("/NAME/.../REMI/..."); a value runs to the next key.
const QStringList& slashKeys()
{
    static const QStringList keys = {
        QStringLiteral("TRTP"), QStringLiteral("CSID"),      QStringLiteral("NAME"),    QStringLiteral("MARF"),
        QStringLiteral("REMI"), QStringLiteral("IBAN"),      QStringLiteral("BIC"),     QStringLiteral("EREF"),
        QStringLiteral("ORDP"), QStringLiteral("BENM"),      QStringLiteral("ADDR"),    QStringLiteral("ISDT"),
        QStringLiteral("CNTP"), QStringLiteral("RTRN"),      QStringLiteral("PREF"),    QStringLiteral("ULTC"),
        QStringLiteral("ULTD"), QStringLiteral("ULTB"),      QStringLiteral("PURP"),    QStringLiteral("SVCL"),
        QStringLiteral("ACCW"), QStringLiteral("BUSP"),      QStringLiteral("OCMT"),    QStringLiteral("CHGS"),
        QStringLiteral("EXCH"), QStringLiteral("CDTRREFTP"), QStringLiteral("CDTRREF"),
    };
    return keys;
}

// The values of the keyed form, the first of each key; empty when the text names neither NAME nor REMI.
QMap<QString, QString> slashValues(const QString& text)
{
    struct Found {
        qsizetype at;
        QString key;
        qsizetype valueStart;
    };
    QList<Found> found;
    for (qsizetype i = text.indexOf(u'/'); i >= 0; i = text.indexOf(u'/', i + 1)) {
        for (const QString& key : slashKeys()) {
            if (QStringView(text).sliced(i + 1).startsWith(key) && i + 1 + key.size() < text.size() &&
                text[i + 1 + key.size()] == u'/') {
                found.append({i, key, i + key.size() + 2});
                i += key.size() + 1;
                break;
            }
        }
    }
    QMap<QString, QString> values;
    for (qsizetype k = 0; k < found.size(); ++k) {
        const qsizetype end = k + 1 < found.size() ? found[k + 1].at : text.size();
        if (!values.contains(found[k].key))
            values.insert(found[k].key, text.mid(found[k].valueStart, end - found[k].valueStart));
    }
    if (!values.contains(QStringLiteral("NAME")) && !values.contains(QStringLiteral("REMI")))
        return {};
    return values;
}

} // namespace

Mt940Details read_mt940_details(const QList<QStringList>& fields)
{
    if (fields.isEmpty() || fields.first().isEmpty())
        return {};
    if (const QChar separator = germanSeparator(fields.first().first()); !separator.isNull()) {
        // Subfields are cut wherever the line ends, even in mid-word: the lines join without a space.
        QString text;
        for (const QStringList& lines : fields)
            text += lines.join(QString());
        return germanDetails(text, separator);
    }
    QStringList texts;
    for (const QStringList& lines : fields)
        texts += joinWrapped(lines);
    const QString text = texts.join(u' ');
    if (const QMap<QString, QString> values = slashValues(text); !values.isEmpty()) {
        Mt940Details details;
        details.payee = cleanedValue(values.value(QStringLiteral("NAME")));
        QString remittance = values.value(QStringLiteral("REMI")).trimmed();
        for (const QLatin1String form : {QLatin1String("USTD//"), QLatin1String("STRD/CUR/")}) {
            if (remittance.startsWith(form))
                remittance = remittance.mid(form.size());
        }
        details.description = cleanedValue(remittance);
        return details;
    }
    return {QString(), text.simplified()};
}

} // namespace zelvo
