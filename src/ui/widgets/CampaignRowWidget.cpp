/*
 * Gives the dates text used by the row painter, and a button that shows one campaign row. The
 * button keeps its own copy of the row and tracks hover from enter and leave events. On each paint
 * it hands hover and focus to CampaignRowPainter. A click emits openRequested with "/campaigns/"
 * and the campaign's id.
 */
#include "CampaignRowWidget.h"

#include "CampaignRowPainter.h"
#include "DateFormat.h"
#include "ValueLabels.h"
#include "records/ValueSets.h"

#include <QPainter>

namespace zelvo {

QString campaignDatesText(const Campaign& campaign)
{
    // Without a start date nothing is shown, even when an end date is set.
    if (campaign.startDate.isEmpty())
        return {};
    QString text = displayDate(campaign.startDate);
    if (!campaign.endDate.isEmpty())
        text += QStringLiteral(" – ") + displayDate(campaign.endDate);
    return text;
}

CampaignRowWidget::CampaignRowWidget(const CampaignRow& campaign, QWidget* parent)
    : QAbstractButton(parent)
    , m_campaign(campaign)
{
    setObjectName(QStringLiteral("campaignRow"));
    // Focus comes only by Tab, so a click leaves no focus ring on the row.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(campaign.name);
    setAccessibleDescription(shownValueLabel(campaignStatusOptions, campaign.status));
    connect(this, &QAbstractButton::clicked, this,
            [this] { Q_EMIT openRequested(QStringLiteral("/campaigns/") + m_campaign.id); });
}

// 320 is only the preferred width; the Expanding policy lets the row widen, while its height stays
// the density's row height.
QSize CampaignRowWidget::sizeHint() const { return {320, CampaignRowPainter::rowHeight()}; }

void CampaignRowWidget::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    // Repaints so the hover fill follows the pointer.
    update();
    QAbstractButton::enterEvent(event);
}

void CampaignRowWidget::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CampaignRowWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CampaignRowPainter::paint(&painter, rect(), m_campaign, {m_hovered, hasFocus()});
}

} // namespace zelvo
