/*
 * Shows a product's metric snapshot as a grid of checkable tiles, with a trend chart for the
 * selected metric type. The constructor subscribes to the snapshot query, and every change runs
 * showSnapshot. showSnapshot discards the old tiles, builds new ones, lays them out again and
 * selects a type. selectType checks the matching tile and points the chart at that type, but skips
 * the chart when that type is already showing. arrangeTiles places the tiles in two or four
 * columns by width and runs again on every resize.
 */
#include "ProductMetricsTab.h"
#include "finance/Money.h"

#include "ui/context/AppContext.h"
#include "ui/context/MarketingReads.h"
#include "ui/panels/MetricTrendChart.h"
#include "ui/theme/ThemeManager.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zelvo {

MetricSnapshotTile::MetricSnapshotTile(const MetricSnapshotRow& row, QWidget* parent)
    : QAbstractButton(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("metricSnapshotTile"));
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(row.metricTypeName);
    // The accessible name is the type name, then ": ", then the formatted latest value.
    setAccessibleName(row.metricTypeName + QStringLiteral(": ") + format_number(row.latestValue));
}

QString MetricSnapshotTile::previousText() const
{
    // Returns an empty string when there is no previous value; paintEvent then draws no third
    // line.
    return m_row.previousValue ? tr("prev: %1").arg(format_number(*m_row.previousValue)) : QString();
}

QSize MetricSnapshotTile::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Width is 160. Height is 16 plus two line spacings of the widget font plus 28; with a line
    // spacing of 15 that is 16 + 30 + 28 = 74.
    return {160, 16 + metrics.lineSpacing() * 2 + 28};
}

void MetricSnapshotTile::paintEvent(QPaintEvent*)
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    // Checked draws a 2 px pen in the primary colour, focused draws a 2 px ring, and otherwise the
    // border is 1 px.
    painter.setPen(QPen(isChecked() ? palette.primary : (hasFocus() ? palette.ring : palette.border),
                        isChecked() || hasFocus() ? 2 : 1));
    painter.setBrush(isChecked() ? palette.accent : palette.card);
    painter.drawRoundedRect(frame, 9, 9);

    const QRectF inner = frame.adjusted(14, 10, -14, -10);
    QFont small = font();
    small.setPixelSize(12);
    painter.setFont(small);
    painter.setPen(palette.mutedForeground);
    const QFontMetrics smallMetrics(small);
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop,
                     smallMetrics.elidedText(m_row.metricTypeName, Qt::ElideRight, int(inner.width())));
    QFont big = font();
    big.setPixelSize(20);
    big.setWeight(QFont::DemiBold);
    painter.setFont(big);
    painter.setPen(palette.foreground);
    // The value line starts one small-font line spacing plus 2 px below the top of the inner area,
    // just under the type name.
    const double valueTop = inner.top() + smallMetrics.lineSpacing() + 2;
    painter.drawText(QRectF(inner.left(), valueTop, inner.width(), QFontMetrics(big).lineSpacing()),
                     Qt::AlignLeft | Qt::AlignVCenter, format_number(m_row.latestValue));
    const QString previous = previousText();
    if (!previous.isEmpty()) {
        painter.setFont(small);
        painter.setPen(palette.mutedForeground);
        // The "prev" text is aligned to the bottom of the inner area rather than placed after the
        // value line.
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignBottom, previous);
    }
}

ProductMetricsTab::ProductMetricsTab(AppContext& context, const QString& productId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_productId(productId)
{
    setObjectName(QStringLiteral("productMetricsTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(16);
    m_empty = new QLabel(tr("No metrics logged for this product yet. Use Quick Add → Metric entry."), this);
    m_empty->setObjectName(QStringLiteral("noProductMetrics"));
    m_empty->setProperty("role", QStringLiteral("muted"));
    m_empty->setWordWrap(true);
    m_empty->hide();
    column->addWidget(m_empty);
    m_grid = new QGridLayout;
    m_grid->setSpacing(12);
    column->addLayout(m_grid);
    m_group = new QButtonGroup(this);
    // Checking a tile unchecks the others; selectType also sets every tile's checked state
    // explicitly.
    m_group->setExclusive(true);
    m_chart = new MetricTrendChart(context, this);
    m_chart->hide();
    column->addWidget(m_chart);
    column->addStretch(1);

    m_snapshot = observe(m_context, reads::metricSnapshot(m_context.database(), productId));
    connect(m_snapshot.get(), &QueryObserver::changed, this, &ProductMetricsTab::showSnapshot);
    // Called once directly so that a snapshot already available is shown without waiting for a
    // change. If there is no data yet, it does nothing.
    showSnapshot();
}

ProductMetricsTab::~ProductMetricsTab() = default;

void ProductMetricsTab::showSnapshot()
{
    // Old tiles leave the group and are hidden at once. Their deletion is deferred to the event
    // loop with deleteLater.
    for (MetricSnapshotTile* tile : std::as_const(m_tiles)) {
        m_group->removeButton(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    const auto* snapshot = m_snapshot.data();
    // With no data yet, the tiles are cleared but the empty text, the chart and the selection are
    // left as they were.
    if (!snapshot)
        return;
    m_empty->setVisible(snapshot->isEmpty());
    bool keep = false;
    for (const MetricSnapshotRow& row : *snapshot) {
        auto* tile = new MetricSnapshotTile(row, this);
        m_group->addButton(tile);
        connect(tile, &QAbstractButton::clicked, this, [this, id = row.metricTypeId] { selectType(id); });
        m_tiles.append(tile);
        // keep becomes true when the previously selected type is still in the new snapshot.
        keep = keep || row.metricTypeId == m_selected;
    }
    // Resetting m_columns forces arrangeTiles to place the new tiles even when the column count
    // has not changed.
    m_columns = 0;
    arrangeTiles();
    // The first type is chosen as soon as the snapshot is there; a refresh keeps the user's choice.
    if (snapshot->isEmpty()) {
        m_selected.clear();
        m_chart->hide();
    } else {
        // If the old selection still exists, m_selected is equal and the chart is visible, so
        // selectType only re-checks the tiles and does not reload the chart.
        selectType(keep ? m_selected : snapshot->first().metricTypeId);
    }
}

void ProductMetricsTab::selectType(const QString& metricTypeId)
{
    for (MetricSnapshotTile* tile : std::as_const(m_tiles))
        tile->setChecked(tile->row().metricTypeId == metricTypeId);
    if (metricTypeId == m_selected && !m_chart->isHidden())
        return;
    m_selected = metricTypeId;
    QString unit;
    // The unit is taken from the tile whose type matches; it stays empty if there is none.
    for (MetricSnapshotTile* tile : std::as_const(m_tiles)) {
        if (tile->row().metricTypeId == metricTypeId)
            unit = tile->row().unit;
    }
    m_chart->showType(metricTypeId, m_productId, unit);
    m_chart->show();
}

void ProductMetricsTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeTiles();
}

void ProductMetricsTab::arrangeTiles()
{
    // A width from 1 to 699 gives 2 columns; a width of 0 or of 700 and above gives 4. At 650 px
    // the fifth tile (index 4) goes to row 2, column 0.
    const int columns = width() > 0 && width() < 700 ? 2 : 4;
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (MetricSnapshotTile* tile : std::as_const(m_tiles))
        m_grid->removeWidget(tile);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles[i], i / columns, i % columns);
    // All four column stretches are rewritten, so the columns left unused after a switch from 4 to
    // 2 take no space.
    for (int c = 0; c < 4; ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

} // namespace zelvo
