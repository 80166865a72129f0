/*
 * Builds the "New template" form and keeps the task lines in m_lines, the one list that sets their
 * shown order. Adding, removing and moving a line each change m_lines and then call relayLines,
 * which re-adds every row to the layout, updates which move buttons are enabled and rebuilds the
 * Tab chain. On submit, draft() reads the current fields into a TemplateInput and the write runs
 * through the app context. m_writing, set for the length of the write, keeps the submit button off
 * so one click cannot create the template twice.
 */
#include "TemplateEditorDialog.h"

#include "TemplateLineRow.h"
#include "storage/RecordValues.h"
#include "ui/context/AppContext.h"
#include "ui/context/Reads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/theme/Density.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/FormFields.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

TemplateEditorDialog::TemplateEditorDialog(AppContext& context, QWidget* parent)
    : FormDialog(tr("New template"), parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("templateEditorDialog"));
    setMinimumWidth(620);
    QVBoxLayout* column = body();
    column->setSpacing(density::metrics().formSpacing);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("templateName"));
    m_name->setPlaceholderText(tr("e.g. Course launch checklist"));
    column->addWidget(labeledField(tr("Name"), m_name, this));

    m_description = new QPlainTextEdit(this);
    m_description->setObjectName(QStringLiteral("templateDescription"));
    m_description->setTabChangesFocus(true);
    // Two text lines plus room for the frame and padding keep the box short.
    m_description->setFixedHeight(m_description->fontMetrics().lineSpacing() * 2 + 18);
    column->addWidget(labeledField(tr("Description"), m_description, this));

    auto* tasks = new QWidget(this);
    auto* tasksColumn = new QVBoxLayout(tasks);
    tasksColumn->setContentsMargins(0, 0, 0, 0);
    tasksColumn->setSpacing(8);
    auto* hint =
        new QLabel(tr("Offset days are relative to the campaign's start date (negative = before launch)."), tasks);
    hint->setObjectName(QStringLiteral("offsetHint"));
    hint->setProperty("role", QStringLiteral("small"));
    hint->setWordWrap(true);
    tasksColumn->addWidget(hint);
    m_lineColumn = new QVBoxLayout;
    m_lineColumn->setSpacing(6);
    tasksColumn->addLayout(m_lineColumn);
    m_addLine = makeButton(tr("Add task"), ButtonVariant::Outline, tasks, ButtonSize::Small);
    m_addLine->setObjectName(QStringLiteral("addTemplateLine"));
    m_addLine->setIcon(Icons::icon(IconName::Plus));
    tasksColumn->addWidget(m_addLine, 0, Qt::AlignLeft);
    auto* tasksLabel = labeledField(tr("Tasks"), tasks, this);
    column->addWidget(tasksLabel);
    connect(m_addLine, &QPushButton::clicked, this,
            [this] { addLine()->titleInput()->setFocus(Qt::OtherFocusReason); });

    addCancelButton();
    addSubmitButton(tr("Create template"));
    connect(this, &FormDialog::submitRequested, this, &TemplateEditorDialog::submit);
    connect(m_name, &QLineEdit::textChanged, this, &TemplateEditorDialog::updateSubmitEnabled);
    // The dialog opens with one empty line, and with submit disabled because the name is still
    // empty.
    addLine();
    updateSubmitEnabled();
}

void TemplateEditorDialog::showEvent(QShowEvent* event)
{
    FormDialog::showEvent(event);
    // Runs after the base show, so the name box has the focus when the dialog appears.
    m_name->setFocus(Qt::OtherFocusReason);
}

TemplateLineRow* TemplateEditorDialog::addLine()
{
    auto* line = new TemplateLineRow(this);
    m_lines.append(line);
    // Each lambda captures its own row, so a signal always acts on the row that sent it, whatever
    // its current position.
    connect(line, &TemplateLineRow::removeRequested, this, [this, line] { removeLine(line); });
    connect(line, &TemplateLineRow::moveUpRequested, this, [this, line] { moveLine(line, -1); });
    connect(line, &TemplateLineRow::moveDownRequested, this, [this, line] { moveLine(line, 1); });
    relayLines();
    return line;
}

void TemplateEditorDialog::removeLine(TemplateLineRow* line)
{
    m_lines.removeOne(line);
    // The click that asked for it is still being handled by the line's own button.
    line->hide();
    // Deferred deletion lets that button's click handler return before the row is destroyed.
    line->deleteLater();
    relayLines();
    // Focus moves to a widget that still exists: the last remaining title, or "Add task" once no
    // line is left.
    if (!m_lines.isEmpty())
        m_lines.last()->titleInput()->setFocus(Qt::OtherFocusReason);
    else
        m_addLine->setFocus(Qt::OtherFocusReason);
}

void TemplateEditorDialog::moveLine(TemplateLineRow* line, int step)
{
    const qsizetype from = m_lines.indexOf(line);
    const qsizetype to = from + step;
    // The end rows are refused here as well as by their disabled buttons, e.g. with 3 lines, index
    // 2 moved down gives 3 and nothing happens.
    if (from < 0 || to < 0 || to >= m_lines.size())
        return;
    m_lines.move(from, to);
    relayLines();
    // Keep the keyboard on the same button, so a line can be moved several steps in a row.
    QPushButton* button = step < 0 ? line->upButton() : line->downButton();
    // A line that has reached the top or bottom has that button disabled, so the focus falls back
    // to its title.
    QWidget* focus = button->isEnabled() ? static_cast<QWidget*>(button) : line->titleInput();
    focus->setFocus(Qt::TabFocusReason);
}

void TemplateEditorDialog::relayLines()
{
    for (TemplateLineRow* line : std::as_const(m_lines))
        m_lineColumn->removeWidget(line);
    QWidget* previous = m_description;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        TemplateLineRow* line = m_lines[i];
        m_lineColumn->addWidget(line);
        // The first line cannot go up and the last cannot go down; a single line gets both buttons
        // disabled.
        line->setMovable(i > 0, i + 1 < m_lines.size());
        // Tab follows the lines in their shown order.
        QWidget::setTabOrder(previous, line->titleInput());
        QWidget::setTabOrder(line->titleInput(), line->offsetInput());
        QWidget::setTabOrder(line->offsetInput(), line->prioritySelect());
        QWidget::setTabOrder(line->prioritySelect(), line->upButton());
        QWidget::setTabOrder(line->upButton(), line->downButton());
        QWidget::setTabOrder(line->downButton(), line->removeButton());
        previous = line->removeButton();
    }
    // The chain ends on "Add task"; with no lines it runs straight from the description to that
    // button.
    QWidget::setTabOrder(previous, m_addLine);
}

void TemplateEditorDialog::updateSubmitEnabled()
{
    // Only the name is checked here, so submit can be enabled while every title is blank; draft()
    // then returns nothing and submit does nothing.
    submitButton()->setEnabled(!m_writing && !m_name->text().trimmed().isEmpty());
}

std::optional<TemplateInput> TemplateEditorDialog::draft() const
{
    TemplateInput input;
    input.name = m_name->text().trimmed();
    input.description = nullWhenEmpty(m_description->toPlainText().trimmed());
    // Lines keep their shown order, and a line whose title is only spaces is dropped.
    for (const TemplateLineRow* line : m_lines) {
        TemplateTaskInput task = line->line();
        if (!task.title.trimmed().isEmpty())
            input.tasks.append(task); // the title as typed
    }
    if (input.name.isEmpty() || input.tasks.isEmpty())
        return std::nullopt;
    return input;
}

void TemplateEditorDialog::submit()
{
    const std::optional<TemplateInput> input = draft();
    // A second submit while a write is still running returns here.
    if (!input || m_writing)
        return;
    m_writing = true;
    updateSubmitEnabled();
    whenWrittenInDialog(
        runWrite(m_context, Write::CreateTemplate,
                 [input = *input](Connection& c) { return create_template(c, input); }),
        this,
        [this] {
            m_writing = false;
            // On success the dialog closes as accepted.
            accept();
        },
        [this] {
            m_writing = false;
            // On failure the dialog stays open with the draft intact and the submit button enabled
            // again.
            updateSubmitEnabled();
        });
}

} // namespace zelvo
