/*
 * Holds campaign rows in a flat list model and shows them in a list view whose one delegate paints
 * every row through CampaignRowPainter. The view's setCampaigns replaces the model's rows
 * wholesale, and the delegate reads each row straight from the model by row number. A left-button
 * release over a row, or Return, Enter or Space on the current row, emits openRequested with
 * "/campaigns/" plus the row's id. Selection is switched off, so hover and focus are the only row
 * states the painter gets.
 */
#include "CampaignListView.h"

#include "records/ValueSets.h"
#include "ui/theme/Density.h"
#include "ui/widgets/CampaignRowPainter.h"
#include "ui/widgets/ValueLabels.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zelvo {

int CampaignListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_campaigns.size());
}

QVariant CampaignListModel::data(const QModelIndex& index, int role) const
{
    // An index past the end gets an empty value instead of reaching past the list.
    if (!index.isValid() || index.row() >= m_campaigns.size())
        return {};
    const CampaignRow& campaign = m_campaigns[index.row()];
    switch (role) {
    case IdRole:
        return campaign.id;
    case Qt::DisplayRole:
        return campaign.name;
    case Qt::AccessibleTextRole:
        // The name, a comma and a space, then the status's shown label.
        return QStringLiteral("%1, %2").arg(campaign.name, shownValueLabel(campaignStatusOptions, campaign.status));
    default:
        return {};
    }
}

void CampaignListModel::setCampaigns(QList<CampaignRow> campaigns)
{
    // A reset, not row inserts or removals: attached views drop their indexes and read rowCount
    // and data afresh.
    beginResetModel();
    m_campaigns = std::move(campaigns);
    endResetModel();
}

namespace {

class CampaignRowDelegate final : public QStyledItemDelegate {
public:
    // The view is the QObject parent, so the delegate is deleted with it; the const_cast is only
    // there to give that parent.
    CampaignRowDelegate(const CampaignListView& view, const CampaignListModel& model)
        : QStyledItemDelegate(const_cast<CampaignListView*>(&view))
        , m_view(view)
        , m_model(model)
    {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row gets the painter's row height plus the density's row gap, with the width
        // following the view; because this is the same for every row, setUniformItemSizes in the
        // view holds.
        return {option.rect.width(), CampaignRowPainter::rowHeight() + density::metrics().rowGap};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CampaignRowLook look;
        look.hovered = option.state & QStyle::State_MouseOver;
        // The focus look needs the view itself to have keyboard focus, not just the focus flag on
        // the item.
        look.focused = (option.state & QStyle::State_HasFocus) && m_view.hasFocus();
        // Half the gap comes off the top and half off the bottom, so neighbouring rows are a full
        // gap apart; for example, a gap of 8 draws each row 4 pixels in from both edges, and an
        // odd gap of 7 gives 3.
        const int half = density::metrics().rowGap / 2;
        // campaign() uses at(), so the index's row must be inside the model's list.
        CampaignRowPainter::paint(painter, option.rect.adjusted(0, half, 0, -half), m_model.campaign(index.row()),
                                  look);
    }

private:
    const CampaignListView& m_view;
    const CampaignListModel& m_model;
};

} // namespace

CampaignListView::CampaignListView(QWidget* parent)
    : QListView(parent)
{
    setObjectName(QStringLiteral("campaignList"));
    setModel(&m_model);
    // The delegate keeps references to this view and to m_model, which is a member and lives
    // exactly as long as the view.
    setItemDelegate(new CampaignRowDelegate(*this, m_model));
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    // No selection, so a row is only hovered or focused.
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    // Border and background cleared so the page behind the list shows through.
    setStyleSheet(QStringLiteral("QListView { border: none; background: transparent; }"));
    viewport()->setAutoFillBackground(false);
    setAccessibleName(tr("Campaigns"));
}

void CampaignListView::setCampaigns(QList<CampaignRow> campaigns) { m_model.setCampaigns(std::move(campaigns)); }

// visualRect answers in viewport coordinates.
QRect CampaignListView::rowRect(int row) const { return visualRect(m_model.index(row)); }

void CampaignListView::open(const QModelIndex& index)
{
    // An invalid index, such as a release on the space below the last row, opens nothing.
    if (index.isValid())
        Q_EMIT openRequested(QStringLiteral("/campaigns/") + index.data(CampaignListModel::IdRole).toString());
}

void CampaignListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The row under the pointer at release decides what opens.
    const QModelIndex index = indexAt(event->position().toPoint());
    QListView::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        open(index);
}

void CampaignListView::keyPressEvent(QKeyEvent* event)
{
    // Only these three keys open; every other key goes to QListView for moving between rows.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        currentIndex().isValid()) {
        open(currentIndex());
        return;
    }
    QListView::keyPressEvent(event);
}

void CampaignListView::changeEvent(QEvent* event)
{
    // A density change re-polishes the view: rows take their new height.
    if (event->type() == QEvent::StyleChange)
        scheduleDelayedItemsLayout();
    QListView::changeEvent(event);
}

} // namespace zelvo
