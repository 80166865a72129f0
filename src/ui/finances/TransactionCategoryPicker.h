#pragma once

#include "finance/Transactions.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace zelvo {

class AppContext;

// The category select of the transaction form: "No category", the categories of one kind, a separator and
// "+ New category…", which swaps the select for a name field with "Add" and "Cancel". A chosen category is kept
// when the kind changes, even though the select then lists only the other kind.
class TransactionCategoryPicker : public QWidget {
    Q_OBJECT

public:
    explicit TransactionCategoryPicker(AppContext& context, QWidget* parent = nullptr);
    ~TransactionCategoryPicker() override;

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
    // Adding a category failed: the message to show.
    void failed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void chooseIndex(int index);
    void startAdding();
    void stopAdding();
    void addCategory();
    void updateAdd();

    AppContext& m_context;
    Query<QList<TransactionCategory>> m_categories;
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
