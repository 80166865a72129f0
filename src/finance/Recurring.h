#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A bill or income that repeats. The catch-up turns each occurrence that has fallen due into a transaction and
// moves next_due_date on. A template holds no currency: each occurrence takes its account's currency at the time.
struct RecurringTemplate {
    static constexpr const char* table = "recurring_templates";
    static constexpr const char* noun = "recurring transaction";

    QString id;
    QString companyId;
    QString accountId;
    QString type;
    QString categoryId;
    QString transferAccountId;
    double amount = 0;
    std::optional<double> toAmount;
    QString payee;
    QString frequency;
    QString nextDueDate; // yyyy-MM-dd: the next occurrence not generated yet
    qint64 isActive = 1; // 1 or 0
    QString productId;
    QString campaignId;
    QString createdAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &RecurringTemplate::id),
                          column("company_id", &RecurringTemplate::companyId),
                          column("account_id", &RecurringTemplate::accountId),
                          column("type", &RecurringTemplate::type),
                          column("category_id", &RecurringTemplate::categoryId),
                          column("transfer_account_id", &RecurringTemplate::transferAccountId),
                          column("amount", &RecurringTemplate::amount),
                          column("to_amount", &RecurringTemplate::toAmount),
                          column("payee", &RecurringTemplate::payee),
                          column("frequency", &RecurringTemplate::frequency),
                          column("next_due_date", &RecurringTemplate::nextDueDate),
                          column("is_active", &RecurringTemplate::isActive),
                          column("product_id", &RecurringTemplate::productId),
                          column("campaign_id", &RecurringTemplate::campaignId),
                          column("created_at", &RecurringTemplate::createdAt)};
    }
};

// A template with the names of its account and category (null without a category).
struct RecurringTemplateRow : RecurringTemplate {
    QString accountName;
    QString categoryName;

    static constexpr auto columns()
    {
        return std::tuple_cat(RecurringTemplate::columns(),
                              std::tuple{column("account_name", &RecurringTemplateRow::accountName),
                                         column("category_name", &RecurringTemplateRow::categoryName)});
    }
};

// The frequencies in the order the form offers them; the UI shows the labels translated under frequencyContext.
struct Frequency {
    QString key;   // "weekly", "biweekly", "monthly", "yearly"
    QString label; // "Weekly", "Every 2 weeks", "Monthly", "Yearly"
};
const QList<Frequency>& frequencies();
inline constexpr char frequencyContext[] = "Frequencies";
QString frequencyLabel(const QString& key); // the key itself when unknown
bool isFrequency(const QString& key);

// The company's templates by next due date.
QList<RecurringTemplateRow> list_recurring_templates(Connection& connection, const QString& companyId);
// Inserts every column with a new id and created_at now; is_active is stored as 1 when set (the default), else
// 0. Refuses (ArgumentError) an unknown frequency or type, an amount that is negative or beyond the amount limits
// (AmountLimits.h) and a due date that is no calendar day: the catch-up could not generate from them.
// The stored template itself; none for an unknown id.
std::optional<RecurringTemplate> get_recurring_template(Connection& connection, const QString& id);
RecurringTemplate create_recurring_template(Connection& connection, const RecurringTemplate& input);
// Writes only the named columns (no timestamp); an empty change set writes nothing. The same checks as create
// apply to the columns it names.
void update_recurring_template(Connection& connection, const QString& id, const ChangeSet<RecurringTemplate>& changes);
// Pausing and resuming: update_recurring_template with is_active alone.
void set_recurring_template_active(Connection& connection, const QString& id, bool active);
// The transactions it generated stay, still naming it.
void delete_recurring_template(Connection& connection, const QString& id);

// The next occurrence after a yyyy-MM-dd date: 7 or 14 days later, the same day next month (its last day when
// that month is shorter), or the same day next year (28 February for 29 February). Throws ArgumentError for a
// date that is no calendar day, an unknown frequency, and when the next occurrence would fall after 9999-12-31.
QString advance_due_date(const QString& date, const QString& frequency);

// The most occurrences one template generates in one run; the rest follow at the next run.
inline constexpr int maxOccurrencesPerRun = 60;

// The catch-up: every active template whose next due date is on or before today (installed clock) generates its
// due occurrences, at most 60 each, as transactions stamped with one run timestamp, in its account's current
// currency; then its next due date moves past them. The run is one write transaction taken before the templates are
// read, so two runs at once (two windows, zelvo-cli) never generate an occurrence twice; each template's due date
// moves only from the value read (a compare-and-set), and a template whose date moved is left to the run that
// moved it. Each template's occurrences and its new due date are one unit (a savepoint): a failing statement undoes
// that template alone, the templates finished before it are committed, and then the failure is thrown. A template
// whose due date or frequency cannot be read is skipped. Returns the number of transactions inserted.
int generate_due_transactions(Connection& connection);

} // namespace zelvo
