#pragma once

// Geometry checks for widget tests in the real style: whether controls lie inside a viewport, whether a
// drop-down's popup shows every entry, and whether what is on screen matches a fresh render.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <QWindow>

namespace zelvo::test {

// The rectangle of `widget` in the coordinates of `ancestor`.
inline QRect rectIn(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

// The names of the visible controls under `root` that a user can reach (by Tab or click) and that stick out of
// `viewport` sideways. Controls below the fold are fine: the viewport scrolls up and down.
inline QStringList controlsOutsideSideways(const QWidget* root, const QWidget* viewport)
{
    QStringList outside;
    for (const QWidget* child : root->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(root->window()) || !(child->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect rect = rectIn(child, viewport);
        if (rect.left() < 0 || rect.right() >= viewport->width())
            outside.append(QStringLiteral("%1 (%2) at %3..%4 of %5")
                               .arg(child->objectName(), QString::fromLatin1(child->metaObject()->className()))
                               .arg(rect.left())
                               .arg(rect.right())
                               .arg(viewport->width()));
    }
    return outside;
}

// Opens the popup of `combo` and tells whether every entry lies wholly inside it, with nothing to scroll.
inline bool popupShowsEveryItem(QComboBox* combo, QString* why = nullptr)
{
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    QApplication::processEvents();
    bool all = view->isVisible() && view->verticalScrollBar()->maximum() == 0;
    if (!all && why)
        *why = QStringLiteral("scroll range %1").arg(view->verticalScrollBar()->maximum());
    for (int row = 0; all && row < combo->count(); ++row) {
        const QRect item = view->visualRect(combo->model()->index(row, combo->modelColumn()));
        // The rows must all be in view from top to bottom (a row cut at the bottom is what hides the last entry).
        const QRect viewport = view->viewport()->rect();
        if (item.top() < viewport.top() || item.bottom() > viewport.bottom()) {
            all = false;
            if (why)
                *why = QStringLiteral("item %1 at %2,%3 %4x%5 in a viewport of %6x%7")
                           .arg(row)
                           .arg(item.left())
                           .arg(item.top())
                           .arg(item.width())
                           .arg(item.height())
                           .arg(view->viewport()->width())
                           .arg(view->viewport()->height());
        }
    }
    combo->hidePopup();
    return all;
}

// What the window shows now (its backing store), and what a fresh render of it gives; comparing the two finds
// paint left behind by something that has gone.
inline QImage shownImage(QWidget* window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

inline QImage freshImage(QWidget* window) { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The number of pixels that differ between two images of the same size (-1 when the sizes differ).
inline int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* left = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* right = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += left[x] != right[x] ? 1 : 0;
    }
    return count;
}

} // namespace zelvo::test
