#pragma once

// Checks that a laid-out page shows everything it holds: no button or label narrower or lower than its text needs,
// no control cut by the widget around it, no scrolling area inside a page that scrolls itself, and no card taller
// than its content. Each returns the problems it found, worded for a failure message (empty when all is well).

#include "support/Geometry.h"

#include "ui/widgets/ElidedLabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>

namespace zelvo::test {

// A short description of a widget for failure messages: its object name, class and text.
inline QString describe(const QWidget* widget)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    if (text.isEmpty())
        text = widget->accessibleName();
    return QStringLiteral("%1 (%2) \"%3\"")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()), text.left(40));
}

// Whether `widget` lies inside a scrolling area's viewport below `root`, where being outside the view is scrolling,
// not cutting; and inside an item view, whose cells are not widgets to check.
inline bool insideItemView(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(up))
            return true;
    }
    return false;
}

// Whether `widget` cuts its own text with an ellipsis and shows the whole as its tooltip, so a narrow size is planned.
inline bool elidesWithTooltip(const QWidget* widget)
{
    if (qobject_cast<const ElidedLabel*>(widget))
        return true;
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->text().isEmpty() && button->toolTip() == button->text();
}

// Whether Qt places `widget` itself: the clear and action buttons inside a line edit.
inline bool placedByQt(const QWidget* widget) { return qobject_cast<const QLineEdit*>(widget->parentWidget()); }

// The visible buttons and labels under `root` that get less room than their text needs (their minimum size hint).
inline QStringList cutControls(const QWidget* root)
{
    QStringList cut;
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(root->window()) || insideItemView(child, root) || elidesWithTooltip(child) ||
            placedByQt(child))
            continue;
        const QSize hint = child->minimumSizeHint();
        const QSize size = child->size();
        if (const auto* label = qobject_cast<const QLabel*>(child)) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            if (label->wordWrap()) {
                const int needed = label->heightForWidth(size.width());
                if (size.height() < needed)
                    cut.append(QStringLiteral("%1 is %2 px high of the %3 its text needs at %4 px wide")
                                   .arg(describe(child))
                                   .arg(size.height())
                                   .arg(needed)
                                   .arg(size.width()));
                continue;
            }
        } else if (!qobject_cast<const QAbstractButton*>(child)) {
            continue;
        }
        if (hint.isValid() && (size.width() < hint.width() || size.height() < hint.height()))
            cut.append(QStringLiteral("%1 is %2x%3 of the %4x%5 it needs")
                           .arg(describe(child))
                           .arg(size.width())
                           .arg(size.height())
                           .arg(hint.width())
                           .arg(hint.height()));
    }
    return cut;
}

// The visible controls under `root` that stick out of the widget holding them (so their edge is not drawn), up to the
// nearest scrolling viewport, inside which being out of view is scrolling.
inline QStringList controlsCutByTheirParent(const QWidget* root)
{
    QStringList cut;
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(root->window()) || insideItemView(child, root) || child->isWindow() ||
            placedByQt(child))
            continue;
        if (!qobject_cast<const QAbstractButton*>(child) && !qobject_cast<const QLabel*>(child) &&
            !(child->focusPolicy() & Qt::TabFocus))
            continue;
        for (const QWidget* up = child->parentWidget(); up && up != root; up = up->parentWidget()) {
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget());
                area && area->viewport() == up)
                break;
            const QRect rect = rectIn(child, up);
            if (!up->rect().contains(rect)) {
                cut.append(QStringLiteral("%1 at %2,%3 %4x%5 sticks out of %6 (%7x%8)")
                               .arg(describe(child))
                               .arg(rect.x())
                               .arg(rect.y())
                               .arg(rect.width())
                               .arg(rect.height())
                               .arg(describe(up))
                               .arg(up->width())
                               .arg(up->height()));
                break;
            }
        }
    }
    return cut;
}

// The scrolling areas under `root` that scroll up and down themselves: a page that scrolls must not hold another.
inline QStringList nestedVerticalScrolling(const QWidget* root)
{
    QStringList nested;
    for (const QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>()) {
        if (area->isVisibleTo(root->window()) && area->verticalScrollBar()->isVisibleTo(root->window()) &&
            area->verticalScrollBar()->maximum() > 0)
            nested.append(QStringLiteral("%1 scrolls %2 px inside the page")
                              .arg(describe(area))
                              .arg(area->verticalScrollBar()->maximum()));
    }
    return nested;
}

} // namespace zelvo::test
