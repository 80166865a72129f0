#pragma once

#include "finance/Accounts.h"
#include "finance/Recurring.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// The rules of the recurring-transaction form (new and edit), apart from drawing it. Labels of the account
// select, the destination options and the category kind are the transaction form's (TransactionRules.h).
struct RecurringDraft {
    QString type = QStringLiteral("expense");
    QString accountId;
    QString transferAccountId;
    QString categoryId;
    QString amount; // as typed
    QString payee;
    QString frequency = QStringLiteral("monthly");
    QString nextDueDate; // yyyy-MM-dd
};

// A new template: expense, the first account of the list (if any), monthly, due today.
RecurringDraft initialRecurringDraft(const QList<AccountRow>& accounts, QDate today);
// Editing: the template's values, its due date cut to its first ten characters.
RecurringDraft recurringDraftFrom(const RecurringTemplate& existing);
void chooseFirstAccountIfNone(RecurringDraft& state, const QList<AccountRow>& accounts);

// "Create recurring template" for a new template, "Save changes" when editing.
QString recurringSubmitLabel(bool editing);
// The submit is enabled while not saving, with an account chosen and an amount typed.
bool canPressRecurringSubmit(const RecurringDraft& state, bool saving);

// What the form shows while the typed amount cannot be used (the submit is ignored then); empty otherwise.
QString recurringDraftProblem(const RecurringDraft& draft);

// The create input of a submit, or none when it is ignored: no account, no amount, an amount that is not a
// non-negative number with at most two decimals within the amount limits, an unknown frequency, no valid due date, or a
// transfer without a destination or to its own account. Active, with no received amount, product or campaign; the
// category only for expense and income, the destination only for a transfer; the payee as typed.
std::optional<RecurringTemplate> recurringTemplateFromDraft(const RecurringDraft& state, const QString& companyId);
// The change set of an edit: exactly account_id, type, category_id, transfer_account_id, amount, to_amount (null),
// payee, frequency and next_due_date; none when the submit is ignored (as above).
std::optional<ChangeSet<RecurringTemplate>> recurringChangesFromDraft(const RecurringDraft& state);

} // namespace zelvo
