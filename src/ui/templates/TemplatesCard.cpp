/*
 * Shows the saved templates as a list of rows that is rebuilt from a live query. Each time the
 * query reports a change, rebuild() throws away the old rows and makes one TemplateListRow per
 * template, or shows the empty text when there are none. Row delete buttons lead to
 * deleteTemplate, which starts the delete write. The card does not remove the row itself; the list
 * is expected to refresh through the query. "New template" opens a fresh editor dialog each time.
 */
#include "TemplatesCard.h"

#include "ApplyTemplateDialog.h"
#include "TemplateEditorDialog.h"
#include "TemplateListRow.h"
#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

QString templateSummary(const TemplateRow& row)
{
    // For example, 3 tasks and the description "Launch" give "3 tasks · Launch"; with no
    // description, only "3 tasks".
    QString text = taskCountText(row.taskCount);
    if (!row.description.isEmpty())
        text += QStringLiteral(" · ") + row.description;
    return text;
}

TemplatesCard::TemplatesCard(AppContext& context, QWidget* parent)
    : Card(tr("Templates"), {}, IconRole::Muted, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("templatesCard"));
    m_new = makeButton(tr("New template"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_new->setObjectName(QStringLiteral("newTemplate"));
    m_new->setIcon(Icons::icon(IconName::Plus));
    addHeadAction(m_new);
    connect(m_new, &QPushButton::clicked, this, [this] { openEditor(); });

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_empty = new QLabel(tr("No templates yet. Create a reusable checklist — like a book launch or software release — "
                            "to apply to any campaign."),
                         content);
    m_empty->setObjectName(QStringLiteral("noTemplates"));
    m_empty->setProperty("role", QStringLiteral("muted"));
    m_empty->setWordWrap(true);
    m_empty->hide();
    column->addWidget(m_empty);
    m_rows = new QWidget(content);
    m_rowColumn = new QVBoxLayout(m_rows);
    m_rowColumn->setContentsMargins(0, 0, 0, 0);
    m_rowColumn->setSpacing(4);
    column->addWidget(m_rows);
    // The content widget goes to the failure view, and that view is what gets added to the card
    // body.
    m_failure = new ReadFailureView(content, this);
    body()->addWidget(m_failure);

    m_templates = observe(m_context, reads::templates(m_context.database()));
    connect(m_templates.get(), &QueryObserver::changed, this, &TemplatesCard::rebuild);
    m_failure->watch(m_templates.get());
    // Builds the list right away, for data the query may already hold.
    rebuild();
}

TemplatesCard::~TemplatesCard() = default;

QList<QWidget*> TemplatesCard::templateRows() const
{
    QList<QWidget*> rows;
    for (auto* row : m_rows->findChildren<TemplateListRow*>(Qt::FindDirectChildrenOnly)) {
        // Rows already handed to deleteLater are hidden, so a second rebuild before they are gone
        // skips them.
        if (!row->isHidden())
            rows.append(row);
    }
    return rows;
}

void TemplatesCard::rebuild()
{
    const auto* templates = m_templates.data();
    // Before the first result there is nothing to show, so the current rows stay as they are.
    if (!templates)
        return;
    for (QWidget* row : templateRows()) {
        // A row's own delete button may be the one being clicked: it goes once the click is done.
        row->hide();
        row->deleteLater();
    }
    for (const TemplateRow& row : *templates) {
        // The rows follow the order in which the query returns the templates.
        auto* line = new TemplateListRow(row, m_rows);
        connect(line, &TemplateListRow::deleteRequested, this, &TemplatesCard::deleteTemplate);
        m_rowColumn->addWidget(line);
    }
    // Only one of the two is visible at a time: the empty text for zero templates, the row list
    // otherwise.
    m_empty->setVisible(templates->isEmpty());
    m_rows->setVisible(!templates->isEmpty());
}

TemplateEditorDialog* TemplatesCard::openEditor()
{
    auto* dialog = new TemplateEditorDialog(m_context, this);
    // The dialog deletes itself when closed, so each opening starts with an empty draft.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once; the returned pointer gives the caller access to the dialog while it
    // is showing.
    dialog->open();
    return dialog;
}

void TemplatesCard::deleteTemplate(const QString& id)
{
    // At once, without asking: tasks made from the template stay.
    whenWrittenOrAlert(runWrite(m_context, Write::DeleteTemplate, id, [id](Connection& c) { delete_template(c, id); }),
                       this);
}

} // namespace zelvo
