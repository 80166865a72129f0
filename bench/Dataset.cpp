/*
 * Fills an SQLite database with a seeded, repeatable benchmark dataset and reads the key ids of
 * such a database back into a `Dataset`. `generateDataset` builds a `Generator` whose `run`
 * inserts companies, products, campaigns, tags, tasks, metrics, accounts, transactions, recurring
 * templates, budgets, notes, assets and exchange rates inside one BEGIN/COMMIT, drawing every
 * random choice from one `Random`. Later steps index into id lists filled by earlier ones, so the
 * call order in `run` is required. `readDataset` queries the finished tables in insertion order,
 * so its lists match the order the generator wrote.
 */
#include "Dataset.h"

#include "RawStatement.h"

#include <QDateTime>

#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace zelvo::bench {

namespace {

const std::array expenseCategories{"cat-advertising", "cat-software", "cat-professional", "cat-office",
                                   "cat-travel",      "cat-payroll",  "cat-fees",         "cat-other-expense"};
const std::array incomeCategories{"cat-product-sales", "cat-service-revenue", "cat-affiliate", "cat-interest",
                                  "cat-other-income"};
const std::array taskStatuses{"todo", "doing", "blocked", "done"};
const std::array taskPriorities{"low", "medium", "high"};
const std::array campaignStatuses{"idea", "planned", "in_progress", "published", "measuring", "done"};
const std::array productTypes{"software", "book", "course", "service", "other"};
const std::array frequencies{"weekly", "biweekly", "monthly", "yearly"};
// The import account is found again by this exact name in `readDataset`, so both sides share the
// one constant.
const char* const importAccountName = "Imported statements";
const std::array colors{"#7c3aed", "#2563eb", "#0891b2", "#059669", "#d97706", "#dc2626", "#db2777", "#4b5563"};
const std::array verbs{"Write", "Schedule", "Review", "Design", "Publish", "Plan", "Record", "Edit", "Send", "Draft"};
const std::array objects{"launch email",    "blog post",      "landing page",    "social posts",
                         "podcast episode", "ad creatives",   "press release",   "newsletter",
                         "product video",   "webinar slides", "affiliate brief", "case study"};
const std::array payeeWords{"Adobe", "Google", "Stripe", "Amazon", "Acme",    "Figma",     "Notion", "Slack",
                            "Zoom",  "Delta",  "Hilton", "Uber",   "Shopify", "Mailchimp", "Canva",  "GitHub"};
// The empty first suffix leaves some payees as the bare word.
const std::array payeeSuffixes{"", " Inc", " Ltd", " Services", " Store", " Online", " Payments", " Cloud"};

// Fixed seed, fixed order of draws: the same data on every run.
class Random {
public:
    // The same seed gives the same sequence of draws, so the same calls in the same order rebuild
    // identical rows.
    explicit Random(quint64 seed)
        : m_engine(seed)
    {}

    // Takes the raw 64-bit output modulo `bound`, giving 0 to bound - 1; `bound` must be positive,
    // so every `pick` and `below` call needs a non-empty range.
    int below(int bound) { return static_cast<int>(m_engine() % static_cast<quint64>(bound)); }
    // True with the given probability: 0.8 holds for about four draws in five.
    bool chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(m_engine) < probability; }
    double amount(double low, double high)
    {
        // Rounds to cents: a draw of 123.456 becomes 123.46.
        return std::round(std::uniform_real_distribution<double>(low, high)(m_engine) * 100) / 100;
    }
    template <class T, std::size_t N> const T& pick(const std::array<T, N>& values)
    {
        return values[below(static_cast<int>(N))];
    }
    // Uses the same modulo draw as the array overload, so the list must not be empty.
    const QString& pick(const QStringList& values) { return values[below(static_cast<int>(values.size()))]; }

    // A version 4 UUID in lower case, as the program generates ids, but from the seeded generator.
    QString uuid()
    {
        // Clears the four bits that become the first hex digit of the third group and sets them to
        // 4, the version digit.
        const quint64 high = (m_engine() & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
        // Forces the top two bits to 1 and 0, so the fourth group starts with 8, 9, a or b, the
        // variant of such UUIDs.
        const quint64 low = (m_engine() & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
        // 32 hex digits plus four dashes is 36 characters; the 37th holds the terminating NUL that
        // snprintf writes.
        char text[37];
        std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                      static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                      static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
        return QString::fromLatin1(text, 36);
    }

private:
    std::mt19937_64 m_engine;
};

// Binds a text, or NULL for a null QString.
void bindText(RawStatement& statement, int index, const QString& text)
{
    if (text.isNull())
        statement.bindNull(index);
    else
        statement.bindText(index, text);
}

void bindOptional(RawStatement& statement, int index, bool present, double value)
{
    if (present)
        statement.bindDouble(index, value);
    else
        statement.bindNull(index);
}

// Builds an ISO 8601 UTC timestamp with milliseconds from a date plus seconds and milliseconds
// past midnight, e.g. second 3661 and millisecond 5 give 01:01:01.005 on that date.
QString timestampOf(QDate date, int secondOfDay, int millisecond)
{
    return QDateTime(date, QTime(0, 0).addSecs(secondOfDay).addMSecs(millisecond), Qt::UTC).toString(Qt::ISODateWithMs);
}

// Holds the connection, the shape, the day calendar and the id lists that later inserts draw from;
// each method adds its table's ids to these lists for the methods after it.
class Generator {
public:
    Generator(sqlite3* db, const DatasetShape& shape, QDate today, quint64 seed)
        : m_db(db)
        , m_shape(shape)
        , m_today(today)
        , m_random(seed)
    {
        // The calendar runs one year before the first transaction day to one year after today, so
        // back-dated account creation and future due dates stay inside `m_days`. Example: years 2
        // and today 2024-06-01 give first 2022-06-01, start 2021-06-01, `m_firstDateIndex` 365 and
        // `m_todayIndex` 1096.
        const QDate first = today.addYears(-shape.years);
        const QDate start = first.addYears(-1);
        for (QDate day = start; day <= today.addYears(1); day = day.addDays(1)) {
            m_days.append(day);
            m_dates.append(day.toString(Qt::ISODate));
        }
        m_firstDateIndex = static_cast<int>(start.daysTo(first));
        m_todayIndex = static_cast<int>(start.daysTo(today));
        // Builds 300 payee names up front; every third one (i divisible by 3) gets " #i", which
        // makes more of the names distinct.
        for (int i = 0; i < 300; ++i)
            m_payees.append(QString::fromLatin1(m_random.pick(payeeWords)) +
                            QLatin1String(m_random.pick(payeeSuffixes)) +
                            (i % 3 ? QString() : QStringLiteral(" #%1").arg(i)));
    }

    // Each step reads lists filled by the ones before it: tasks need channels, products, campaigns
    // and tags; transactions and recurring templates need accounts. The whole run is one SQL
    // transaction.
    void run()
    {
        rawExec(m_db, "BEGIN");
        readSeeds();
        companies();
        productsAndCampaigns();
        tags();
        tasks();
        metrics();
        accounts();
        transactions();
        recurringTemplates();
        budgets();
        notesAndAssets();
        exchangeRates();
        rawExec(m_db, "COMMIT");
    }

private:
    // A date index within the last `days` days up to today (0: today).
    int daysBack(int days) { return m_todayIndex - m_random.below(days + 1); }
    // Picks a random second and millisecond within the given day, so rows made on the same day
    // still get different timestamps.
    QString timestampOn(int dateIndex)
    {
        return timestampOf(m_days[dateIndex], m_random.below(86'400), m_random.below(1000));
    }

    // Reads channels and metric types that already exist in the database before any insert; tasks,
    // transactions-free metrics and `readDataset` need at least one of each, since `pick` and
    // `below` cannot take an empty range.
    void readSeeds()
    {
        RawStatement channels(m_db, "SELECT id FROM channels ORDER BY id");
        while (channels.step())
            m_data.channelIds.append(channels.text(0));
        RawStatement types(m_db, "SELECT id FROM metric_types ORDER BY id");
        while (types.step())
            m_metricTypeIds.append(types.text(0));
    }

    // At least one company is needed, since `first()` is taken at the end; accounts and the import
    // account also need a second one.
    void companies()
    {
        RawStatement insert(m_db, "INSERT INTO companies (id, name, color, description, logo_path, reporting_currency,"
                                  " created_at, updated_at) VALUES (?, ?, ?, ?, NULL, ?, ?, ?)");
        for (int i = 0; i < m_shape.companies; ++i) {
            const QString id = m_random.uuid();
            const QString created = timestampOn(daysBack(365 * m_shape.years));
            insert.bindText(1, id);
            // Numbers are zero-padded to two digits, so "Company 01" sorts before "Company 10".
            insert.bindText(2,
                            QStringLiteral("Company %1 %2").arg(i + 1, 2, 10, QChar(u'0')).arg(m_random.pick(objects)));
            insert.bindText(3, QLatin1String(m_random.pick(colors)));
            bindText(insert, 4,
                     i % 2 ? QStringLiteral("A company that sells %1").arg(m_random.pick(objects)) : QString());
            // Every fifth company (i = 4, 9, ...) reports in EUR, the rest in USD.
            insert.bindText(5, i % 5 == 4 ? QStringLiteral("EUR") : QStringLiteral("USD"));
            insert.bindText(6, created);
            insert.bindText(7, created);
            insert.run();
            m_data.companyIds.append(id);
        }
        // The first company inserted is the busy one; `readDataset` finds it again as the first by
        // rowid.
        m_data.busyCompanyId = m_data.companyIds.first();
    }

    // Products are appended company by company, `productsPerCompany` each, and campaigns product
    // by product, `campaignsPerProduct` each. Product p's campaigns therefore sit at p *
    // campaignsPerProduct onward, and company c's products at c * productsPerCompany onward;
    // tasks, metrics and transactions depend on this layout.
    void productsAndCampaigns()
    {
        RawStatement product(m_db, "INSERT INTO products (id, name, type, status, color, description, target_audience,"
                                   " links_json, created_at, updated_at, company_id, logo_path)"
                                   " VALUES (?, ?, ?, ?, ?, ?, NULL, NULL, ?, ?, ?, NULL)");
        RawStatement campaign(m_db, "INSERT INTO campaigns (id, product_id, name, goal, status, start_date, end_date,"
                                    " budget, notes, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int productNumber = 0;
        for (const QString& companyId : m_data.companyIds) {
            for (int p = 0; p < m_shape.productsPerCompany; ++p, ++productNumber) {
                const QString id = m_random.uuid();
                const QString created = timestampOn(daysBack(365 * m_shape.years));
                product.bindText(1, id);
                product.bindText(2, QStringLiteral("Product %1").arg(productNumber + 1));
                product.bindText(3, QLatin1String(m_random.pick(productTypes)));
                product.bindText(4, m_random.chance(0.8) ? QStringLiteral("active") : QStringLiteral("paused"));
                product.bindText(5, QLatin1String(m_random.pick(colors)));
                bindText(product, 6,
                         m_random.chance(0.5) ? QStringLiteral("All about %1").arg(m_random.pick(objects)) : QString());
                product.bindText(7, created);
                product.bindText(8, created);
                product.bindText(9, companyId);
                product.run();
                m_data.productIds.append(id);
                // Kept parallel to `productIds`, so a product index also gives its company without
                // a query.
                m_productCompany.append(companyId);
                for (int c = 0; c < m_shape.campaignsPerProduct; ++c) {
                    const QString campaignId = m_random.uuid();
                    // Campaign start days reach three years back, so `m_todayIndex` must be at
                    // least 1095 for the index to stay inside the calendar.
                    const int start = daysBack(365 * 3);
                    const QString campaignCreated = timestampOn(start);
                    campaign.bindText(1, campaignId);
                    campaign.bindText(2, id);
                    campaign.bindText(3, QStringLiteral("%1 campaign %2").arg(m_random.pick(objects)).arg(c + 1));
                    bindText(campaign, 4,
                             m_random.chance(0.5) ? QStringLiteral("Grow %1").arg(m_random.pick(objects)) : QString());
                    campaign.bindText(5, QLatin1String(m_random.pick(campaignStatuses)));
                    campaign.bindText(6, m_dates[start]);
                    // Ends 30 to 89 days after the start, clamped to the last calendar day.
                    campaign.bindText(
                        7, m_dates[std::min(start + 30 + m_random.below(60), static_cast<int>(m_dates.size()) - 1)]);
                    campaign.bindDouble(8, m_random.amount(100, 10'000));
                    bindText(campaign, 9,
                             m_random.chance(0.3) ? QStringLiteral("Campaign notes %1").arg(c) : QString());
                    campaign.bindText(10, campaignCreated);
                    campaign.bindText(11, campaignCreated);
                    campaign.run();
                    m_data.campaignIds.append(campaignId);
                }
            }
        }
    }

    void tags()
    {
        RawStatement insert(m_db, "INSERT INTO tags (id, name) VALUES (?, ?)");
        for (int i = 0; i < m_shape.tags; ++i) {
            const QString id = m_random.uuid();
            insert.bindText(1, id);
            insert.bindText(2, QStringLiteral("Tag %1").arg(i + 1));
            insert.run();
            m_data.tagIds.append(id);
        }
    }

    void tasks()
    {
        RawStatement insert(m_db,
                            "INSERT INTO tasks (id, product_id, campaign_id, channel_id, title, notes, status,"
                            " priority, due_date, done_date, link, recurrence, created_at, updated_at, company_id)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?)");
        RawStatement tag(m_db, "INSERT INTO task_tags (task_id, tag_id) VALUES (?, ?)");
        const int campaignsPerProduct = m_shape.campaignsPerProduct;
        for (int i = 0; i < m_shape.tasks; ++i) {
            const QString id = m_random.uuid();
            const bool hasProduct = m_random.chance(0.9);
            // The product index is drawn even when the task has none.
            const int product = m_random.below(static_cast<int>(m_data.productIds.size()));
            const QString status = QLatin1String(m_random.pick(taskStatuses));
            const int createdDay = daysBack(730);
            const QString created = timestampOn(createdDay);
            insert.bindText(1, id);
            bindText(insert, 2, hasProduct ? m_data.productIds[product] : QString());
            // Uses the layout from `productsAndCampaigns` to pick one of this product's own
            // campaigns, so a task's campaign always belongs to its product.
            bindText(insert, 3,
                     hasProduct && m_random.chance(0.5)
                         ? m_data.campaignIds[product * campaignsPerProduct + m_random.below(campaignsPerProduct)]
                         : QString());
            bindText(insert, 4, m_random.chance(0.8) ? m_random.pick(m_data.channelIds) : QString());
            insert.bindText(5,
                            QStringLiteral("%1 %2 #%3").arg(m_random.pick(verbs), m_random.pick(objects)).arg(i + 1));
            bindText(insert, 6,
                     m_random.chance(0.4) ? QStringLiteral("Notes for task %1: check the brief").arg(i + 1)
                                          : QString());
            insert.bindText(7, status);
            insert.bindText(8, QLatin1String(m_random.pick(taskPriorities)));
            // Due dates run from 365 days before today to 364 days after it.
            bindText(insert, 9, m_random.chance(0.85) ? m_dates[m_todayIndex - 365 + m_random.below(730)] : QString());
            // Only done tasks get a done date: 0 to 29 days after creation, but never later than
            // today.
            bindText(insert, 10,
                     status == u"done" ? timestampOn(std::min(createdDay + m_random.below(30), m_todayIndex))
                                       : QString());
            bindText(insert, 11,
                     m_random.chance(0.1) ? QStringLiteral("https://example.com/brief/%1").arg(i) : QString());
            insert.bindText(12, created);
            insert.bindText(13, created);
            // In 30% of tasks the company is set: the product's own company when there is a
            // product, otherwise any company.
            bindText(insert, 14,
                     m_random.chance(0.3) ? (hasProduct ? m_productCompany[product] : m_random.pick(m_data.companyIds))
                                          : QString());
            insert.run();
            // A third of the tasks carry tags: one, and every other one of those a second.
            if (i % 3 == 0) {
                const int first = m_random.below(m_shape.tags);
                tag.bindText(1, id);
                tag.bindText(2, m_data.tagIds[first]);
                tag.run();
                if (i % 6 == 0) {
                    tag.bindText(1, id);
                    // Adds 1 to `m_shape.tags - 1` steps past `first`, modulo the count, so the
                    // second tag always differs from the first and the pair never repeats.
                    // Example: 10 tags, first 9, draws 0 to 8 give tags 0 to 8. This needs at
                    // least two tags.
                    tag.bindText(2, m_data.tagIds[(first + 1 + m_random.below(m_shape.tags - 1)) % m_shape.tags]);
                    tag.run();
                }
            }
        }
    }

    // Metric dates reach three years back, with the same calendar need as campaign starts.
    void metrics()
    {
        RawStatement insert(m_db, "INSERT INTO metrics (id, product_id, campaign_id, channel_id, metric_type_id, date,"
                                  " value, notes, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < m_shape.metrics; ++i) {
            const bool hasProduct = m_random.chance(0.9);
            const int product = m_random.below(static_cast<int>(m_data.productIds.size()));
            // Types are logged unevenly: the first few far more often than the rest.
            const int type = std::min(m_random.below(static_cast<int>(m_metricTypeIds.size())),
                                      m_random.below(static_cast<int>(m_metricTypeIds.size())));
            const int day = daysBack(365 * 3);
            insert.bindText(1, m_random.uuid());
            bindText(insert, 2, hasProduct ? m_data.productIds[product] : QString());
            bindText(insert, 3,
                     hasProduct && m_random.chance(0.25)
                         ? m_data.campaignIds[product * m_shape.campaignsPerProduct +
                                              m_random.below(m_shape.campaignsPerProduct)]
                         : QString());
            bindText(insert, 4, m_random.chance(0.3) ? m_random.pick(m_data.channelIds) : QString());
            // The smaller of two uniform draws skews low: with four types, index 0 comes up 7
            // times in 16 and index 3 once.
            insert.bindText(5, m_metricTypeIds[type]);
            insert.bindText(6, m_dates[day]);
            // Values are whole numbers from 0 to 99,999, stored as doubles.
            insert.bindDouble(7, m_random.below(100'000));
            bindText(insert, 8, m_random.chance(0.05) ? QStringLiteral("logged by hand") : QString());
            insert.bindText(9, timestampOn(day));
            insert.run();
        }
    }

    // Account ids are kept per company in `m_accountIds`, in company order, for transactions and
    // recurring templates.
    void accounts()
    {
        RawStatement insert(m_db, "INSERT INTO accounts (id, company_id, name, type, currency, opening_balance, color,"
                                  " is_archived, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const std::array types{"checking", "savings", "cash", "credit_card", "loan", "other_asset"};
        for (int c = 0; c < m_data.companyIds.size(); ++c) {
            const bool busy = c == 0;
            // Index 0 is the busy company, matching `busyCompanyId`.
            const int count = busy ? m_shape.busyAccounts : m_shape.quietAccounts;
            QStringList ids;
            for (int a = 0; a < count; ++a) {
                const QString id = m_random.uuid();
                // Accounts exist from before the first transaction, so every point of a series counts them.
                const QString created = timestampOn(m_firstDateIndex - 1 - m_random.below(300));
                insert.bindText(1, id);
                insert.bindText(2, m_data.companyIds[c]);
                insert.bindText(3,
                                QStringLiteral("%1 account %2").arg(QLatin1String(types[a % types.size()])).arg(a + 1));
                insert.bindText(4, QLatin1String(types[a % types.size()]));
                // Busy accounts repeat a pattern of ten: positions 0 to 7 are USD, 8 EUR and 9
                // GBP; other companies use only USD.
                insert.bindText(5, !busy || a % 10 < 8 ? QStringLiteral("USD")
                                   : a % 10 == 8       ? QStringLiteral("EUR")
                                                       : QStringLiteral("GBP"));
                insert.bindDouble(6, m_random.amount(0, 20'000));
                insert.bindText(7, QLatin1String(m_random.pick(colors)));
                // Only the busy company's last account is archived.
                insert.bindInt(8, busy && a == count - 1 ? 1 : 0);
                insert.bindText(9, created);
                insert.bindText(10, created);
                insert.run();
                ids.append(id);
            }
            m_accountIds.append(ids);
        }
        // Requires at least one company; the busy company's accounts are exposed in insertion
        // order.
        m_data.busyAccountIds = m_accountIds.first();
        // The import goes into a third account of the second company, so the two it reads stay as they are.
        insert.bindText(1, m_random.uuid());
        // The import account is never added to `m_accountIds`, so no generated transaction or
        // template uses it, and it starts with a zero balance.
        insert.bindText(2, m_data.companyIds[1]);
        insert.bindText(3, QString::fromLatin1(importAccountName));
        insert.bindText(4, QStringLiteral("checking"));
        insert.bindText(5, QStringLiteral("USD"));
        insert.bindDouble(6, 0);
        insert.bindText(7, QLatin1String(colors[0]));
        insert.bindInt(8, 0);
        insert.bindText(9, timestampOn(m_firstDateIndex - 1));
        insert.bindText(10, timestampOn(m_firstDateIndex - 1));
        insert.run();
    }

    void transactions()
    {
        RawStatement insert(m_db, "INSERT INTO transactions (id, company_id, account_id, type, category_id, amount,"
                                  " to_amount, transfer_account_id, currency, date, payee, notes, product_id,"
                                  " campaign_id, recurring_template_id, created_at, updated_at)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?, ?)");
        RawStatement currency(m_db, "SELECT currency FROM accounts WHERE id = ?");
        RawStatement tag(m_db, "INSERT INTO transaction_tags (transaction_id, tag_id) VALUES (?, ?)");
        // Transaction dates span the first transaction day to today.
        const int days = static_cast<int>(m_todayIndex - m_firstDateIndex);
        for (int c = 0; c < m_data.companyIds.size(); ++c) {
            const QStringList& accounts = m_accountIds[c];
            QStringList currencies;
            for (const QString& account : accounts) {
                currency.bindText(1, account);
                // Reads back the currency each account was given, in the same order as `accounts`,
                // so index i of both lists is one account.
                currency.step();
                currencies.append(currency.text(0));
                // Resets the statement so it can be bound and stepped again for the next account.
                currency.reset();
            }
            const int count = c == 0 ? m_shape.busyTransactions : m_shape.quietTransactions;
            for (int i = 0; i < count; ++i) {
                const int account = m_random.below(static_cast<int>(accounts.size()));
                const int roll = m_random.below(100);
                // One roll of 0 to 99 chooses the kind: 0 to 54 expense (55%), 55 to 89 income
                // (35%), 90 to 99 transfer (10%).
                const char* type = roll < 55 ? "expense" : roll < 90 ? "income" : "transfer";
                const bool transfer = roll >= 90;
                // Moves 1 to size - 1 places on, modulo the size, so the destination is never the
                // source account; it needs at least two accounts and is drawn even when the row is
                // not a transfer.
                const int destination = (account + 1 + m_random.below(static_cast<int>(accounts.size()) - 1)) %
                                        static_cast<int>(accounts.size());
                const int day = daysBack(days);
                const QString id = m_random.uuid();
                const QString created = timestampOn(day);
                QString category;
                // Nine in ten expenses and incomes get a category from the list for their kind;
                // transfers get none.
                if (!transfer && m_random.chance(0.9))
                    category =
                        QLatin1String(roll < 55 ? m_random.pick(expenseCategories) : m_random.pick(incomeCategories));
                // Expenses run 1 to 900, incomes 10 to 3,000, transfers 50 to 5,000.
                const double amount = transfer ? m_random.amount(50, 5'000)
                                               : (roll < 55 ? m_random.amount(1, 900) : m_random.amount(10, 3'000));
                // Only transfers between accounts of different currencies store a received amount.
                const bool receivedDiffers = transfer && currencies[account] != currencies[destination];
                const int product = m_random.below(m_shape.productsPerCompany);
                insert.bindText(1, id);
                insert.bindText(2, m_data.companyIds[c]);
                insert.bindText(3, accounts[account]);
                insert.bindText(4, QLatin1String(type));
                bindText(insert, 5, category);
                insert.bindDouble(6, amount);
                // The received amount is 90% of the sent amount: 100 USD sent to a EUR account
                // records 90.
                bindOptional(insert, 7, receivedDiffers, amount * 0.9);
                bindText(insert, 8, transfer ? accounts[destination] : QString());
                insert.bindText(9, currencies[account]);
                insert.bindText(10, m_dates[day]);
                bindText(insert, 11, !transfer && m_random.chance(0.85) ? m_random.pick(m_payees) : QString());
                bindText(insert, 12,
                         m_random.chance(0.15) ? QStringLiteral("Invoice %1 for %2").arg(i).arg(m_random.pick(objects))
                                               : QString());
                // c * productsPerCompany + product picks one of this company's own products, by
                // the layout from `productsAndCampaigns`.
                bindText(insert, 13,
                         m_random.chance(0.1) ? m_data.productIds[c * m_shape.productsPerCompany + product]
                                              : QString());
                insert.bindNull(14);
                insert.bindText(15, created);
                insert.bindText(16, created);
                insert.run();
                // About one transaction in twenty gets a single tag.
                if (m_random.chance(0.05)) {
                    tag.bindText(1, id);
                    tag.bindText(2, m_random.pick(m_data.tagIds));
                    tag.run();
                }
            }
        }
    }

    void recurringTemplates()
    {
        RawStatement insert(m_db, "INSERT INTO recurring_templates (id, company_id, account_id, type, category_id,"
                                  " transfer_account_id, amount, to_amount, payee, frequency, next_due_date, is_active,"
                                  " product_id, campaign_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?,"
                                  " NULL, NULL, ?)");
        // Company 0 takes templates 0, 5, 10 and so on; the others draw from indexes 1 and up,
        // which needs at least two companies.
        for (int i = 0; i < m_shape.recurringTemplates; ++i) {
            // A fifth belong to the busy company, the rest are spread over the others.
            const int company = i % 5 == 0 ? 0 : 1 + m_random.below(static_cast<int>(m_data.companyIds.size()) - 1);
            const QStringList& accounts = m_accountIds[company];
            const int account = m_random.below(static_cast<int>(accounts.size()));
            const int roll = m_random.below(100);
            const bool transfer = roll >= 95;
            insert.bindText(1, m_random.uuid());
            insert.bindText(2, m_data.companyIds[company]);
            insert.bindText(3, accounts[account]);
            // The roll gives expense for 0 to 69, income for 70 to 94 and transfer for 95 to 99.
            insert.bindText(4, roll < 70  ? QStringLiteral("expense")
                               : transfer ? QStringLiteral("transfer")
                                          : QStringLiteral("income"));
            bindText(insert, 5,
                     transfer ? QString()
                              : QLatin1String(roll < 70 ? m_random.pick(expenseCategories)
                                                        : m_random.pick(incomeCategories)));
            // A transfer goes to the next account of the same company, wrapping to the first; with
            // a single account it would point back to itself.
            bindText(insert, 6, transfer ? accounts[(account + 1) % accounts.size()] : QString());
            insert.bindDouble(7, m_random.amount(5, 2'000));
            insert.bindText(8, m_random.pick(m_payees));
            insert.bindText(9, QLatin1String(m_random.pick(frequencies)));
            // Most have fallen due in the last three months; the rest come later.
            insert.bindText(10, m_random.chance(0.7) ? m_dates[daysBack(90)]
                                                     : m_dates[m_todayIndex + 1 + m_random.below(200)]);
            // Templates due later fall 1 to 200 days after today, within the year of calendar kept
            // past today; nine in ten are active.
            insert.bindInt(11, m_random.chance(0.9) ? 1 : 0);
            insert.bindText(12, timestampOn(daysBack(400)));
            insert.run();
        }
    }

    // Each company gets one budget per expense category, eight rows per company.
    void budgets()
    {
        RawStatement insert(m_db, "INSERT INTO budgets (id, company_id, category_id, monthly_amount, created_at)"
                                  " VALUES (?, ?, ?, ?, ?)");
        for (const QString& company : m_data.companyIds) {
            for (const char* category : expenseCategories) {
                insert.bindText(1, m_random.uuid());
                insert.bindText(2, company);
                insert.bindText(3, QLatin1String(category));
                insert.bindDouble(4, m_random.amount(100, 5'000));
                insert.bindText(5, timestampOn(daysBack(300)));
                insert.run();
            }
        }
    }

    // Every pair among the dataset's currencies, fetched a day ago: what a user who has used the program has stored.
    void exchangeRates()
    {
        RawStatement insert(m_db, "INSERT INTO exchange_rates (base_currency, target_currency, rate, fetched_at)"
                                  " VALUES (?, ?, ?, ?)");
        // Each rate is stored as the value of one unit in USD.
        const std::array<std::pair<const char*, double>, 3> toUsd{{{"USD", 1.0}, {"EUR", 1.08}, {"GBP", 1.27}}};
        for (const auto& [base, baseInUsd] : toUsd) {
            for (const auto& [target, targetInUsd] : toUsd) {
                // Compares the pointers, which match only when both loops stand on the same
                // element of `toUsd`; this skips the three self-pairs and leaves six rows.
                if (base == target)
                    continue;
                insert.bindText(1, QLatin1String(base));
                insert.bindText(2, QLatin1String(target));
                // Dividing the USD values gives the cross rate: EUR to GBP is 1.08 / 1.27, about
                // 0.850, and GBP to USD is 1.27.
                insert.bindDouble(3, baseInUsd / targetInUsd);
                // Fetched at a random time yesterday.
                insert.bindText(4, timestampOn(m_todayIndex - 1));
                insert.run();
            }
        }
    }

    // Each note hangs on either a product (60%) or a campaign (40%), never both; assets are links
    // on a product and carry that product's company.
    void notesAndAssets()
    {
        RawStatement note(m_db, "INSERT INTO notes (id, product_id, campaign_id, body, created_at, updated_at)"
                                " VALUES (?, ?, ?, ?, ?, ?)");
        for (int i = 0; i < m_shape.notes; ++i) {
            // The product index is drawn even for campaign notes.
            const int product = m_random.below(static_cast<int>(m_data.productIds.size()));
            const bool onCampaign = m_random.chance(0.4);
            const QString created = timestampOn(daysBack(700));
            note.bindText(1, m_random.uuid());
            bindText(note, 2, onCampaign ? QString() : m_data.productIds[product]);
            bindText(note, 3, onCampaign ? m_random.pick(m_data.campaignIds) : QString());
            note.bindText(
                4, QStringLiteral("Note %1: follow up on the %2 with the team").arg(i).arg(m_random.pick(objects)));
            note.bindText(5, created);
            note.bindText(6, created);
            note.run();
        }
        RawStatement asset(m_db, "INSERT INTO assets (id, product_id, campaign_id, task_id, type, file_path,"
                                 " original_filename, url, notes, created_at, company_id, transaction_id)"
                                 " VALUES (?, ?, NULL, NULL, 'link', NULL, NULL, ?, ?, ?, ?, NULL)");
        for (int i = 0; i < m_shape.assets; ++i) {
            const int product = m_random.below(static_cast<int>(m_data.productIds.size()));
            asset.bindText(1, m_random.uuid());
            asset.bindText(2, m_data.productIds[product]);
            asset.bindText(3, QStringLiteral("https://example.com/assets/%1").arg(i));
            bindText(asset, 4,
                     m_random.chance(0.5) ? QStringLiteral("Mock-up of the %1").arg(m_random.pick(objects))
                                          : QString());
            asset.bindText(5, timestampOn(daysBack(700)));
            // Takes the company from `m_productCompany`, so it always matches the asset's product.
            asset.bindText(6, m_productCompany[product]);
            asset.run();
        }
    }

    sqlite3* m_db;
    DatasetShape m_shape;
    QDate m_today;
    Random m_random;
    // Every day from one year before the first transaction day to one year after today, and its text.
    QList<QDate> m_days;
    // Indexed in step with `m_days`: `m_dates[i]` is the ISO date text of `m_days[i]`.
    QStringList m_dates;
    // Index of the first transaction day in `m_days`.
    int m_firstDateIndex = 0;
    // Index of today in `m_days`; `daysBack` counts back from it.
    int m_todayIndex = 0;
    QStringList m_payees;
    // Metric type ids in id order, filled by `readSeeds`.
    QStringList m_metricTypeIds;
    QStringList m_productCompany;    // the company of each product, by product index
    QList<QStringList> m_accountIds; // by company index
    // Collects the ids that later steps draw from, such as companies, products, campaigns, tags
    // and channels.
    Dataset m_data;
};

} // namespace

// The generator lives only for this call; its output is the rows it writes.
void generateDataset(sqlite3* db, const DatasetShape& shape, QDate today, quint64 seed)
{
    Generator(db, shape, today, seed).run();
}

// Rebuilds the ids of a generated database from its tables, without regenerating anything.
Dataset readDataset(sqlite3* db)
{
    // Runs a one-column query and returns every row as text; it binds the first parameter only
    // when `value` is a non-null string, which the default argument is not.
    const auto ids = [db](const QByteArray& sql, const QString& value = {}) {
        RawStatement statement(db, sql);
        if (!value.isNull())
            statement.bindText(1, value);
        QStringList result;
        while (statement.step())
            result.append(statement.text(0));
        return result;
    };
    Dataset data;
    // Ordering by rowid returns companies in insertion order, so the first is the busy company, as
    // in the generator.
    data.companyIds = ids("SELECT id FROM companies ORDER BY rowid");
    data.busyCompanyId = data.companyIds.value(0);
    // The busy company's accounts in insertion order, the same order the generator stored them.
    data.busyAccountIds = ids("SELECT id FROM accounts WHERE company_id = ? ORDER BY rowid", data.busyCompanyId);
    // The import account is found by its fixed name, and its company by a second lookup on that
    // account's id.
    data.importAccountId =
        ids("SELECT id FROM accounts WHERE name = ?", QString::fromLatin1(importAccountName)).value(0);
    data.importCompanyId = ids("SELECT company_id FROM accounts WHERE id = ?", data.importAccountId).value(0);
    data.productIds = ids("SELECT id FROM products ORDER BY rowid");
    data.campaignIds = ids("SELECT id FROM campaigns ORDER BY rowid");
    data.tagIds = ids("SELECT id FROM tags ORDER BY rowid");
    data.channelIds = ids("SELECT id FROM channels ORDER BY id");
    // The count comes back as text through `ids` and is converted; an empty result converts to 0.
    data.transactionCount = ids("SELECT count(*) FROM transactions").value(0).toLongLong();
    return data;
}

} // namespace zelvo::bench
