/*
 * Writes each demo company's bookkeeping: USD checking, savings and card accounts, plus an
 * optional EUR account. It then adds twelve months of income, expense and transfer transactions up
 * to today, four category budgets and four recurring templates. Seeder binds the connection and
 * the caller's generator, and every helper builds one record and hands it to the matching create
 * or upsert call. Amounts scale with the company's size and are jittered by the shared generator,
 * so changing the order or number of helper calls changes every later amount. After all companies
 * are written, one EUR-to-USD rate is stored.
 */
#include "DemoFinances.h"

#include "finance/Accounts.h"
#include "finance/Budgets.h"
#include "finance/Rates.h"
#include "finance/Recurring.h"
#include "finance/Transactions.h"
#include "storage/Clock.h"
#include "storage/RecordValues.h"

#include <cmath>

namespace zelvo::demo {

namespace {

QString dayText(const QDate& date) { return dateText(date); }

// Rounds to cents; for example, 1234.5678 becomes 1234.57.
double money(double value) { return std::round(value * 100.0) / 100.0; }

struct Seeder {
    Connection& c;
    std::mt19937& random;

    // Multiplies by a uniform factor in [1 - spread, 1 + spread], then rounds to cents. For
    // example, vary(900, 0.35) falls between about 585 and 1215. Each call consumes generator
    // output.
    double vary(double amount, double spread)
    {
        std::uniform_real_distribution<double> factor(1.0 - spread, 1.0 + spread);
        return money(amount * factor(random));
    }

    Account account(const QString& companyId, const char* name, const char* type, const char* currency, double opening,
                    const char* color)
    {
        Account input;
        input.companyId = companyId;
        input.name = QString::fromUtf8(name);
        input.type = QString::fromLatin1(type);
        input.currency = QString::fromLatin1(currency);
        input.openingBalance = opening;
        input.color = QString::fromLatin1(color);
        return create_account(c, input);
    }

    // A null category leaves categoryId unset. The currency always follows the account, so entries
    // on the euro account are in EUR.
    void transaction(const QString& companyId, const Account& account, const char* type, const char* category,
                     double amount, const QDate& date, const char* payee, const QString& productId = {},
                     const QString& campaignId = {})
    {
        TransactionRecord input;
        input.companyId = companyId;
        input.accountId = account.id;
        input.type = QString::fromLatin1(type);
        if (category)
            input.categoryId = QString::fromLatin1(category);
        input.amount = amount;
        input.currency = account.currency;
        input.date = dayText(date);
        input.payee = QString::fromUtf8(payee);
        input.productId = productId;
        input.campaignId = campaignId;
        create_transaction(c, input);
    }

    // A transfer is a single record on the source account with the destination held in
    // transferAccountId. It carries no category or payee.
    void transfer(const QString& companyId, const Account& from, const Account& to, double amount, const QDate& date,
                  const char* note)
    {
        TransactionRecord input;
        input.companyId = companyId;
        input.accountId = from.id;
        input.type = QStringLiteral("transfer");
        input.transferAccountId = to.id;
        input.amount = amount;
        input.currency = from.currency;
        input.date = dayText(date);
        input.notes = QString::fromUtf8(note);
        create_transaction(c, input);
    }

    void recurring(const QString& companyId, const Account& account, const char* type, const char* category,
                   double amount, const char* payee, const char* frequency, const QDate& nextDue)
    {
        RecurringTemplate input;
        input.companyId = companyId;
        input.accountId = account.id;
        input.type = QString::fromLatin1(type);
        input.categoryId = QString::fromLatin1(category);
        input.amount = amount;
        input.payee = QString::fromUtf8(payee);
        input.frequency = QString::fromLatin1(frequency);
        input.nextDueDate = dayText(nextDue);
        create_recurring_template(c, input);
    }

    // An empty list returns an empty id without touching the generator. Otherwise the index is a
    // draw modulo the list size.
    QString pick(const QStringList& ids)
    {
        if (ids.isEmpty())
            return {};
        return ids.at(static_cast<qsizetype>(random() % static_cast<unsigned>(ids.size())));
    }

    void seedCompany(const DemoCompany& company)
    {
        const QDate today = Clock::current().today();
        const double size = company.size;
        // Opening balances scale with size; at 1.6, checking opens at 19200 and savings at 8000.
        // The card starts at zero.
        const Account checking = account(company.id, "Business Checking", "checking", "USD", 12000 * size, "#2563eb");
        const Account savings = account(company.id, "Tax Savings", "savings", "USD", 5000 * size, "#059669");
        const Account card = account(company.id, "Amex Business", "credit_card", "USD", 0, "#4b5563");
        std::optional<Account> euro;
        if (company.euroAccount)
            euro = account(company.id, "Berlin Office", "checking", "EUR", 3000 * size, "#d97706");

        // A year of months, oldest first, up to today.
        for (int back = 11; back >= 0; --back) {
            const QDate month = today.addMonths(-back);
            const QDate first(month.year(), month.month(), 1);
            // Clamps the day to the month's length, so day 31 would land on the last day of
            // February. It yields nothing for dates after today, which skips the entry and its
            // random draws in the current month.
            const auto on = [&](int day) {
                const QDate date = first.addDays(std::min(day, first.daysInMonth()) - 1);
                return date <= today ? std::optional<QDate>(date) : std::nullopt;
            };
            // This is a seasonal multiplier: 1.25 in June, 0.75 in December and 1.0 in March and
            // September.
            const double season = 1.0 + 0.25 * std::sin((month.month() - 3) * 3.14159 / 6.0);
            // Sales land on days 3, 8, 13, 18, 23 and 28, alternating between Paddle and Stripe
            // payouts. Each one is tagged with a random product of the company.
            for (int sale = 0; sale < 6; ++sale) {
                if (auto date = on(3 + sale * 5))
                    transaction(company.id, checking, "income", "cat-product-sales", vary(900 * size * season, 0.35),
                                *date, sale % 2 ? "Stripe payout" : "Paddle payout", pick(company.productIds));
            }
            if (auto date = on(15))
                transaction(company.id, checking, "income", "cat-service-revenue", vary(2400 * size, 0.2), *date,
                            "Consulting retainer");
            // Affiliate income arrives only in March, June, September and December.
            if (auto date = on(20); date && month.month() % 3 == 0)
                transaction(company.id, checking, "income", "cat-affiliate", vary(180, 0.5), *date,
                            "Affiliate network");
            if (auto date = on(2))
                transaction(company.id, card, "expense", "cat-software", 54.00, *date, "Figma");
            if (auto date = on(4))
                transaction(company.id, card, "expense", "cat-software", 21.00, *date, "GitHub");
            if (auto date = on(6))
                transaction(company.id, card, "expense", "cat-software", vary(38, 0.1), *date, "Google Workspace");
            // Ad spend falls on days 7, 15 and 23. Only the first spend of the month is tied to a
            // campaign.
            for (int ad = 0; ad < 3; ++ad) {
                if (auto date = on(7 + ad * 8))
                    transaction(company.id, card, "expense", "cat-advertising", vary(420 * size * season, 0.4), *date,
                                ad % 2 ? "Meta Ads" : "Google Ads", pick(company.productIds),
                                ad == 0 ? pick(company.campaignIds) : QString());
            }
            if (auto date = on(25))
                transaction(company.id, checking, "expense", "cat-payroll", vary(1800 * size, 0.25), *date,
                            "Upwork contractors");
            // Office supplies appear in even months. Travel appears when month % 4 == 1, which is
            // January, May and September.
            if (auto date = on(12); date && month.month() % 2 == 0)
                transaction(company.id, card, "expense", "cat-office", vary(85, 0.6), *date, "Staples");
            if (auto date = on(18); date && month.month() % 4 == 1)
                transaction(company.id, card, "expense", "cat-travel", vary(640, 0.3), *date, "Delta Air Lines");
            if (auto date = on(28))
                transaction(company.id, checking, "expense", "cat-fees", 15.00, *date, "Monthly service fee");
            if (auto date = on(27))
                transfer(company.id, checking, card, vary(1500 * size, 0.2), *date, "Card payment");
            // The quarterly tax reserve is exact, with no jitter, so it uses no generator output.
            if (auto date = on(26); date && month.month() % 3 == 0)
                transfer(company.id, checking, savings, money(2000 * size), *date, "Quarterly tax reserve");
            if (euro) {
                if (auto date = on(10))
                    transaction(company.id, *euro, "income", "cat-product-sales", vary(1100 * size, 0.3), *date,
                                "Amazon EU payout", pick(company.productIds));
                if (auto date = on(1))
                    transaction(company.id, *euro, "expense", "cat-professional", 450.00, *date,
                                "Coworking Berlin GmbH");
            }
        }

        // Budget amounts are per category. Advertising and payroll scale with size, while software
        // and travel are fixed.
        upsert_budget(c, company.id, QStringLiteral("cat-advertising"), money(1400 * size));
        upsert_budget(c, company.id, QStringLiteral("cat-software"), 150);
        upsert_budget(c, company.id, QStringLiteral("cat-payroll"), money(2000 * size));
        upsert_budget(c, company.id, QStringLiteral("cat-travel"), 300);

        // This is the first day of next month; Figma's template therefore falls due on the 2nd of
        // next month.
        const QDate firstOfNext = QDate(today.year(), today.month(), 1).addMonths(1);
        recurring(company.id, card, "expense", "cat-software", 54.00, "Figma", "monthly", firstOfNext.addDays(1));
        recurring(company.id, checking, "expense", "cat-professional", 250.00, "Bookkeeper", "monthly",
                  today.addDays(3));
        recurring(company.id, checking, "income", "cat-service-revenue", money(2400 * size), "Consulting retainer",
                  "monthly", today.addDays(8));
        recurring(company.id, card, "expense", "cat-software", 18.00, "Domain renewal", "yearly", today.addMonths(5));
    }
};

} // namespace

// Companies are seeded in list order, all drawing from the one generator.
void seed_demo_finances(Connection& connection, const QList<DemoCompany>& companies, std::mt19937& random)
{
    Seeder seeder{connection, random};
    for (const DemoCompany& company : companies)
        seeder.seedCompany(company);
    // A stored rate, so the consolidated view converts the euro account before the first rate request answers.
    store_rate(connection, QStringLiteral("EUR"), QStringLiteral("USD"), 1.08);
}

} // namespace zelvo::demo
