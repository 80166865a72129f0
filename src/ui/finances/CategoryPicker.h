#pragma once

#include "finance/Transactions.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zelvo {

class AppContext;

// The category select of the transaction and recurring forms: "No category", the categories of one kind (each with
// its colour), a separator and "+ New category…", which swaps the select for a name field with "Add" and "Cancel"
// (Enter adds, Escape cancels, neither reaching the dialog). A new category takes the accent swatch at the
// position of the number of categories loaded and becomes the chosen one. A chosen category is kept when the kind
// changes, even though the select then lists only the other kind.
class CategoryPicker : public QWidget {
    Q_OBJECT

public:
    explicit CategoryPicker(AppContext& context, QWidget* parent = nullptr);
    ~CategoryPicker() override;

    // The kind offered ("expense" or "income").
    void setKind(const QString& kind);
    void setValue(const QString& categoryId);
    const QString& value() const { return m_value; }

    QComboBox* select() const { return m_select; }
    QLineEdit* nameInput() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* cancelButton() const { return m_cancel; }
    bool isAdding() const;

Q_SIGNALS:
    void valueChosen(const QString& categoryId);
    // Adding a category failed: its message, for the form's error line.
    void failed(const QString& message);

private:
    void rebuild();
    void chooseIndex(int index);
    void startAdding();
    void stopAdding();
    void addCategory();
    void updateAdd();
    QList<TransactionCategory> loaded() const;

    AppContext& m_context;
    Query<QList<TransactionCategory>> m_categories;
    // The category just added, listed until the read that holds it arrives.
    std::optional<TransactionCategory> m_added;
    QString m_kind = transactionTypeExpense;
    QString m_value;
    bool m_rebuilding = false;
    bool m_saving = false;
    QStackedWidget* m_stack = nullptr;
    QComboBox* m_select = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zelvo
