#include "CampaignRowWidget.h"

#include "ColorDot.h"
#include "DateFormat.h"
#include "ValueSetColors.h"
#include "records/ValueSets.h"
#include "ui/theme/ThemeManager.h"

#include <QPainter>

namespace zelvo {

namespace {
constexpr int rowHeight = 56;
constexpr int paddingX = 12;
} // namespace

QString campaignDatesText(const Campaign& campaign)
{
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
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(campaign.name);
    setAccessibleDescription(valueLabel(campaignStatusOptions, campaign.status));
    connect(this, &QAbstractButton::clicked, this,
            [this] { Q_EMIT openRequested(QStringLiteral("/campaigns/") + m_campaign.id); });
}

QSize CampaignRowWidget::sizeHint() const { return {320, rowHeight}; }

void CampaignRowWidget::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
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
    const ThemePalette& palette = ThemeManager::currentPalette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(hasFocus() ? QPen(palette.ring, 2) : QPen(palette.border, 1));
    painter.setBrush(m_hovered ? palette.muted : palette.card);
    painter.drawRoundedRect(frame, 8, 8);

    // The status badge at the right.
    QFont small = font();
    small.setPixelSize(12);
    small.setWeight(QFont::Medium);
    painter.setFont(small);
    const QString status = valueLabel(campaignStatusOptions, m_campaign.status);
    const int badgeWidth = painter.fontMetrics().horizontalAdvance(status) + 8 * 2 + 6 + 6;
    const QRectF badge(width() - paddingX - badgeWidth + 0.5, (height() - 22) / 2.0 + 0.5, badgeWidth - 1, 21);
    painter.setPen(QPen(palette.border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(badge, 10.5, 10.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(campaignStatusColor(m_campaign.status));
    painter.drawEllipse(QRectF(badge.left() + 8, badge.center().y() - 3, 6, 6));
    painter.setPen(palette.foreground);
    painter.drawText(badge.adjusted(8 + 6 + 6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, status);

    const int textLeft = paddingX;
    const int textRight = int(badge.left()) - 12;
    QFont title = font();
    title.setPixelSize(14);
    title.setWeight(QFont::Medium);
    painter.setFont(title);
    painter.setPen(palette.foreground);
    painter.drawText(QRect(textLeft, 8, textRight - textLeft, 20), Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_campaign.name, Qt::ElideRight, textRight - textLeft));

    QFont meta = font();
    meta.setPixelSize(12);
    painter.setFont(meta);
    int x = textLeft;
    const int metaY = 30;
    if (!m_campaign.productId.isEmpty() && !m_campaign.productName.isEmpty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorFromText(m_campaign.productColor));
        painter.drawEllipse(QRectF(x, metaY + 9 - 3.5, 7, 7));
        x += 11;
        painter.setPen(palette.mutedForeground);
        const int nameWidth = painter.fontMetrics().horizontalAdvance(m_campaign.productName);
        painter.drawText(QRect(x, metaY, textRight - x, 18), Qt::AlignVCenter | Qt::AlignLeft, m_campaign.productName);
        x += nameWidth + 12;
    }
    const QString dates = campaignDatesText(m_campaign);
    if (!dates.isEmpty() && x < textRight) {
        painter.setPen(palette.mutedForeground);
        painter.drawText(QRect(x, metaY, textRight - x, 18), Qt::AlignVCenter | Qt::AlignLeft,
                         painter.fontMetrics().elidedText(dates, Qt::ElideRight, textRight - x));
    }
}

} // namespace zelvo
