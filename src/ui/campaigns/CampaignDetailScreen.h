/*
 * Declares the campaign page widget. Public accessors hand out its inner widgets, and the open
 * methods return the dialogs they create. The private build, show and action methods are driven by
 * the constructor and by the live reads. It holds the loaded row, the widget pointers, which are
 * all parented under the screen, and one query member for each read.
 */
#pragma once

#include "records/Campaigns.h"
#include "records/Companies.h"
#include "records/Metrics.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <optional>

// Forward declarations keep the Qt widget headers out of this header.
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class ApplyTemplateDialog;
class CampaignFormDialog;
class FormDialog;
class ReadFailureView;
class Router;
class StatusBadge;
class TaskListView;

// /campaigns/:id: the back link, the head (name, status badge, product, dates and budget; the status drop-down,
// "Edit" and "Delete"), the goal, and the tabs "Tasks", "Metrics" and "Notes & assets". Shows nothing until the
// campaign has loaded.
class CampaignDetailScreen : public QWidget {
    Q_OBJECT

public:
    // campaignId is fixed for the screen's life; the constructor opens the reads for it.
    CampaignDetailScreen(AppContext& context, Router& router, const QString& campaignId, QWidget* parent = nullptr);
    ~CampaignDetailScreen() override;

    // Each widget accessor returns a widget the constructor has built, so none of them is null
    // afterwards.
    const QString& campaignId() const { return m_campaignId; }
    QWidget* content() const { return m_content; }
    QLabel* titleLabel() const { return m_title; }
    StatusBadge* statusBadge() const { return m_badge; }
    QLabel* metaLabel() const { return m_meta; }
    QWidget* goalBox() const { return m_goalBox; }
    QLabel* goalLabel() const { return m_goal; }
    QComboBox* statusSelect() const { return m_status; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QTabWidget* tabs() const { return m_tabs; }
    QPushButton* applyTemplateButton() const { return m_applyTemplate; }
    QPushButton* newTaskButton() const { return m_newTask; }
    TaskListView* taskList() const { return m_tasksList; }
    QLabel* noTasksLabel() const { return m_noTasks; }
    QList<QWidget*> metricTiles() const;
    QLabel* noMetricsLabel() const { return m_noMetrics; }

    // Each returns null, and opens nothing, while no campaign is loaded.
    CampaignFormDialog* openEdit();
    ApplyTemplateDialog* openApplyTemplate();
    FormDialog* openNewTask();
    // Does nothing without a loaded campaign and asks for confirmation before deleting.
    void deleteCampaign();

private:
    void buildHead(QVBoxLayout* column);
    void buildTabs(QVBoxLayout* column);
    void showCampaign();
    void observeBudgetCurrency();
    void observeCompany();
    void showMeta();
    void showTasks();
    void showMetrics();
    void chooseStatus(int index);
    void toggleDone(const QString& id, bool done);
    void editTask(const QString& id);

    AppContext& m_context;
    Router& m_router;
    QString m_campaignId;
    // Empty until the read returns a row, and empty again once the read reports the campaign gone;
    // the open methods, chooseStatus and showMeta check it first.
    std::optional<CampaignRow> m_campaign;
    bool m_panelsBuilt = false;

    ReadFailureView* m_failure = nullptr;
    QWidget* m_content = nullptr;
    QLabel* m_missing = nullptr;
    QLabel* m_title = nullptr;
    StatusBadge* m_badge = nullptr;
    QLabel* m_meta = nullptr;
    QWidget* m_goalBox = nullptr;
    QLabel* m_goal = nullptr;
    QComboBox* m_status = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_applyTemplate = nullptr;
    QPushButton* m_newTask = nullptr;
    TaskListView* m_tasksList = nullptr;
    QLabel* m_noTasks = nullptr;
    QWidget* m_metricsPage = nullptr;
    QLabel* m_noMetrics = nullptr;
    QWidget* m_tileGrid = nullptr;
    // The Notes & assets tab's layout, which showCampaign empties and refills.
    QVBoxLayout* m_notesColumn = nullptr;

    // m_product and m_company are replaced as the campaign's product and that product's company
    // change; the other reads last for the screen's life.
    Query<std::optional<CampaignRow>> m_read;
    Query<std::optional<Product>> m_product;
    Query<std::optional<Company>> m_company;
    Query<QList<TaskRow>> m_tasks;
    Query<QList<MetricRow>> m_metrics;
    QString m_companyId; // the company whose reporting currency the budget is shown in
};

} // namespace zelvo
