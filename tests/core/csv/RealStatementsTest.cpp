/*
 * Runs detection over a folder of real statement exports and prints what the import would make of
 * each file. The printout gives the detected layout, the column mapping with the reason for the
 * date order, the counts, the sum of kept amounts and the first rows. Each file is read with
 * read_statement_file and wrapped in a StatementImport for the account that accountFor gives. The
 * preview supplies the counts and the listed rows, while a separate ImportRowReader walks every
 * row to build the sum.
 */
#include "QStringPrinter.h"

#include "finance/csv/ImportTexts.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <iostream>

using namespace zelvo;

// Reads every CSV export of the collection of real bank statements, when it is there, by detection alone, and
// prints what the import would do with each: the layout, the mapping, the rows kept and left out (by reason),
// their sum and the first rows. What the bank meant is judged by reading the output; the test itself fails only
// when a file cannot be read or nothing of it would be imported. The collection is looked for beside the source
// tree; the environment variable ZELVO_BANK_STATEMENTS names another place (a checkout elsewhere).

namespace {

QString statementsFolder()
{
    // A non-empty environment variable takes precedence; otherwise the ZELVO_BANK_STATEMENTS macro
    // set at build time names the folder. Either way, the CSV files sit in its csv subfolder.
    const QByteArray override = qgetenv("ZELVO_BANK_STATEMENTS");
    return QString::fromLocal8Bit(override.isEmpty() ? QByteArray(ZELVO_BANK_STATEMENTS) : override) +
           QStringLiteral("/csv");
}

// The account a user would import each file into: its currency, and whether it is a card.
struct Account {
    // Latin-1 currency code, converted into each file's ImportContext.
    const char* currency;
    bool card;
};

Account accountFor(const QString& file)
{
    // Keyed by file base name without extension, and built once on the first call.
    static const QHash<QString, Account> accounts = {
        {"asn-1", {"EUR", false}},
        {"bankofireland-1", {"EUR", false}},
        {"barclaycard-1", {"GBP", true}},
        {"bunq-1", {"EUR", false}},
        {"capitalone-1", {"USD", true}},
        {"chase-1", {"USD", false}},
        {"commbank-1", {"AUD", false}},
        {"commerzbank-1", {"EUR", false}},
        {"commerzbank-2", {"EUR", false}},
        {"csb43-1", {"EUR", false}},
        {"dcu-1", {"USD", false}},
        {"dkb-1", {"EUR", false}},
        {"erste-1", {"HUF", false}},
        {"firstdirect-1", {"GBP", false}},
        {"gls-1", {"EUR", false}},
        {"hubank-1", {"HUF", false}},
        {"ingde-1", {"EUR", false}},
        {"inges-1", {"EUR", false}},
        {"ingnl-1", {"EUR", false}},
        {"johnlewis-1", {"GBP", true}},
        {"kbc-1", {"EUR", false}},
        {"kbc-2", {"EUR", true}},
        {"knab-1", {"EUR", false}},
        {"lloyds-1", {"GBP", false}},
        {"mint-1", {"USD", false}},
        {"monthname-1", {"USD", false}},
        {"monzo-1", {"GBP", false}},
        {"n26-1", {"EUR", false}},
        {"n26-2", {"EUR", false}},
        {"ocbc-1", {"SGD", false}},
        {"ostseesparkasse-1", {"EUR", false}},
        {"outbank-1", {"EUR", false}},
        {"payoneer-1", {"USD", false}},
        {"paypalde-1", {"EUR", false}},
        {"paypalus-1", {"USD", false}},
        {"pcfinancial-1", {"CAD", true}},
        {"plbank-1", {"PLN", false}},
        {"posb-1", {"SGD", false}},
        {"rabobank-1", {"EUR", false}},
        {"raiffeisenat-1", {"EUR", false}},
        {"revolut-1", {"EUR", false}},
        {"schwab-1", {"USD", false}},
        {"spardawest-1", {"EUR", false}},
        {"sparkasse-1", {"EUR", false}},
        {"stripe-1", {"USD", false}},
        {"targobank-1", {"EUR", false}},
        {"ubs-1", {"CHF", false}},
        {"vrbank-1", {"EUR", false}},
        {"westpac-1", {"AUD", false}},
    };
    // A file with no entry is read as a USD account that is not a card.
    return accounts.value(file, {"USD", false});
}

QString columnText(const StatementTable& table, std::optional<qsizetype> column)
{
    // Prints the column one-based with its label, or "-" when the mapping leaves that field unset.
    return column ? QStringLiteral("%1 (%2)").arg(*column + 1).arg(table.columnLabel(*column)) : QStringLiteral("-");
}

QString rowText(const ImportRow& row)
{
    // The payee is cut to 50 characters and its line breaks become spaces, so each row prints on
    // one line.
    QString payee = row.payee.left(50);
    payee.replace(u'\n', u' ');
    // A missing date or amount prints as "?", and a row that is left out carries its reason in
    // brackets.
    return QStringLiteral("  line %1: %2 %3 | %4%5")
        .arg(row.line)
        .arg(row.date.value_or(QStringLiteral("?")))
        .arg(row.amount ? QString::number(*row.amount, 'f', 2) : QStringLiteral("?"))
        .arg(payee)
        .arg(row.isKept() ? QString() : QStringLiteral(" [left out: %1]").arg(left_out_reason_text(row.leftOut)));
}

} // namespace

TEST(RealStatements, EveryCsvExportImportsByDetectionAlone)
{
    const QDir folder(statementsFolder());
    // Without the collection the test is skipped, not failed.
    if (!folder.exists())
        GTEST_SKIP() << "no real statements at " << folder.path().toStdString();
    // Files are taken in name order, so the output stays stable between runs.
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const Account account = accountFor(file.baseName());
        const ImportContext context{QString::fromLatin1(account.currency), account.card, 2025};
        const StatementImport statement(read_statement_file(file.filePath()), context);
        const StatementTable& table = statement.table();
        const ImportMapping& mapping = statement.mapping();
        // The counts and the rows printed come from the preview; the sum is taken separately
        // below, over every row.
        const ImportPreview preview = statement.preview(nullptr, 5);

        double sum = 0;
        // rows() walks the table afresh: next fills cells with each data row in turn, and line()
        // gives that row's line in the file.
        StatementTable::Rows rows = table.rows();
        const ImportRowReader reader(mapping, statement.analysis(), context.referenceYear);
        QStringList cells;
        while (rows.next(cells)) {
            // The reader uses the statement's own mapping and analysis and the context's reference
            // year, and only kept rows add to the sum.
            const ImportRow row = reader.read(cells, rows.line());
            if (row.isKept())
                sum += *row.amount;
        }

        // The header line shows a tab delimiter as \t so it stays readable, followed by the lines
        // skipped before the table and whether a header row was found.
        QString out =
            QStringLiteral("== %1 (%2%3): delimiter '%4', %5 line(s) skipped, %6\n")
                .arg(file.fileName(), QString::fromLatin1(account.currency),
                     account.card ? QStringLiteral(", card") : QString())
                .arg(table.layout().format.delimiter == u'\t' ? QStringLiteral("\\t")
                                                              : QString(table.layout().format.delimiter))
                .arg(table.layout().skipLines)
                .arg(table.layout().firstRowIsHeader ? QStringLiteral("header") : QStringLiteral("no header"));
        // After the date column comes the reason the analysis gave for that column's date order,
        // which is empty when no date column is mapped.
        out += QStringLiteral("  date %1 (%2), amount %3, debit %4, credit %5, direction %6%7\n")
                   .arg(columnText(table, mapping.date))
                   .arg(mapping.date ? statement.analysis().columns.value(*mapping.date).dateOrderReason : QString())
                   .arg(columnText(table, mapping.amount), columnText(table, mapping.debit),
                        columnText(table, mapping.credit), columnText(table, mapping.direction))
                   .arg(mapping.reverseSign ? QStringLiteral(", sign reversed") : QString());
        out += QStringLiteral("  payee %1, notes %2\n")
                   .arg(columnText(table, mapping.payee), columnText(table, mapping.notes));
        out += QStringLiteral("  %1 | sum %2\n")
                   .arg(import_count_text(preview.kept, preview.dataRows, preview.leftOutBy))
                   .arg(QString::number(sum, 'f', 2));
        for (const ImportRow& row : preview.rows)
            out += rowText(row) + u'\n';
        // Left-out rows past the last previewed line are printed too; those at or before it
        // already appear among the preview rows.
        for (const ImportRow& row : preview.leftOutRows) {
            if (row.line > preview.rows.constLast().line)
                out += rowText(row) + u'\n';
        }
        if (table.problem())
            out += QStringLiteral("  PROBLEM: %1\n").arg(*table.problem());
        // Each file's output is written whole and flushed, so it stays together even when an
        // expectation fails.
        std::cout << out.toStdString() << std::flush;

        // Both checks are EXPECT, so one failing file does not stop the rest from being printed.
        EXPECT_FALSE(table.problem());
        EXPECT_GT(preview.kept, 0);
    }
}
