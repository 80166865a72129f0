#pragma once

#include "records/Campaigns.h"

#include <QAbstractButton>

namespace zelvo {

// The dates of a campaign as its row shows them: the start date, then " – " and the end date when there is one,
// both "MMM d, yyyy"; nothing without a start date.
QString campaignDatesText(const Campaign& campaign);

// One campaign as a row that opens it (openRequested with its path "/campaigns/:id"): the name cut to one line,
// beneath it the product's dot and name and the dates, and the status badge at the right.
class CampaignRowWidget : public QAbstractButton {
    Q_OBJECT

public:
    explicit CampaignRowWidget(const CampaignRow& campaign, QWidget* parent = nullptr);

    const CampaignRow& campaign() const { return m_campaign; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void openRequested(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CampaignRow m_campaign;
    bool m_hovered = false;
};

} // namespace zelvo
