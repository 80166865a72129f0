/*
 * Times a 100,000-row transaction import into the import account with categorization on against
 * the same rows with it off, after adding 31 rules for the import company. Rows come from a seeded
 * generator, and the account is emptied before the learned-payee count and around the timed runs.
 * The check requires every row imported and at least one matched by a rule. Afterwards the
 * imported rows and the company's rules are deleted.
 */
#include "Benchmarks.h"

#include "finance/Transactions.h"
#include "finance/categorize/CategorizationRules.h"
#include "finance/categorize/ImportCategorizer.h"
#include "finance/csv/ImportRows.h"
#include "finance/csv/TransactionImport.h"
#include "storage/Transaction.h"

#include <QDate>

#include <random>

namespace zelvo::bench {

namespace {

constexpr int importRows = 100'000;
constexpr int ruleCount = 30;

// Statement lines as a card statement writes them: a merchant among a few hundred, with the store numbers, dates
// and card suffixes that change from line to line, so the payee index cannot answer from the text as written.
QList<ImportRow> statementRows()
{
    // A fixed seed repeats the same sequence, but dates are counted back from today, so they shift
    // with the day the benchmark runs.
    std::mt19937_64 random(20251218);
    const char* const merchants[] = {
        "AMZN MKTP US*",         "NETFLIX.COM ",   "UPWORK**BAL-",     "TRELLO ",    "GODADDY.COM ",
        "DreamHost dh-fee.com ", "SHELL OIL ",     "STARBUCKS STORE ", "UBER TRIP ", "Adobe Inc ",
        "Google Ads ",           "Office Depot #", "Delta Air Lines ", "AWS EMEA "};
    QList<ImportRow> rows;
    rows.reserve(importRows);
    const QDate last = QDate::currentDate();
    for (int i = 0; i < importRows; ++i) {
        ImportRow row;
        // Between 0 and 699 days before today.
        row.date = last.addDays(-static_cast<int>(random() % 700)).toString(Qt::ISODate);
        // A quarter of the lines come from merchants the company has never seen.
        const bool unknown = random() % 4 == 0;
        row.payee =
            unknown ? QStringLiteral("SHOP %1 CITY %2").arg(random() % 400).arg(random() % 90)
                    : QString::fromLatin1(merchants[random() % std::size(merchants)]) +
                          QStringLiteral("%1 %2/%3").arg(random() % 9000).arg(random() % 12 + 1).arg(random() % 28 + 1);
        row.notes = random() % 3 == 0 ? QStringLiteral("Card ...%1").arg(random() % 10000) : QString();
        // Always negative, from -0.01 to -400.00: a draw of 1234 gives -(1234 + 1) / 100 = -12.35.
        row.amount = -static_cast<double>(random() % 40'000 + 1) / 100;
        rows.append(row);
    }
    return rows;
}

// Rules as a user collects them: mostly "payee contains", a few expressions, amounts and renames.
void addRules(Connection& c, const QString& companyId, const QString& categoryId)
{
    // All 31 rules are created in one transaction, committed at the end.
    Transaction write(c);
    for (int i = 0; i < ruleCount; ++i) {
        CategorizationRule rule;
        rule.companyId = companyId;
        // Indices 9, 19 and 29 get regular expressions; the rest use contains.
        if (i % 10 == 9) {
            rule.payeeMatch = ruleMatchRegex;
            rule.payeePattern = QStringLiteral("^merchant-%1\\b.*(store|shop)").arg(i);
        } else {
            rule.payeeMatch = ruleMatchContains;
            rule.payeePattern = QStringLiteral("merchant %1").arg(i);
        }
        // Indices 0, 7, 14, 21 and 28 set both amount bounds to 9.99.
        if (i % 7 == 0)
            rule.amountMin = rule.amountMax = 9.99;
        rule.categoryId = categoryId;
        // Every third rule, starting at 0, also renames the payee; the others leave it empty.
        rule.setPayee = i % 3 == 0 ? QStringLiteral("Merchant %1").arg(i) : QString();
        create_categorization_rule(c, rule);
    }
    // And one that matches the statement's most frequent merchant.
    CategorizationRule amazon;
    amazon.companyId = companyId;
    amazon.payeeMatch = ruleMatchStartsWith;
    amazon.payeePattern = QStringLiteral("AMZN MKTP");
    amazon.categoryId = categoryId;
    amazon.setPayee = QStringLiteral("Amazon");
    create_categorization_rule(c, amazon);
    write.commit();
}

} // namespace

void runCategorizationBenchmarks(BenchContext& context)
{
    const QString name = QStringLiteral("CSV import with rules and suggestions vs without");
    if (!context.wanted(name))
        return;
    context.section(QStringLiteral("Categorizing imported rows"));
    Connection& c = context.connection;
    const Dataset& data = context.data;
    const QString categoryId = QStringLiteral("cat-software");
    addRules(c, data.importCompanyId, categoryId);
    const QList<ImportRow> rows = statementRows();
    // The two targets differ only in their last field, true for the import that categorizes.
    const TransactionImportTarget plain{data.importCompanyId, data.importAccountId, QStringLiteral("USD"), QString(),
                                        false};
    const TransactionImportTarget categorized{data.importCompanyId, data.importAccountId, QStringLiteral("USD"),
                                              QString(), true};
    // Foreign-key enforcement is off only for the delete; the WAL is then checkpointed and
    // truncated.
    const auto emptyAccount = [&] {
        c.executeScript("PRAGMA foreign_keys = OFF");
        c.execute("DELETE FROM transactions WHERE account_id = ?", {data.importAccountId});
        c.executeScript("PRAGMA foreign_keys = ON; PRAGMA wal_checkpoint(TRUNCATE)");
    };
    // The import account starts empty, so what is learned is the rest of the company's history.
    emptyAccount();
    // Counted after the account is emptied, so it reflects the company's other transactions.
    const qsizetype learned = PayeeIndex::load(c, data.importCompanyId).payeeCount();
    TransactionImportResult result;
    const PairMs times = medianPair(
        context.slowRuns, [&] { result = import_transactions(c, categorized, rows); },
        [&] { import_transactions(c, plain, rows); }, emptyAccount);
    // result holds the last categorized run; the rule match it needs is expected from the AMZN
    // MKTP rule.
    const bool imported = result.imported == rows.size() && result.categorizedByRule > 0;
    context.add({name + QStringLiteral(" (%L1 rows, %2 rules, %L3 learned payees; %L4 by a rule, %L5 suggested)")
                            .arg(rows.size())
                            .arg(ruleCount + 1)
                            .arg(learned)
                            .arg(result.categorizedByRule)
                            .arg(result.categorizedBySuggestion),
                 times.ours, times.baseline, Goal::atMostRatio(1.2), imported});
    // Cleans up so later benchmarks see neither the imported rows nor these rules.
    emptyAccount();
    c.execute("DELETE FROM categorization_rules WHERE company_id = ?", {data.importCompanyId});
}

} // namespace zelvo::bench
