#pragma once

#include "records/Campaigns.h"
#include "records/Channels.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Tags.h"
#include "ui/context/Reads.h"

#include "records/Tasks.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class QueryObserver;
class RecordSelect;

// The tasks screen's filter column: the status choices ("All", "To do", "Doing", "Blocked", "Done") and the
// company, product, campaign, channel and tag drop-downs. Changing the company clears the product and the
// campaign; changing the product clears the campaign. The tag drop-down shows only while a tag exists.
class TaskFilterColumn : public QWidget {
    Q_OBJECT

public:
    static constexpr int columnWidth = 224;

    TaskFilterColumn(AppContext& context, const QString& startProductId, QWidget* parent = nullptr);
    ~TaskFilterColumn() override;

    // The filter of the list view; the board leaves out the status.
    TaskFilter filter(bool withStatus) const;

    const QList<QPushButton*>& statusButtons() const { return m_statusButtons; }
    RecordSelect* companySelect() const { return m_company; }
    RecordSelect* productSelect() const { return m_product; }
    RecordSelect* campaignSelect() const { return m_campaign; }
    RecordSelect* channelSelect() const { return m_channel; }
    RecordSelect* tagSelect() const { return m_tag; }
    QWidget* tagBox() const { return m_tagBox; }

Q_SIGNALS:
    void filterChanged();

private:
    void buildStatusSection(QVBoxLayout* column);
    void buildFilterSection(QVBoxLayout* column, const QString& startProductId);
    void observeLists();
    void chooseStatus(const QString& status);
    void observeProducts();
    void observeCampaigns();

    AppContext& m_context;
    QString m_status;
    QList<QPushButton*> m_statusButtons;
    RecordSelect* m_company = nullptr;
    RecordSelect* m_product = nullptr;
    RecordSelect* m_campaign = nullptr;
    RecordSelect* m_channel = nullptr;
    RecordSelect* m_tag = nullptr;
    QWidget* m_tagBox = nullptr;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
    Query<QList<CampaignRow>> m_campaigns;
    Query<QList<Channel>> m_channels;
    Query<QList<Tag>> m_tags;
};

} // namespace zelvo
