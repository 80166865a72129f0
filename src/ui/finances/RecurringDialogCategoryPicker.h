#pragma once

#include "finance/Transactions.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zelvo {

class AppContext;

// The category select of the recurring form: "No category", the categories of one kind, and "+ New category…",
// which swaps the select for a name field with "Add" and "Cancel" (Enter adds, Escape cancels). A new category
// takes the accent swatch at the position of the number of categories loaded and becomes the chosen one.
class RecurringDialogCategoryPicker : public QWidget {
    Q_OBJECT

public:
    RecurringDialogCategoryPicker(AppContext& context, QWidget* parent = nullptr);

    // The kind offered ("expense" or "income"); the chosen category stays chosen when the kind changes.
    void setKind(const QString& kind);
    void setCategories(const QList<TransactionCategory>& categories);
    const QString& categoryId() const { return m_categoryId; }
    void setCategoryId(const QString& id);

    QComboBox* select() const { return m_select; }
    QLineEdit* nameInput() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool isAdding() const;

Q_SIGNALS:
    // Adding a category failed: its message, for the form's error line.
    void failed(const QString& message);

private:
    void rebuild();
    void chosen(int index);
    void startAdding();
    void stopAdding();
    void addCategory();
    void updateAddEnabled();

    AppContext& m_context;
    QString m_kind = QStringLiteral("expense");
    QString m_categoryId;
    QList<TransactionCategory> m_categories;
    bool m_writing = false;
    bool m_rebuilding = false;
    QStackedWidget* m_stack;
    QComboBox* m_select;
    QLineEdit* m_name;
    QPushButton* m_add;
    QPushButton* m_cancel;
};

} // namespace zelvo
