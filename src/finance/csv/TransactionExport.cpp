/*
 * Writes transactions as CSV in two forms. transactions_csv_text builds a QString record by record
 * through appendRecord and appendQuoted. append_transaction_csv_record appends the UTF-8 bytes of
 * one record through appendQuotedBytes and appendAmountBytes, for exports that stream their rows.
 * Both quote every field, double inner quotes, put an apostrophe before formula-like text cells
 * and turn each line break in the notes into one blank. Amounts are written by std::to_chars in
 * fixed notation, with NaN, infinities and zero spelled by export_amount_text.
 */
#include "TransactionExport.h"

#include <charconv>
#include <cmath>

namespace zelvo {

namespace {

void appendQuoted(QString& out, QStringView field, bool apostrophe = false)
{
    out += u'"';
    if (apostrophe)
        out += u'\'';
    // Each pass writes up to and including the next quote, then one more quote, so a"b becomes
    // "a""b".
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
    // \r\n is replaced before its single characters, so the pair becomes one blank instead of two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(u'\n', u' ');
    line.replace(u'\r', u' ');
    return line;
}

// Fields of the record, each with whether it needs the apostrophe of formula-like text.
void appendRecord(QString& out, std::initializer_list<std::pair<QStringView, bool>> fields)
{
    bool first = true;
    for (const auto& [field, apostrophe] : fields) {
        if (!first)
            out += u',';
        first = false;
        appendQuoted(out, field, apostrophe);
    }
}

// '-' is included, so text such as -5 in a text cell gets the apostrophe; amounts are always
// passed as non-text.
bool isFormulaStart(char16_t c) { return c == u'=' || c == u'+' || c == u'-' || c == u'@' || c == u'\t' || c == u'\r'; }

// A UTF-8 field in quotes, inner quotes doubled; oneLine turns every line break into one blank.
void appendQuotedBytes(QByteArray& out, QByteArrayView field, bool text, bool oneLine = false)
{
    out += '"';
    // Only the first byte is tested; a UTF-8 lead byte of 0x80 or more can never match one of
    // these ASCII starters.
    if (text && !field.isEmpty() && isFormulaStart(char16_t(static_cast<unsigned char>(field[0]))))
        out += '\'';
    qsizetype plainStart = 0;
    // A byte-wise scan is enough: '"', '\n' and '\r' never occur inside a multi-byte UTF-8
    // sequence.
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char ch = field[i];
        if (ch != '"' && !(oneLine && (ch == '\n' || ch == '\r')))
            continue;
        out += field.sliced(plainStart, i - plainStart);
        if (ch == '"') {
            out += "\"\"";
        } else {
            out += ' ';
            // The \n of a \r\n pair is consumed too, so the pair yields one blank, as in
            // notesOnOneLine.
            if (ch == '\r' && i + 1 < field.size() && field[i + 1] == '\n')
                ++i;
        }
        plainStart = i + 1;
    }
    out += field.sliced(plainStart);
    out += '"';
}

void appendAmountBytes(QByteArray& out, double amount)
{
    char buffer[400];
    // Zero goes through export_amount_text, which returns "0" for negative zero as well;
    // std::to_chars would write -0.
    if (std::isnan(amount) || std::isinf(amount) || amount == 0) {
        out += export_amount_text(amount).toLatin1();
        return;
    }
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // and fixed format keeps it free of an exponent.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), amount, std::chars_format::fixed);
    out += QByteArrayView(buffer, result.ptr - buffer);
}

} // namespace

QString export_amount_text(double amount)
{
    if (std::isnan(amount))
        return QStringLiteral("NaN");
    if (std::isinf(amount))
        return amount < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
    // True for negative zero as well, so -0.0 is written 0.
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
    out += QString::fromLatin1(transactions_csv_header());
    for (const TransactionExportRow& row : rows) {
        out += u'\n';
        const QString amount = export_amount_text(row.amount);
        const QString notes = notesOnOneLine(row.notes);
        appendRecord(out, {{row.date, false},
                           {row.type, false},
                           {row.accountName, is_formula_like(row.accountName)},
                           {row.categoryName, is_formula_like(row.categoryName)},
                           {row.payee, is_formula_like(row.payee)},
                           {amount, false},
                           {row.currency, is_formula_like(row.currency)},
                           {notes, is_formula_like(row.notes)}});
    }
    return out;
}

// Only the first UTF-16 unit is tested; empty text is never formula-like.
bool is_formula_like(QStringView text) { return !text.isEmpty() && isFormulaStart(text.front().unicode()); }

QByteArray transactions_csv_header()
{
    return QByteArrayLiteral(R"("Date","Type","Account","Category","Payee","Amount","Currency","Notes")");
}

void append_transaction_csv_record(QByteArray& out, QByteArrayView date, QByteArrayView type,
                                   QByteArrayView accountName, QByteArrayView categoryName, QByteArrayView payee,
                                   double amount, QByteArrayView currency, QByteArrayView notes)
{
    appendQuotedBytes(out, date, false);
    out += ',';
    appendQuotedBytes(out, type, false);
    out += ',';
    appendQuotedBytes(out, accountName, true);
    out += ',';
    appendQuotedBytes(out, categoryName, true);
    out += ',';
    appendQuotedBytes(out, payee, true);
    // The amount needs no quote doubling: appendAmountBytes only writes digits, signs, a point or
    // the words for NaN and infinity.
    out += ",\"";
    appendAmountBytes(out, amount);
    out += "\",";
    appendQuotedBytes(out, currency, true);
    out += ',';
    // Only the notes are flattened onto one line; the other text fields keep their line breaks
    // inside the quotes.
    appendQuotedBytes(out, notes, true, true);
}

QString transactions_export_file_name(const QString& companyName)
{
    // The name is appended as given, so Books becomes Books-transactions.csv.
    return companyName + QStringLiteral("-transactions.csv");
}

} // namespace zelvo
