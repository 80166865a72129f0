#pragma once

#include "records/Assets.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zelvo {

class AddAssetDialog;
class AppContext;
class AssetGridModel;
class AssetGridView;
class EmptyState;
class ReadFailureView;
class RecordSelect;

// The Assets screen (/assets): every file and link asset in one grid of cards, filtered by company, product and a
// search over what is loaded, with "Add asset" and the card actions (open, reveal, save a copy, delete). Files
// dropped from the desktop are added with the current filters as their scope.
class AssetsScreen : public QWidget {
    Q_OBJECT

public:
    explicit AssetsScreen(AppContext& context, QWidget* parent = nullptr);
    ~AssetsScreen() override;

    RecordSelect* companyFilter() const { return m_company; }
    RecordSelect* productFilter() const { return m_product; }
    QLineEdit* searchInput() const { return m_search; }
    AssetGridView* grid() const { return m_grid; }
    AssetGridModel* model() const { return m_model; }
    EmptyState* emptyState() const { return m_empty; }
    QStackedWidget* stack() const { return m_stack; }
    QPushButton* addButton() const { return m_add; }
    AddAssetDialog* addDialog() const { return m_dialog; }

    // Adds the files as assets of the current filters (what a drop onto the screen does).
    void addDroppedFiles(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void chooseCompany(const QString& companyId);
    void chooseProduct(const QString& productId);
    void watchAssets();
    void watchProducts();
    void watchReads();
    void showAssets();
    void refresh();
    void openAddDialog();
    void openAsset(int row);
    void revealAsset(int row);
    void saveCopy(int row);
    void deleteAsset(int row);

    AppContext& m_context;
    QString m_companyId;
    QString m_productId;
    Query<QList<AssetRow>> m_assets;
    Query<QList<Company>> m_companies;
    Query<QList<Product>> m_products;
    RecordSelect* m_company;
    RecordSelect* m_product;
    QLineEdit* m_search;
    QPushButton* m_add;
    QStackedWidget* m_stack;
    QWidget* m_loading;
    AssetGridModel* m_model;
    AssetGridView* m_grid;
    EmptyState* m_empty;
    ReadFailureView* m_failure;
    AddAssetDialog* m_dialog;
};

} // namespace zelvo
