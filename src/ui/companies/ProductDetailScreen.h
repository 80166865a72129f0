#pragma once

#include "records/Campaigns.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "ui/context/Reads.h"
#include "ui/panels/DetailPage.h"

#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class Card;
class EmptyState;
class ProductForm;
class ProductMetricsTab;
class ReadFailureView;
class RecordAvatar;
class Router;
class ProductStatusBadge;
class TaskListView;

// /products/:id: the product's head (logo saved at once, name with its status badge, type and audience, "Edit",
// "Delete"), its description, and five tabs: overview, campaigns, tasks, metrics, notes and assets. Nothing shows
// until the product has loaded.
class ProductDetailScreen : public DetailPage {
    Q_OBJECT

public:
    ProductDetailScreen(AppContext& context, Router& router, const QString& productId, QWidget* parent = nullptr);
    ~ProductDetailScreen() override;

    QLabel* subtitleLabel() const { return DetailPage::subtitleLabel(); }
    ProductStatusBadge* statusBadge() const { return m_status; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* newCampaignButton() const { return m_newCampaign; }
    QPushButton* newTaskButton() const { return m_newTask; }
    Card* activeCampaignsBox() const { return m_activeBox; }
    Card* openTasksBox() const { return m_openBox; }
    Card* snapshotBox() const { return m_snapshotBox; }
    TaskListView* openTaskList() const { return m_openTasks; }
    TaskListView* taskList() const { return m_taskList; }
    ProductMetricsTab* metricsTab() const { return m_metrics; }
    // The campaign rows of the overview and of the campaigns tab (tests).
    QList<QWidget*> overviewCampaignRows() const;
    QList<QWidget*> campaignRows() const;

    ProductForm* openEdit();
    void deleteProduct();

Q_SIGNALS:
    // "New campaign": the screens' factory (ui/shell/Screens.cpp) opens the campaign form for this product.
    void newCampaignRequested(const QString& productId);

private:
    void build();
    QWidget* buildOverview();
    QWidget* buildCampaigns();
    QWidget* buildTasks();
    QWidget* buildNotes();
    void showProduct();
    void showCampaigns();
    void showTasks();
    void showSnapshot();

    QString m_productId;
    ProductStatusBadge* m_status = nullptr;
    QLabel* m_description = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;

    Card* m_activeBox = nullptr;
    QVBoxLayout* m_activeRows = nullptr;
    QLabel* m_noActive = nullptr;
    Card* m_openBox = nullptr;
    TaskListView* m_openTasks = nullptr;
    QLabel* m_noOpen = nullptr;
    Card* m_snapshotBox = nullptr;
    QWidget* m_snapshotTiles = nullptr;

    QPushButton* m_newCampaign = nullptr;
    QVBoxLayout* m_campaignRows = nullptr;
    EmptyState* m_noCampaigns = nullptr;

    QPushButton* m_newTask = nullptr;
    TaskListView* m_taskList = nullptr;

    ProductMetricsTab* m_metrics = nullptr;

    Query<std::optional<Product>> m_product;
    Query<QList<CampaignRow>> m_campaigns;
    Query<QList<TaskRow>> m_tasks;
    Query<QList<MetricSnapshotRow>> m_snapshot;
};

} // namespace zelvo
