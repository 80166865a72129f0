#pragma once

#include "records/Campaigns.h"

#include <QAbstractListModel>
#include <QListView>

namespace zelvo {

// The rows of a campaign list.
class CampaignListModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setCampaigns(QList<CampaignRow> campaigns);
    const QList<CampaignRow>& campaigns() const { return m_campaigns; }
    const CampaignRow& campaign(int row) const { return m_campaigns.at(row); }

private:
    QList<CampaignRow> m_campaigns;
};

// Campaign rows drawn by one delegate however many there are; a click or Enter on a row opens the campaign
// (openRequested with "/campaigns/:id").
class CampaignListView : public QListView {
    Q_OBJECT

public:
    explicit CampaignListView(QWidget* parent = nullptr);

    void setCampaigns(QList<CampaignRow> campaigns);
    const QList<CampaignRow>& campaigns() const { return m_model.campaigns(); }
    // The rectangle of a row in viewport coordinates (tests drive clicks with it).
    QRect rowRect(int row) const;

Q_SIGNALS:
    void openRequested(const QString& path);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void open(const QModelIndex& index);

    CampaignListModel m_model;
};

} // namespace zelvo
