#pragma once

#include "finance/Transactions.h"
#include "ui/context/Reads.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QGridLayout;

namespace zelvo {

class AppContext;
class AttachedAssetsPanel;
class RuleDialog;
class TagPicker;
class TransactionCategoryEditor;

// The panel at the right of the transaction list: title, date and close; the transaction's values; its category,
// open to change, with the mark of a suggestion and "Accept"; "Create a rule from this"; its tags (saved at every
// change) and its receipts; and "Delete transaction", which asks first.
class TransactionDetailPanel : public QFrame {
    Q_OBJECT

public:
    explicit TransactionDetailPanel(AppContext& context, QWidget* parent = nullptr);
    ~TransactionDetailPanel() override;

    void setTransaction(const TransactionRow& row);
    const QString& transactionId() const { return m_row.id; }

    QLabel* titleLabel() const { return m_title; }
    QLabel* dateLabel() const { return m_date; }
    QPushButton* closeButton() const { return m_close; }
    QPushButton* deleteButton() const { return m_delete; }
    TagPicker* tagPicker() const { return m_tags; }
    AttachedAssetsPanel* receipts() const { return m_receipts; }
    TransactionCategoryEditor* categoryEditor() const { return m_category; }
    QPushButton* createRuleButton() const { return m_createRule; }
    // "Create a rule from this": the rule dialog, prefilled from the transaction's payee and category.
    RuleDialog* openRuleFromTransaction();
    // The value shown on the line with this label ("Type", "Account", ...); empty when the line is not shown.
    QString valueOf(const QString& label) const;

Q_SIGNALS:
    void closeRequested();
    // The transaction was deleted (after the user confirmed).
    void deleted();

private:
    void showTags();
    void saveTags(const QStringList& ids);
    void deleteTransaction();

    AppContext& m_context;
    TransactionRow m_row;
    QLabel* m_title = nullptr;
    QLabel* m_date = nullptr;
    QPushButton* m_close = nullptr;
    QGridLayout* m_lines = nullptr;
    TransactionCategoryEditor* m_category = nullptr;
    QPushButton* m_createRule = nullptr;
    TagPicker* m_tags = nullptr;
    QVBoxLayout* m_receiptBox = nullptr;
    AttachedAssetsPanel* m_receipts = nullptr;
    QPushButton* m_delete = nullptr;
    Query<QStringList> m_tagIds;
};

} // namespace zelvo
