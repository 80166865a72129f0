#pragma once

#include "records/Tools.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;

namespace zelvo {

// The side list of the Tools screen: categories with their tabs (expanded, 16 rem wide) or one square button per
// tab (collapsed, 3 rem), and the buttons that collapse it and add categories, tools and delete them.
class ToolsSidebar : public QFrame {
    Q_OBJECT

public:
    static constexpr int expandedWidth = 256;
    static constexpr int collapsedWidth = 48;
    static constexpr int transitionMs = 150;

    explicit ToolsSidebar(QWidget* parent = nullptr);

    void setData(const QList<ToolCategory>& categories, const QList<ToolTab>& tabs);
    void setSelected(const QString& tabId);
    // Animated unless `animate` is false (the first layout).
    void setCollapsed(bool collapsed, bool animate = true);
    bool isCollapsed() const { return m_collapsed; }

    QPushButton* toggleButton() const { return m_toggle; }
    QPushButton* addCategoryButton() const { return m_addCategory; }
    // The buttons of the body, by role (objectName) and the record id they carry (property "recordId").
    QList<QPushButton*> bodyButtons(const QString& objectName) const;
    QPushButton* bodyButton(const QString& objectName, const QString& recordId) const;

Q_SIGNALS:
    void tabChosen(const QString& tabId);
    void toggleRequested();
    void newCategoryRequested();
    void newToolRequested(const QString& categoryId);
    void deleteCategoryRequested(const QString& categoryId);
    void deleteTabRequested(const QString& tabId);

private:
    void rebuild();
    void buildExpanded();
    void buildCollapsed();
    QPushButton* tabLine(const ToolTab& tab, QWidget* parent);

    QList<ToolCategory> m_categories;
    QList<ToolTab> m_tabs;
    QString m_selected;
    bool m_collapsed = false;
    QLabel* m_caption;
    QPushButton* m_toggle;
    QPushButton* m_addCategory;
    QVBoxLayout* m_headColumn;
    QWidget* m_headRow;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_column;
    QVariantAnimation* m_widthAnimation;
};

} // namespace zelvo
