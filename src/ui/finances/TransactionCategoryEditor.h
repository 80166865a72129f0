#pragma once

#include "finance/Transactions.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace zelvo {

class AppContext;
class RecordSelect;

// The category of a transaction in its detail panel, open to change: a select of the categories of its kind (the
// user's choice is stored as theirs), and, while the category is a suggestion learned from earlier transactions,
// the mark "Suggested" with "Accept", which makes it the user's own. Transfers have no category and show nothing.
class TransactionCategoryEditor : public QWidget {
    Q_OBJECT

public:
    explicit TransactionCategoryEditor(AppContext& context, QWidget* parent = nullptr);

    void setTransaction(const TransactionRow& row);

    RecordSelect* categorySelect() const { return m_select; }
    QLabel* suggestedMark() const { return m_mark; }
    QPushButton* acceptButton() const { return m_accept; }

private:
    void showOptions();
    void choose(const QString& categoryId);
    void accept();

    AppContext& m_context;
    TransactionRow m_row;
    RecordSelect* m_select = nullptr;
    QLabel* m_mark = nullptr;
    QPushButton* m_accept = nullptr;
    Query<QList<TransactionCategory>> m_categories;
};

} // namespace zelvo
