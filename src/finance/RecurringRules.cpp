/*
 * Turns the recurring-transaction form's draft into storage input and back again.
 * initialRecurringDraft and recurringDraftFrom fill a RecurringDraft for a new or an edited
 * template, and the screen then gates its submit with canPressRecurringSubmit and
 * recurringDraftProblem. On submit, recurringTemplateFromDraft (create) and
 * recurringChangesFromDraft (edit) both go through draftFields. The two paths therefore accept and
 * reject the same drafts and take their values from the same checked fields.
 */
#include "RecurringRules.h"

#include "finance/FieldRules.h"
#include "finance/Transactions.h"
#include "storage/RecordValues.h"

#include <QCoreApplication>
#include <QLocale>

namespace zelvo {

namespace {

// The nine fields both a create and an edit write; none when the submit is ignored.
std::optional<RecurringTemplate> draftFields(const RecurringDraft& state)
{
    // The checks run in order and any failure returns no template, which both callers pass on as
    // an ignored submit.
    const bool transfer = state.type == transactionTypeTransfer;
    if (state.accountId.isEmpty() || state.amount.isEmpty())
        return std::nullopt;
    // A destination equal to the source account is refused in the same way as a missing one.
    if (transfer && (state.transferAccountId.isEmpty() || state.transferAccountId == state.accountId))
        return std::nullopt;
    // When parseFormAmount cannot use the typed text it yields nothing, and that also ends the
    // draft here.
    const std::optional<double> amount = parseFormAmount(state.amount);
    if (!amount || !isFrequency(state.frequency) || !parseDateText(state.nextDueDate).isValid())
        return std::nullopt;

    RecurringTemplate fields;
    fields.accountId = state.accountId;
    fields.type = state.type;
    // A transfer carries no category, even if one was picked before the type was switched; for the
    // other types an empty pick goes through nullWhenEmpty.
    fields.categoryId = transfer ? QString() : nullWhenEmpty(state.categoryId);
    // A destination is stored only for a transfer, so one left in the draft from an earlier type
    // switch is dropped.
    fields.transferAccountId = transfer ? state.transferAccountId : QString();
    fields.amount = *amount;
    fields.payee = typedText(state.payee);
    fields.frequency = state.frequency;
    fields.nextDueDate = state.nextDueDate;
    return fields;
}

} // namespace

RecurringDraft initialRecurringDraft(const QList<AccountRow>& accounts, QDate today)
{
    RecurringDraft state;
    // By default the template is due today, in the text form that dateText produces.
    state.nextDueDate = dateText(today);
    chooseFirstAccountIfNone(state, accounts);
    return state;
}

RecurringDraft recurringDraftFrom(const RecurringTemplate& existing)
{
    RecurringDraft state;
    state.type = existing.type;
    state.accountId = existing.accountId;
    state.transferAccountId = existing.transferAccountId;
    state.categoryId = existing.categoryId;
    // The shortest round-trip form makes 12.5 show as "12.5" rather than "12.500000", and parsing
    // it again gives back the stored double.
    state.amount = QString::number(existing.amount, 'g', QLocale::FloatingPointShortest);
    state.payee = existing.payee;
    state.frequency = existing.frequency;
    // Only the first ten characters are kept, so a stored due date with a time after the
    // yyyy-MM-dd part still passes parseDateText on submit.
    state.nextDueDate = existing.nextDueDate.left(10);
    return state;
}

void chooseFirstAccountIfNone(RecurringDraft& state, const QList<AccountRow>& accounts)
{
    // An existing choice is left alone, so calling this again when the account list reloads does
    // not override the user's pick; with an empty list nothing is chosen.
    if (state.accountId.isEmpty() && !accounts.isEmpty())
        state.accountId = accounts.first().id;
}

QString recurringSubmitLabel(bool editing)
{
    return editing ? QCoreApplication::translate("RecurringForm", "Save changes")
                   : QCoreApplication::translate("RecurringForm", "Create recurring template");
}

bool canPressRecurringSubmit(const RecurringDraft& state, bool saving)
{
    // This checks presence only: a typed but unusable amount still enables the button, and
    // draftFields rejects it later while recurringDraftProblem says why.
    return !saving && !state.accountId.isEmpty() && !state.amount.isEmpty();
}

QString recurringDraftProblem(const RecurringDraft& draft) { return formAmountProblem(draft.amount, u"Amount"); }

std::optional<RecurringTemplate> recurringTemplateFromDraft(const RecurringDraft& state, const QString& companyId)
{
    std::optional<RecurringTemplate> input = draftFields(state);
    if (input) {
        input->companyId = companyId;
        // A template created from the form always starts active.
        input->isActive = 1;
    }
    return input;
}

std::optional<ChangeSet<RecurringTemplate>> recurringChangesFromDraft(const RecurringDraft& state)
{
    const std::optional<RecurringTemplate> fields = draftFields(state);
    if (!fields)
        return std::nullopt;
    using R = RecurringTemplate;
    ChangeSet<R> changes;
    changes.set(&R::accountId, fields->accountId)
        .set(&R::type, fields->type)
        .set(&R::categoryId, fields->categoryId)
        .set(&R::transferAccountId, fields->transferAccountId)
        .set(&R::amount, fields->amount)
        .set(&R::toAmount, std::nullopt)
        .set(&R::payee, fields->payee)
        .set(&R::frequency, fields->frequency)
        .set(&R::nextDueDate, fields->nextDueDate);
    return changes;
}

} // namespace zelvo
