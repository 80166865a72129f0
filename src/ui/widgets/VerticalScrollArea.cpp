#include "VerticalScrollArea.h"

#include <QScrollBar>

namespace zelvo {

VerticalScrollArea::VerticalScrollArea(QWidget* parent)
    : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    viewport()->setObjectName(QStringLiteral("verticalScrollViewport"));
    // ensureWidgetVisible and wheel tilts move this bar even while it is hidden; the page never needs it.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != 0)
            horizontalScrollBar()->setValue(0);
    });
}

void VerticalScrollArea::setPage(QWidget* page)
{
    // An explicit minimum width keeps the scroll area from widening the page to its layout's minimum: the page
    // is always as wide as the viewport.
    page->setMinimumWidth(1);
    page->setAutoFillBackground(false);
    setWidget(page);
}

} // namespace zelvo
