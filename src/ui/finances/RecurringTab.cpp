/*
 * Lists a company's recurring templates and turns row actions into writes and dialogs. Two reads,
 * the company and its templates, each call refresh on change and report to the failure view.
 * refresh waits until both have data, since the amount text needs the company's reporting
 * currency, then rebuilds every row. Each row's signals are bound to a copy of its template, and
 * lead to setActive, openEditRecurring or deleteRecurring.
 */
#include "RecurringTab.h"

#include "FinanceTabs.h"
#include "RecurringDialog.h"
#include "RecurringTabRow.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/MessageBoxes.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

RecurringTab::RecurringTab(AppContext& context, const QString& companyId, QWidget* parent)
    : FinanceTabPage(context, companyId, QStringLiteral("recurringTab"), 16, parent)
{
    auto* bar = addToolbar();
    bar->addStretch(1);
    m_new = addNewButton(bar, tr("New recurring"), QStringLiteral("newRecurring"));

    // The list or the empty state: one of them shows, the other is hidden.
    QVBoxLayout* content = nullptr;
    m_content = makeContent(&content);
    m_empty = makeEmptyState(QStringLiteral("repeat"), tr("No recurring transactions yet"),
                             tr("Set up a recurring bill or income and it'll auto-generate each time it's due."),
                             QStringLiteral("recurringEmpty"), m_content);
    m_list = makeRowList(8, true, &m_listLayout, m_content);
    content->addWidget(m_list);
    content->addWidget(m_empty);
    finishPage(m_content);

    connect(m_new, &QPushButton::clicked, this, &RecurringTab::openNewRecurring);

    Database& db = m_context.database();
    m_company = observe(m_context, reads::company(db, companyId));
    m_templates = observe(m_context, reads::recurringTemplates(db, companyId));
    // Both reads drive the same refresh, because rows need the templates and the currency
    // together.
    for (QueryObserver* read : {m_company.get(), m_templates.get()}) {
        connect(read, &QueryObserver::changed, this, &RecurringTab::refresh);
        m_failure->watch(read);
    }
    // Covers reads that already hold data; otherwise refresh returns early and waits for changed.
    refresh();
}

RecurringTab::~RecurringTab() = default;

RecurringDialog* RecurringTab::openNewRecurring()
{
    return openDialog<RecurringDialog>([](RecurringDialog& dialog) { dialog.startNew(); });
}

RecurringDialog* RecurringTab::openEditRecurring(const RecurringTemplateRow& row)
{
    return openDialog<RecurringDialog>([&](RecurringDialog& dialog) { dialog.startEdit(row); });
}

void RecurringTab::deleteRecurring(const RecurringTemplateRow& row)
{
    // A declined confirmation writes nothing.
    if (!MessageBoxes::confirmDelete(this, tr("Delete this recurring template? Past generated transactions are kept.")))
        return;
    const QString id = row.id;
    // The step label pairs the action with the template's payee.
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteRecurringTemplate, id,
                           [id](Connection& c) { delete_recurring_template(c, id); },
                           stepLabel(tr("Delete recurring transaction"), row.payee)),
                       this);
}

void RecurringTab::setActive(const RecurringTemplateRow& row, bool active)
{
    const QString id = row.id;
    // A failed change puts the switch back where the stored template is.
    whenWrittenOrAlert(runWrite(m_context, Write::UpdateRecurringTemplate, id,
                                [id, active](Connection& c) { set_recurring_template_active(c, id, active); }),
                       this, NoAction{}, [this] { refresh(); });
}

void RecurringTab::refresh()
{
    const auto* templates = m_templates.data();
    const auto* company = m_company.data();
    // Until both reads have data, the previous rows stay as they are.
    if (!templates || !company)
        return;
    const QString currency = reportingCurrencyOf(company);
    // Old rows are deleted outright, along with their connections, before the new set is built.
    qDeleteAll(m_rows);
    m_rows.clear();
    for (const RecurringTemplateRow& templateRow : *templates) {
        auto* row = new RecurringTabRow(templateRow, currency, m_list);
        // Each handler captures this refresh's copy of the template; the next refresh replaces the
        // row and its copy together.
        connect(row, &RecurringTabRow::activeToggled, this,
                [this, templateRow](bool active) { setActive(templateRow, active); });
        connect(row, &RecurringTabRow::editRequested, this, [this, templateRow] { openEditRecurring(templateRow); });
        connect(row, &RecurringTabRow::deleteRequested, this, [this, templateRow] { deleteRecurring(templateRow); });
        // Inserting at count() - 1 keeps the list layout's last item below every row.
        m_listLayout->insertWidget(m_listLayout->count() - 1, row);
        m_rows.append(row);
    }
    // Rows are made when the list arrives, so by creation they would come last in the window's Tab order; they
    // follow "New recurring" instead.
    QWidget* previous = m_new;
    for (RecurringTabRow* row : std::as_const(m_rows)) {
        for (QWidget* next : {static_cast<QWidget*>(row->activeSwitch()), static_cast<QWidget*>(row->editButton()),
                              static_cast<QWidget*>(row->deleteButton())}) {
            setTabOrder(previous, next);
            previous = next;
        }
    }
    // Exactly one of list and empty state shows, chosen by whether any template exists.
    showList(m_list, m_empty, templates->isEmpty());
}

QWidget* makeRecurringTab(AppContext& context, Router&, const QString& companyId, QWidget* parent)
{
    return new RecurringTab(context, companyId, parent);
}

} // namespace zelvo
