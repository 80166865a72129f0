#include "Recurring.h"

#include "finance/Transactions.h"
#include "storage/Clock.h"
#include "storage/RecordValues.h"
#include "storage/RecordWrites.h"
#include "storage/Transaction.h"

#include <algorithm>
#include <exception>

namespace zelvo {

namespace {

struct DueTemplate : RecurringTemplate {
    QString accountCurrency;

    static constexpr auto columns()
    {
        return std::tuple_cat(RecurringTemplate::columns(),
                              std::tuple{column("account_currency", &DueTemplate::accountCurrency)});
    }
};

void checkFrequency(const QString& frequency)
{
    if (!isFrequency(frequency))
        throw ArgumentError(QStringLiteral("frequency must be weekly, biweekly, monthly or yearly"));
}

void checkDueDate(const QString& date)
{
    if (!parseDateText(date).isValid())
        throw ArgumentError(QStringLiteral("next_due_date must be a calendar date yyyy-MM-dd"));
}

const QString* changedText(const SqlValue& value) { return std::get_if<QString>(&value); }

} // namespace

const QList<Frequency>& frequencies()
{
    static const QList<Frequency> list{
        {QStringLiteral("weekly"), QStringLiteral(QT_TRANSLATE_NOOP("Frequencies", "Weekly"))},
        {QStringLiteral("biweekly"), QStringLiteral(QT_TRANSLATE_NOOP("Frequencies", "Every 2 weeks"))},
        {QStringLiteral("monthly"), QStringLiteral(QT_TRANSLATE_NOOP("Frequencies", "Monthly"))},
        {QStringLiteral("yearly"), QStringLiteral(QT_TRANSLATE_NOOP("Frequencies", "Yearly"))},
    };
    return list;
}

QString frequencyLabel(const QString& key)
{
    for (const Frequency& frequency : frequencies()) {
        if (frequency.key == key)
            return frequency.label;
    }
    return key;
}

bool isFrequency(const QString& key)
{
    return std::any_of(frequencies().begin(), frequencies().end(),
                       [&](const Frequency& frequency) { return frequency.key == key; });
}

QList<RecurringTemplateRow> list_recurring_templates(Connection& connection, const QString& companyId)
{
    return connection.selectAs<RecurringTemplateRow>(R"sql(
        SELECT r.*, a.name AS account_name, c.name AS category_name
        FROM recurring_templates r
        LEFT JOIN accounts a ON a.id = r.account_id
        LEFT JOIN transaction_categories c ON c.id = r.category_id
        WHERE r.company_id = ?
        ORDER BY r.next_due_date)sql",
                                                     {companyId});
}

RecurringTemplate create_recurring_template(Connection& connection, const RecurringTemplate& input)
{
    checkTransactionType(input.type);
    checkMoneyAmount(input.amount, "amount");
    if (input.toAmount)
        checkMoneyAmount(*input.toAmount, "to_amount");
    checkFrequency(input.frequency);
    checkDueDate(input.nextDueDate);
    RecurringTemplate record = input;
    record.isActive = input.isActive ? 1 : 0;
    return createRecord(connection, record);
}

std::optional<RecurringTemplate> get_recurring_template(Connection& connection, const QString& id)
{
    return getRecord<RecurringTemplate>(connection, id);
}

void update_recurring_template(Connection& connection, const QString& id, const ChangeSet<RecurringTemplate>& changes)
{
    for (const auto& change : changes.changes()) {
        const QByteArray column(change.column);
        if (column == "frequency") {
            const QString* frequency = changedText(change.value);
            checkFrequency(frequency ? *frequency : QString());
        } else if (column == "next_due_date") {
            const QString* date = changedText(change.value);
            checkDueDate(date ? *date : QString());
        } else if (column == "type") {
            const QString* type = changedText(change.value);
            checkTransactionType(type ? *type : QString());
        } else if (column == "amount") {
            const double* amount = std::get_if<double>(&change.value);
            checkMoneyAmount(amount ? *amount : -1, "amount");
        } else if (column == "to_amount") {
            // Null (the same amount arrives) stays allowed.
            if (const double* amount = std::get_if<double>(&change.value))
                checkMoneyAmount(*amount, "to_amount");
        }
    }
    updateRecord(connection, id, changes);
}

void set_recurring_template_active(Connection& connection, const QString& id, bool active)
{
    update_recurring_template(connection, id,
                              ChangeSet<RecurringTemplate>().set(&RecurringTemplate::isActive, active ? 1 : 0));
}

void delete_recurring_template(Connection& connection, const QString& id)
{
    deleteRecord<RecurringTemplate>(connection, id);
}

QString advance_due_date(const QString& date, const QString& frequency)
{
    const QDate day = parseDateText(date);
    if (!day.isValid())
        throw ArgumentError(QStringLiteral("date must be a calendar date yyyy-MM-dd"));
    checkFrequency(frequency);
    QDate next;
    if (frequency == u"weekly")
        next = day.addDays(7);
    else if (frequency == u"biweekly")
        next = day.addDays(14);
    else if (frequency == u"monthly")
        next = day.addMonths(1); // QDate clamps to the last day of a shorter month (31 Jan + 1 month = 28 Feb)
    else
        next = day.addYears(1); // and 29 Feb + 1 year = 28 Feb
    // A date past 9999 has no yyyy-MM-dd form: stop rather than hand on an empty date.
    if (next.year() > 9999)
        throw ArgumentError(QStringLiteral("the next occurrence after %1 would fall after the year 9999").arg(date));
    return dateText(next);
}

namespace {

// One template's due occurrences and its new due date. Returns how many were inserted; 0 and nothing written when
// the template's due date is no longer the one read (another run moved it on first).
int generateFor(Connection& connection, const DueTemplate& recurring, const QString& today, const QString& runTimestamp)
{
    QString date = recurring.nextDueDate.left(10);
    int occurrences = 0;
    while (date <= today && occurrences < maxOccurrencesPerRun) {
        TransactionRecord occurrence;
        occurrence.id = newRecordId();
        occurrence.companyId = recurring.companyId;
        occurrence.accountId = recurring.accountId;
        occurrence.type = recurring.type;
        occurrence.categoryId = recurring.categoryId;
        occurrence.amount = recurring.amount;
        occurrence.toAmount = recurring.toAmount;
        occurrence.transferAccountId = recurring.transferAccountId;
        occurrence.currency = recurring.accountCurrency;
        occurrence.date = date;
        occurrence.payee = recurring.payee;
        occurrence.productId = recurring.productId;
        occurrence.campaignId = recurring.campaignId;
        occurrence.recurringTemplateId = recurring.id;
        occurrence.createdAt = runTimestamp;
        occurrence.updatedAt = runTimestamp;
        insertRow(connection, occurrence);
        ++occurrences;
        date = advance_due_date(date, recurring.frequency);
    }
    // Compare and set: the date moves only from the value this run started from.
    const qint64 moved =
        connection
            .execute("UPDATE recurring_templates SET next_due_date = ? WHERE id = ? AND next_due_date = ?",
                     {date, recurring.id, recurring.nextDueDate})
            .rowsAffected;
    return moved == 1 ? occurrences : -1;
}

} // namespace

int generate_due_transactions(Connection& connection)
{
    const QString today = todayText();
    // The whole run is one write transaction, taken before the templates are read: a second run (another window or
    // zelvo-cli) waits for this one and then reads the dates it moved on, instead of generating the same occurrences.
    Transaction run(connection);
    const QList<DueTemplate> due = connection.selectAs<DueTemplate>(R"sql(
        SELECT r.*, a.currency AS account_currency
        FROM recurring_templates r
        JOIN accounts a ON a.id = r.account_id
        WHERE r.is_active = 1 AND r.next_due_date <= ?
        ORDER BY r.next_due_date, r.created_at, r.id)sql",
                                                                    {today});
    const QString runTimestamp = nowTimestamp();

    int inserted = 0;
    std::exception_ptr failure;
    for (const DueTemplate& recurring : due) {
        if (!parseDateText(recurring.nextDueDate.left(10)).isValid() || !isFrequency(recurring.frequency))
            continue;
        try {
            // A savepoint per template: a failing template is undone alone, those before it stay.
            Transaction unit(connection);
            const int occurrences = generateFor(connection, recurring, today, runTimestamp);
            if (occurrences < 0)
                continue; // the guard rolls the template's rows back
            unit.commit();
            inserted += occurrences;
        } catch (...) {
            failure = std::current_exception();
            break;
        }
    }
    // What was generated before a failure is committed first, then the failure is passed on. When SQLite itself
    // ended the transaction (a full disk), there is nothing left to commit.
    if (connection.inTransaction())
        run.commit();
    if (failure)
        std::rethrow_exception(failure);
    return inserted;
}

} // namespace zelvo
