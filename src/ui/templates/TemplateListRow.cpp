/*
 * Builds one template row on the templates card, with its name, summary and a delete button that
 * emits deleteRequested with the template's id. The button is faded to zero opacity instead of
 * hidden, so it keeps its place in the layout and can still take Tab focus. Hover enter and leave,
 * and focus changes seen through an event filter on the button, all end in updateDeleteShown,
 * which shows the button while either condition holds.
 */
#include "TemplateListRow.h"

#include "TemplatesCard.h"
#include "ui/widgets/Buttons.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

TemplateListRow::TemplateListRow(const TemplateRow& row, QWidget* parent)
    : QFrame(parent)
    , m_id(row.id)
{
    setObjectName(QStringLiteral("templateRow"));
    setProperty("role", QStringLiteral("listRow"));
    // Without this attribute the frame would not get the enter and leave events that drive
    // m_hovered.
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->setSpacing(8);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    auto* name = new QLabel(row.name, this);
    name->setObjectName(QStringLiteral("templateName"));
    QFont bold = name->font();
    bold.setWeight(QFont::Medium);
    name->setFont(bold);
    auto* summary = new QLabel(templateSummary(row), this);
    summary->setObjectName(QStringLiteral("templateSummary"));
    summary->setProperty("role", QStringLiteral("muted"));
    summary->setWordWrap(true);
    text->addWidget(name);
    text->addWidget(summary);
    // The text column takes the spare width, which keeps the delete button at the right edge.
    layout->addLayout(text, 1);

    m_delete =
        makeIconButton(IconName::Trash, tr("Delete template"), ButtonVariant::Ghost, this, IconRole::Destructive);
    m_delete->setObjectName(QStringLiteral("deleteTemplate"));
    m_delete->setAccessibleName(tr("Delete template %1").arg(row.name));
    // The row watches the button's focus changes, since the button's own focus events do not reach
    // the row.
    m_delete->installEventFilter(this);
    m_fade = new QGraphicsOpacityEffect(m_delete);
    m_delete->setGraphicsEffect(m_fade);
    layout->addWidget(m_delete, 0, Qt::AlignVCenter);
    // Only the id is sent; the row itself does not delete anything.
    connect(m_delete, &QPushButton::clicked, this, [this] { Q_EMIT deleteRequested(m_id); });
    updateDeleteShown();
}

// The opacity is only ever 0 or 1, so the 0.5 cut-off just tells the two apart.
bool TemplateListRow::isDeleteShown() const { return m_fade->opacity() > 0.5; }

void TemplateListRow::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    updateDeleteShown();
    QFrame::enterEvent(event);
}

void TemplateListRow::leaveEvent(QEvent* event)
{
    m_hovered = false;
    updateDeleteShown();
    QFrame::leaveEvent(event);
}

bool TemplateListRow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_delete && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        QMetaObject::invokeMethod(this, &TemplateListRow::updateDeleteShown, Qt::QueuedConnection);
    return QFrame::eventFilter(watched, event);
}

// Shown at full opacity when the pointer is over the row or the button has focus, and at 0
// otherwise.
void TemplateListRow::updateDeleteShown() { m_fade->setOpacity(m_hovered || m_delete->hasFocus() ? 1.0 : 0.0); }

} // namespace zelvo
