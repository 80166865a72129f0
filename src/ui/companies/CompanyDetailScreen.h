#pragma once

#include "records/Companies.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "ui/context/Reads.h"
#include "ui/panels/DetailPage.h"

#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace zelvo {

class AppContext;
class AttachedAssetsPanel;
class CardGrid;
class CompanyForm;
class EmptyState;
class ProductForm;
class ReadFailureView;
class RecordAvatar;
class Router;
class TaskListView;

// /companies/:id: the company's head (logo saved at once, name, description, "Finances", "Edit", "Delete") and
// three tabs: its products, its company-level tasks and its own assets. Nothing shows until the company has
// loaded, and nothing for an id no company has.
class CompanyDetailScreen : public DetailPage {
    Q_OBJECT

public:
    CompanyDetailScreen(AppContext& context, Router& router, const QString& companyId, QWidget* parent = nullptr);
    ~CompanyDetailScreen() override;

    CardGrid* productGrid() const { return m_productGrid; }
    EmptyState* noProducts() const { return m_noProducts; }
    TaskListView* taskList() const { return m_taskList; }
    EmptyState* noTasks() const { return m_noTasks; }
    AttachedAssetsPanel* assets() const { return m_assets; }
    QPushButton* financesButton() const { return m_finances; }
    QPushButton* editButton() const { return m_edit; }
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* newProductButton() const { return m_newProduct; }
    QPushButton* newTaskButton() const { return m_newTask; }

    CompanyForm* openEdit();
    ProductForm* openNewProduct();
    void deleteCompany();

private:
    void build();
    void showCompany();
    void showProducts();
    void showTasks();

    QString m_companyId;
    QPushButton* m_finances = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_newProduct = nullptr;
    CardGrid* m_productGrid = nullptr;
    EmptyState* m_noProducts = nullptr;
    QPushButton* m_newTask = nullptr;
    TaskListView* m_taskList = nullptr;
    EmptyState* m_noTasks = nullptr;
    AttachedAssetsPanel* m_assets = nullptr;

    Query<std::optional<Company>> m_company;
    Query<QList<Product>> m_products;
    Query<QList<TaskRow>> m_tasks;
};

} // namespace zelvo
