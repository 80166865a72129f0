/*
 * Shows a window of metric rows as a six-column table and draws its Value column. setWindow either
 * appends rows, when the new window continues the shown one, or resets the model. Either way it
 * recomputes each row's change from the rows and the values below the window. data serves display,
 * accessibility and tooltip text, plus ChangeRole for the delegate. The delegate paints the value,
 * then a trend icon and the absolute change, and sizeHint measures that same layout.
 */
#include "MetricTableModel.h"

#include "finance/Money.h"
#include "ui/panels/MetricTrendChart.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/ListWindow.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <cmath>

namespace zelvo {

namespace {

// Records without a product, campaign or channel show an em dash.
QString orDash(const QString& name) { return name.isEmpty() ? QStringLiteral("—") : name; }

} // namespace

void MetricTableModel::setWindow(const MetricWindow& window)
{
    const qsizetype shown = m_rows.size();
    // For example, 50 rows shown and a 100-row window that continues them: rows 50 to 99 are
    // inserted and the first 50 stay in place.
    if (window.rows.size() > shown && continuesRows(m_rows, window.rows)) {
        beginInsertRows({}, int(shown), int(window.rows.size() - 1));
        m_rows = window.rows;
        m_changes = entryListChanges(m_rows, window.valuesBelow);
        endInsertRows();
        // The rows already shown are refreshed, because their change can differ now that more
        // entries below them are known.
        Q_EMIT dataChanged(index(0, 0), index(int(shown - 1), ColumnCount - 1));
        return;
    }
    // Any other window, shorter or not continuing the shown rows, replaces everything.
    beginResetModel();
    m_rows = window.rows;
    m_changes = entryListChanges(m_rows, window.valuesBelow);
    endResetModel();
}

int MetricTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int MetricTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant MetricTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const MetricRow& row = m_rows.at(index.row());
    // value() gives no change for a row index past the end of the list.
    const std::optional<double> change = m_changes.value(index.row());
    if (role == ChangeRole)
        return index.column() == ValueColumn && isChangeShown(change) ? QVariant(*change) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case DateColumn:
        return displayDate(row.date);
    case MetricColumn:
        return row.metricTypeName;
    case ValueColumn: {
        const QString value = metricValueText(row.value, row.metricUnit);
        // The display text is the bare value, since the delegate draws the change beside it.
        // Accessible and tooltip text spell the change out, e.g. "120, up 5".
        if (role == Qt::DisplayRole || !isChangeShown(change))
            return value;
        return tr("%1, %2 %3").arg(value, *change > 0 ? tr("up") : tr("down"), format_number(std::abs(*change)));
    }
    case ProductColumn:
        return orDash(row.productName);
    case CampaignColumn:
        return orDash(row.campaignName);
    case ChannelColumn:
        return orDash(row.channelName);
    default:
        return {};
    }
}

QVariant MetricTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case DateColumn:
        return tr("Date");
    case MetricColumn:
        return tr("Metric");
    case ValueColumn:
        return tr("Value");
    case ProductColumn:
        return tr("Product");
    case CampaignColumn:
        return tr("Campaign");
    case ChannelColumn:
        return tr("Channel");
    default:
        return {};
    }
}

void MetricValueDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    const QString value = base.text;
    base.text.clear();
    // The item's background and focus only: the base paint would fill the text in again and draw it under ours.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

    painter->save();
    // 8 px of padding on each side, the same as sizeHint counts.
    const QRect area = option.rect.adjusted(8, 0, -8, 0);
    QFont bold = option.font;
    bold.setWeight(QFont::Medium);
    painter->setFont(bold);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, value);
    const QVariant change = index.data(MetricTableModel::ChangeRole);
    if (change.isValid()) {
        const double diff = change.toDouble();
        // The icon starts 8 px after the value text and is 14 px square, vertically centred. The
        // change text starts 18 px after the icon's left edge.
        const int x = area.left() + QFontMetrics(bold).horizontalAdvance(value) + 8;
        const IconRole role = diff > 0 ? IconRole::Success : IconRole::Destructive;
        const QString icon = diff > 0 ? IconName::TrendUp : IconName::TrendDown;
        Icons::icon(icon, role).paint(painter, QRect(x, area.center().y() - 7, 14, 14));
        QFont small = option.font;
        small.setPixelSize(12);
        painter->setFont(small);
        painter->setPen(Icons::roleColor(role));
        painter->drawText(QRect(x + 18, area.top(), area.right() - x - 18, area.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, format_number(std::abs(diff)));
    }
    painter->restore();
}

QSize MetricValueDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The width paint() takes: the value, and after it the trend icon and the change.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    QFont bold = option.font;
    bold.setWeight(QFont::Medium);
    // Width is 8 px of padding, the value text in the medium-weight font, then 8 px more.
    int width = 8 + QFontMetrics(bold).horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 8;
    const QVariant change = index.data(MetricTableModel::ChangeRole);
    if (change.isValid()) {
        QFont small = option.font;
        small.setPixelSize(12);
        // The change adds 8 px of gap and 18 px for the icon, then the 12 px change text.
        width += 8 + 18 + QFontMetrics(small).horizontalAdvance(format_number(std::abs(change.toDouble())));
    }
    size.setWidth(width);
    return size;
}

} // namespace zelvo
