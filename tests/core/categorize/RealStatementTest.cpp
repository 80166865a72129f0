// Learned suggestions on real bank statements: the first half of a statement categorized by a stand-in for the
// user, the second half imported. The statements are not part of the project; the test reads them where they are
// kept (ZELVO_BANK_STATEMENTS, or the environment variable of that name) and skips without them.

#include "CategorizationFixture.h"

#include "finance/categorize/ImportCategorizer.h"
#include "finance/categorize/TextFolding.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"
#include "finance/csv/TransactionImport.h"
#include "storage/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <numeric>

using namespace zelvo;
using namespace zelvo::test;

namespace {

QString statementsFolder()
{
    const QByteArray fromEnvironment = qgetenv("ZELVO_BANK_STATEMENTS");
    return fromEnvironment.isEmpty() ? QStringLiteral(ZELVO_BANK_STATEMENTS) : QString::fromLocal8Bit(fromEnvironment);
}

QList<ImportRow> keptRows(const QString& path)
{
    const ImportContext context{QStringLiteral("USD"), false, 2024};
    const StatementImport statement(read_statement_file(path), context);
    const ImportRowReader reader(statement.mapping(), statement.analysis(), context.referenceYear);
    StatementTable::Rows rows = statement.table().rows();
    QList<ImportRow> kept;
    QStringList cells;
    while (rows.next(cells)) {
        ImportRow row = reader.read(cells, rows.line());
        if (row.isKept() && !row.payee.trimmed().isEmpty())
            kept.append(std::move(row));
    }
    // Oldest first, as the user lived them (statements list either way).
    QList<qsizetype> order(kept.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return kept.at(a).date < kept.at(b).date; });
    QList<ImportRow> sorted;
    for (const qsizetype i : order)
        sorted.append(kept.at(i));
    return sorted;
}

// How the stand-in user tells merchants apart: what the line says before its first number, in lower case with
// the punctuation flattened ("Chase QuickPay Electronic Transfer 536… to Josh" is "chase quickpay electronic
// transfer"). Deliberately not the program's own rule.
QString merchantOf(const QString& payee)
{
    QString key;
    for (const QChar c : payee.toLower()) {
        if (c.isDigit())
            break;
        key += c.isLetter() ? c : u' ';
    }
    key = key.simplified();
    return key.isEmpty() ? payee.toLower().simplified() : key;
}

// The stand-in user's category for a merchant: fixed per merchant, spread over the categories of the direction.
QString userCategory(const QString& merchant, bool expense)
{
    static const QStringList expenses{"cat-advertising", "cat-software", "cat-professional", "cat-office",
                                      "cat-travel",      "cat-payroll",  "cat-fees",         "cat-other-expense"};
    static const QStringList incomes{"cat-product-sales", "cat-service-revenue", "cat-affiliate", "cat-interest",
                                     "cat-other-income"};
    const QStringList& list = expense ? expenses : incomes;
    return list.at(qHash(merchant, 7) % list.size());
}

bool shareAWord(const QString& a, const QString& b)
{
    const QStringList left = payee_tokens(a);
    for (const QString& token : payee_tokens(b)) {
        if (left.contains(token))
            return true;
    }
    return false;
}

} // namespace

using RealStatements = CategorizationFixture;

TEST_F(RealStatements, SuggestTheUsersCategoryForPayeesSeenBeforeAndNoneFromStrangers)
{
    const QDir folder(statementsFolder() + QStringLiteral("/csv"));
    if (!folder.exists())
        GTEST_SKIP() << "no bank statements at " << folder.path().toStdString();
    // The longest statements (by lines): the ones with recurring merchants.
    QFileInfoList files = folder.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    const auto lines = [](const QFileInfo& info) {
        QFile file(info.filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };
    std::stable_sort(files.begin(), files.end(),
                     [&](const QFileInfo& a, const QFileInfo& b) { return lines(a) > lines(b); });
    files = files.mid(0, 2);
    ASSERT_FALSE(files.isEmpty());
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        const QString company = addCompany(file.fileName().toUtf8().constData());
        const QString account = addAccount(company, "Statement");
        const QList<ImportRow> rows = keptRows(file.filePath());
        ASSERT_GE(rows.size(), 40);
        const qsizetype half = rows.size() / 2;

        // The first half, categorized by the user.
        QSet<QString> seen;
        Transaction firstHalf(c);
        for (qsizetype i = 0; i < half; ++i) {
            const ImportRow& row = rows.at(i);
            TransactionRecord record;
            record.companyId = company;
            record.accountId = account;
            record.type = *row.amount < 0 ? transactionTypeExpense : transactionTypeIncome;
            record.amount = std::abs(*row.amount);
            record.currency = QStringLiteral("USD");
            record.date = *row.date;
            record.payee = row.payee;
            record.categoryId = userCategory(merchantOf(row.payee), *row.amount < 0);
            create_transaction(c, record);
            seen.insert(record.type + merchantOf(row.payee));
        }
        firstHalf.commit();

        // The second half, as the import categorizes it.
        const ImportCategorizer categorizer(c, company);
        qsizetype known = 0;
        qsizetype right = 0;
        qsizetype suggested = 0;
        QStringList strangers;
        for (qsizetype i = half; i < rows.size(); ++i) {
            const ImportRow& row = rows.at(i);
            const bool expense = *row.amount < 0;
            const QString merchant = merchantOf(row.payee);
            const CategorizationResult result = categorizer.categorize({row.payee, row.notes, *row.amount, account});
            if (result.source == CategorizationSource::Suggestion) {
                ++suggested;
                if (!shareAWord(row.payee, result.learnedPayee))
                    strangers.append(row.payee + QStringLiteral(" ← ") + result.learnedPayee);
            }
            if (seen.contains((expense ? transactionTypeExpense : transactionTypeIncome) + merchant)) {
                ++known;
                if (result.categoryId == userCategory(merchant, expense))
                    ++right;
            }
        }
        ASSERT_GT(known, 10);
        RecordProperty(file.fileName().toStdString(), QStringLiteral("%1 of %2 known right, %3 suggested of %4")
                                                          .arg(right)
                                                          .arg(known)
                                                          .arg(suggested)
                                                          .arg(rows.size() - half)
                                                          .toStdString());
        EXPECT_GE(double(right) / double(known), 0.9) << right << " of " << known << " rows of known payees";
        EXPECT_TRUE(strangers.isEmpty()) << strangers.join(u'\n').toStdString();

        // The import stores what the categorizer gave.
        const TransactionImportResult imported =
            import_transactions(c, {company, account, QStringLiteral("USD"), QString()}, rows.mid(half));
        EXPECT_EQ(imported.imported, rows.size() - half);
        EXPECT_EQ(imported.categorizedBySuggestion, suggested);
    }
}
