#include "ReportPrinter.h"

#include "storage/Logging.h"

#include <QPainter>
#include <QPrinter>
#include <QWidget>

namespace zelvo {

bool printReport(QWidget* area, QPrinter& printer)
{
    constexpr int padding = 24;
    QPainter painter;
    if (!painter.begin(&printer)) {
        qCWarning(lcUi) << "the printer could not be started for the report";
        return false;
    }
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // The area's logical width plus padding fills the page's width.
    const qreal scale = page.width() / qreal(area->width() + 2 * padding);
    const qreal pageHeight = page.height() / scale; // in the area's logical pixels
    const int contentHeight = area->height();
    qreal top = 0;
    bool first = true;
    while (top < contentHeight) {
        if (!first)
            printer.newPage();
        first = false;
        painter.save();
        painter.scale(scale, scale);
        const qreal usable = pageHeight - 2 * padding;
        painter.translate(padding, padding);
        const QRect slice(0, int(top), area->width(), int(std::min<qreal>(usable, contentHeight - top)) + 1);
        area->render(&painter, QPoint(0, 0), QRegion(slice), QWidget::DrawChildren);
        painter.restore();
        top += usable;
    }
    painter.end();
    return true;
}

} // namespace zelvo
