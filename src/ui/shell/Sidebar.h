#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QPushButton;

namespace zelvo {

class ElidedLabel;
class Router;
class UiPreferences;

// The sidebar: logo and product name, the eleven screen links, then Settings and the collapse control at its
// foot. 220 px wide, or a 60 px icon rail when collapsed (labels become tooltips); the width animates over
// 150 ms.
class Sidebar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int panelWidth READ panelWidth WRITE setPanelWidth)

public:
    static constexpr int expandedWidth = 220;
    static constexpr int collapsedWidth = 60;
    static constexpr int animationMs = 150;

    Sidebar(Router& router, UiPreferences& preferences, QWidget* parent = nullptr);

    int panelWidth() const { return width(); }
    void setPanelWidth(int width);

    // The link buttons, top to bottom, Settings last (tests and keyboard navigation).
    const QList<QPushButton*>& links() const { return m_links; }
    QPushButton* collapseButton() const { return m_collapse; }

private:
    struct Item {
        QString label;
        QString target;
        QString icon;
    };

    QPushButton* addLink(const Item& item);
    void updateActive();
    void applyCollapsed(bool collapsed, bool animate);

    Router& m_router;
    UiPreferences& m_preferences;
    QList<QPushButton*> m_links;
    QList<Item> m_items;
    QPushButton* m_collapse = nullptr;
    ElidedLabel* m_productName = nullptr;
    QPropertyAnimation* m_animation = nullptr;
};

} // namespace zelvo
