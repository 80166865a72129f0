/*
 * Builds one editable task line for the template editor: title, day offset, priority, and three
 * buttons. The row does not move or remove itself. Its buttons only emit signals, and the editor
 * reorders or deletes the row and tells it through setMovable which moves are allowed. line()
 * reads the widgets into a TemplateTaskInput when the editor builds its draft.
 */
#include "TemplateLineRow.h"

#include "records/ValueSets.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ValueLabels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace zelvo {

TemplateLineRow::TemplateLineRow(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("templateLine"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("lineTitle"));
    m_title->setPlaceholderText(tr("Task title"));
    m_title->setAccessibleName(tr("Task title"));
    // The stretch factor of 1 gives the title all the spare width; the other controls keep their
    // natural or fixed size.
    row->addWidget(m_title, 1);

    m_offset = new QLineEdit(this);
    m_offset->setObjectName(QStringLiteral("lineOffset"));
    m_offset->setPlaceholderText(QStringLiteral("0"));
    m_offset->setToolTip(tr("Offset days"));
    m_offset->setAccessibleName(tr("Offset days"));
    // Whole days, before (negative) or after the start: ten years either way is more than any checklist needs.
    m_offset->setValidator(new QIntValidator(-3650, 3650, m_offset));
    m_offset->setFixedWidth(72);
    row->addWidget(m_offset);

    m_priority = new QComboBox(this);
    m_priority->setObjectName(QStringLiteral("linePriority"));
    m_priority->setAccessibleName(tr("Priority"));
    for (const ValueOption& option : taskPriorityOptions)
        m_priority->addItem(shownLabel(option), QString::fromLatin1(option.key));
    // A new line starts on the default priority, found by its key.
    m_priority->setCurrentIndex(m_priority->findData(defaultTaskPriority));
    row->addWidget(m_priority);

    m_up = makeIconButton(IconName::ChevronUp, tr("Move up"), ButtonVariant::Ghost, this);
    m_up->setObjectName(QStringLiteral("lineUp"));
    m_down = makeIconButton(IconName::ChevronDown, tr("Move down"), ButtonVariant::Ghost, this);
    m_down->setObjectName(QStringLiteral("lineDown"));
    m_remove = makeIconButton(IconName::Trash, tr("Remove task"), ButtonVariant::Ghost, this, IconRole::Destructive);
    m_remove->setObjectName(QStringLiteral("lineRemove"));
    row->addWidget(m_up);
    row->addWidget(m_down);
    row->addWidget(m_remove);

    // The clicks are passed on as the row's own signals; the editor connects to these.
    connect(m_up, &QPushButton::clicked, this, &TemplateLineRow::moveUpRequested);
    connect(m_down, &QPushButton::clicked, this, &TemplateLineRow::moveDownRequested);
    connect(m_remove, &QPushButton::clicked, this, &TemplateLineRow::removeRequested);
}

TemplateTaskInput TemplateLineRow::line() const
{
    TemplateTaskInput input;
    input.title = m_title->text();
    input.offsetDays = m_offset->text().trimmed().toLongLong(); // empty or "-" counts as 0
    // The stored key of the selected priority.
    input.priority = m_priority->currentData().toString();
    return input;
}

// Called by the editor after each relayout; a disabled button cannot be clicked or reached by Tab.
void TemplateLineRow::setMovable(bool up, bool down)
{
    m_up->setEnabled(up);
    m_down->setEnabled(down);
}

} // namespace zelvo
