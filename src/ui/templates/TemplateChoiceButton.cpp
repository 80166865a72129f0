/*
 * Builds one choice in the apply-template dialog as a push button that carries its own column of
 * labels: the name in demibold, the description only when it is non-empty, then the task count.
 * The labels let mouse events through, so a click anywhere on the card lands on the button itself.
 * The button's size comes from that label layout rather than from button text.
 */
#include "TemplateChoiceButton.h"

#include "ui/widgets/Buttons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Word-wrapped label that ignores the mouse, so presses fall through to the button underneath.
QLabel* passiveLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setWordWrap(true);
    return label;
}

} // namespace

TemplateChoiceButton::TemplateChoiceButton(const QString& name, const QString& description, const QString& count,
                                           QWidget* parent)
    : QPushButton(parent)
{
    styleButton(this, ButtonVariant::Outline);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
    // Screen readers get the description and count together, e.g. "Launch steps" and "3 tasks"
    // give "Launch steps · 3 tasks"; with no description only "3 tasks".
    setAccessibleDescription(description.isEmpty() ? count : description + QStringLiteral(" · ") + count);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The layout is installed on the button itself, and the sizes reported below are taken from
    // it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(2);
    auto* title = passiveLabel(name, this);
    title->setObjectName(QStringLiteral("templateName"));
    QFont bold = title->font();
    bold.setWeight(QFont::DemiBold);
    title->setFont(bold);
    column->addWidget(title);
    if (!description.isEmpty()) {
        auto* text = passiveLabel(description, this);
        text->setObjectName(QStringLiteral("templateDescription"));
        text->setProperty("role", QStringLiteral("muted"));
        column->addWidget(text);
    }
    auto* tasks = passiveLabel(count, this);
    tasks->setObjectName(QStringLiteral("templateTaskCount"));
    tasks->setProperty("role", QStringLiteral("small"));
    column->addWidget(tasks);
}

// The button has no text of its own, so its size is whatever the label column asks for.
QSize TemplateChoiceButton::sizeHint() const { return layout()->sizeHint(); }

QSize TemplateChoiceButton::minimumSizeHint() const { return layout()->minimumSize(); }

} // namespace zelvo
