#pragma once

// The accessibility check every screen's test runs: each control a user can reach on the screen (buttons, text
// boxes, drop-downs, check boxes, lists and tables) must give assistive technologies a name. A screen reader
// otherwise says "button" or "combo box, All products" and the user cannot tell what the control is for.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>
#include <QtTest>

namespace zelvo::test {

namespace detail {

inline QString describeWidget(const QWidget* widget)
{
    QString path;
    for (const QObject* at = widget; at; at = at->parent()) {
        const QString part =
            at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName();
        path = path.isEmpty() ? part : part + u'/' + path;
    }
    return path;
}

inline bool hasBuddyLabel(const QWidget* widget, const QList<QLabel*>& labels)
{
    return std::any_of(labels.begin(), labels.end(), [widget](const QLabel* label) {
        return label->buddy() == widget && !label->text().trimmed().isEmpty();
    });
}

// The part of another control that the control itself names (a drop-down's text box, a spin box's text).
inline bool isInnerPart(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return parent && (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent));
}

// An icon inside a text box that only decorates it (a magnifier): no tooltip, no text, nothing to press.
inline bool isDecorativeIcon(const QWidget* widget)
{
    const auto* button = qobject_cast<const QToolButton*>(widget);
    if (!button || !qobject_cast<const QLineEdit*>(widget->parentWidget()))
        return false;
    const QAction* action = button->defaultAction();
    return !action || (action->toolTip().isEmpty() && action->text().isEmpty()) ||
           action->objectName() == QLatin1String("_q_qlineeditclearaction");
}

} // namespace detail

// The shown controls under `root` (and `root` itself) that have no accessible name, described by their path of
// object names.
inline QStringList unnamedControls(QWidget* root)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    // Labels name their buddies; they may sit anywhere in the window.
    const QList<QLabel*> labels = root->window()->findChildren<QLabel*>();
    QStringList unnamed;
    for (QWidget* widget : std::as_const(widgets)) {
        // A table's header is named by its sections.
        if (!widget->isVisible() || detail::isInnerPart(widget) || qobject_cast<QHeaderView*>(widget))
            continue;
        bool named = true;
        if (qobject_cast<QAbstractButton*>(widget)) {
            if (detail::isDecorativeIcon(widget))
                continue;
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(widget);
            named = access && !access->text(QAccessible::Name).trimmed().isEmpty();
        } else if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                   qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
                   qobject_cast<QTextEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget)) {
            // A drop-down's current entry is no name: it needs its own, or a label.
            named = !widget->accessibleName().trimmed().isEmpty() || detail::hasBuddyLabel(widget, labels);
        } else {
            continue;
        }
        if (!named)
            unnamed.append(detail::describeWidget(widget));
    }
    return unnamed;
}

} // namespace zelvo::test

// Fails the test when a shown control under `root` has no accessible name, listing them.
#define ZELVO_VERIFY_ACCESSIBLE_NAMES(root)                                                                            \
    do {                                                                                                               \
        const QStringList unnamed_ = ::zelvo::test::unnamedControls(root);                                             \
        QVERIFY2(unnamed_.isEmpty(), qPrintable(QStringLiteral("controls without an accessible name:\n  ") +           \
                                                unnamed_.join(QStringLiteral("\n  "))));                               \
    } while (false)
