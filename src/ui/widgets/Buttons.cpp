/*
 * Styles buttons through dynamic properties ("variant", "size", "button") that the style sheet
 * matches. Each property change is followed by re-polishing so it takes effect. makeButton,
 * makeIconButton and makeBackLink each create a push button and route it through styleButton; the
 * latter two also set an icon from Icons.
 */
#include "Buttons.h"

#include "Icons.h"

#include <QStyle>

namespace zelvo {

namespace {

QString variantName(ButtonVariant variant)
{
    switch (variant) {
    case ButtonVariant::Primary:
        return QStringLiteral("primary");
    case ButtonVariant::Secondary:
        return QStringLiteral("secondary");
    case ButtonVariant::Outline:
        return QStringLiteral("outline");
    case ButtonVariant::Ghost:
        return QStringLiteral("ghost");
    case ButtonVariant::Destructive:
        return QStringLiteral("destructive");
    case ButtonVariant::Link:
        return QStringLiteral("link");
    }
    // Reached only by a value outside the enum; the empty name then matches no variant rule.
    return {};
}

} // namespace

void styleButton(QAbstractButton* button, ButtonVariant variant, ButtonSize size)
{
    button->setProperty("variant", variantName(variant));
    // Default size sets an empty string, so no size rule applies.
    button->setProperty("size", size == ButtonSize::Small  ? QStringLiteral("sm")
                                : size == ButtonSize::Icon ? QStringLiteral("icon")
                                                           : QString());
    // Tool buttons are also marked as "button", letting the style sheet treat them like push
    // buttons.
    if (qobject_cast<QToolButton*>(button))
        button->setProperty("button", true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setCursor(Qt::PointingHandCursor);
    // Qt style sheets do not re-evaluate property selectors on their own, so unpolish then polish
    // makes the new properties apply now.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

QPushButton* makeButton(const QString& text, ButtonVariant variant, QWidget* parent, ButtonSize size)
{
    auto* button = new QPushButton(text, parent);
    // Without this, a push button in a dialog becomes the default button while focused and Enter
    // would press it.
    button->setAutoDefault(false);
    styleButton(button, variant, size);
    return button;
}

QPushButton* makeIconButton(const QString& iconName, const QString& label, ButtonVariant variant, QWidget* parent,
                            IconRole role)
{
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    button->setIcon(Icons::icon(iconName, role));
    // Icon-only buttons always use a 16×16 icon, whatever the icon source's size.
    button->setIconSize(QSize(16, 16));
    button->setToolTip(label);
    button->setAccessibleName(label);
    styleButton(button, variant, ButtonSize::Icon);
    return button;
}

QPushButton* makeBackLink(const QString& text, QWidget* parent)
{
    auto* back = makeButton(text, ButtonVariant::Ghost, parent, ButtonSize::Small);
    back->setObjectName(QStringLiteral("backLink"));
    back->setIcon(Icons::icon(IconName::ArrowLeft, IconRole::Muted));
    return back;
}

} // namespace zelvo
