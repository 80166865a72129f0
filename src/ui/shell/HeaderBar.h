#pragma once

#include "records/Products.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <memory>

class QComboBox;
class QHBoxLayout;
class QMenu;
class QPushButton;

namespace zelvo {

class AppContext;
class QueryObserver;

// The header across the content column: the active-product selector, the "Search…" button with its "Ctrl K" key
// cap, a flexible gap, the "Quick Add" menu and the theme menu.
class HeaderBar : public QWidget {
    Q_OBJECT

public:
    explicit HeaderBar(AppContext& context, QWidget* parent = nullptr);
    ~HeaderBar() override;

    QComboBox* productSelector() const { return m_products; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* quickAddButton() const { return m_quickAdd; }
    QPushButton* themeButton() const { return m_theme; }
    QMenu* quickAddMenu() const { return m_quickAddMenu; }
    QMenu* themeMenu() const { return m_themeMenu; }

Q_SIGNALS:
    // A record kind to create: "task", "campaign", "metric", "product" or "company".
    void quickCreateRequested(const QString& kind);

private:
    void buildProductSelector(QHBoxLayout* row);
    void buildSearchButton(QHBoxLayout* row);
    void buildQuickAdd(QHBoxLayout* row);
    void buildThemeButton(QHBoxLayout* row);
    void rebuildProducts();
    void showActiveProduct();
    void updateThemeIcon();
    void popUpAlignedToEnd(QPushButton* button, QMenu* menu);

    AppContext& m_context;
    QComboBox* m_products = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_quickAdd = nullptr;
    QPushButton* m_theme = nullptr;
    QMenu* m_quickAddMenu = nullptr;
    QMenu* m_themeMenu = nullptr;
    Query<QList<Product>> m_productsQuery;
    bool m_rebuilding = false;
};

} // namespace zelvo
