#include "TransactionExport.h"

#include <charconv>
#include <cmath>

namespace zelvo {

namespace {

void appendQuoted(QString& out, QStringView field)
{
    out += u'"';
    for (qsizetype quote = field.indexOf(u'"'); quote >= 0; quote = field.indexOf(u'"')) {
        out += field.first(quote + 1);
        out += u'"';
        field = field.sliced(quote + 1);
    }
    out += field;
    out += u'"';
}

QString notesOnOneLine(const QString& notes)
{
    QString line = notes;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\n', u' ');
    line.replace(u'\r', u' ');
    return line;
}

void appendRecord(QString& out, std::initializer_list<QStringView> fields)
{
    bool first = true;
    for (const QStringView field : fields) {
        if (!first)
            out += u',';
        first = false;
        appendQuoted(out, field);
    }
}

} // namespace

QString export_amount_text(double amount)
{
    if (std::isnan(amount))
        return QStringLiteral("NaN");
    if (std::isinf(amount))
        return amount < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    if (amount == 0)
        return QStringLiteral("0");
    // Fixed notation of the smallest double needs about 330 characters.
    char buffer[400];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), amount, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

QString transactions_csv_text(const QList<TransactionExportRow>& rows)
{
    QString out;
    appendRecord(out, {u"Date", u"Type", u"Account", u"Category", u"Payee", u"Amount", u"Currency", u"Notes"});
    for (const TransactionExportRow& row : rows) {
        out += u'\n';
        appendRecord(out, {row.date, row.type, row.accountName, row.categoryName, row.payee,
                           export_amount_text(row.amount), row.currency, notesOnOneLine(row.notes)});
    }
    return out;
}

QString transactions_export_file_name(const QString& companyName)
{
    return companyName + QStringLiteral("-transactions.csv");
}

} // namespace zelvo
