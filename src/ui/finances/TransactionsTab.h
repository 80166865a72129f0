#pragma once

#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "records/Companies.h"
#include "records/Tags.h"
#include "ui/context/Reads.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;

namespace zelvo {

class AppContext;
class EmptyState;
class ImportCsvDialog;
class ReadFailureView;
class RecordSelect;
class TransactionDetailPanel;
class TransactionDialog;
class TransactionListModel;

// The Transactions tab: the filter bar (search on every keystroke, account, category, type and, once a tag exists,
// tag), "Import…", "Export CSV" and "New transaction"; the list newest first, painted by a delegate; and the
// detail panel of the selected row at its right.
class TransactionsTab : public QWidget {
    Q_OBJECT

public:
    TransactionsTab(AppContext& context, const Company& company, QWidget* parent = nullptr);
    ~TransactionsTab() override;

    const TransactionFilter& filter() const { return m_filter; }
    // The company's record once it has arrived (the tab starts reading before, with the id alone).
    void setCompany(const Company& company) { m_company = company; }

    QLineEdit* searchInput() const { return m_search; }
    RecordSelect* accountFilter() const { return m_accountFilter; }
    RecordSelect* categoryFilter() const { return m_categoryFilter; }
    QComboBox* typeFilter() const { return m_typeFilter; }
    RecordSelect* tagFilter() const { return m_tagFilter; }
    QPushButton* importButton() const { return m_import; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* newButton() const { return m_new; }
    QListView* list() const { return m_list; }
    TransactionListModel* model() const { return m_model; }
    EmptyState* emptyState() const { return m_empty; }
    TransactionDetailPanel* detail() const { return m_detail; }

    TransactionDialog* openNewTransaction();
    ImportCsvDialog* openImport();
    void exportCsv();
    // Selects the listed transaction with that id and opens its panel.
    void select(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void setCompact(bool compact);
    void readList();
    void readMore();
    void readWindow();
    void showList();
    void showDetail();
    void closeDetail();

    AppContext& m_context;
    Company m_company;
    TransactionFilter m_filter;
    QString m_selectedId;
    // The list is read a window at a time: the first rows, and more as the user scrolls.
    static constexpr qsizetype firstWindow = 100;
    static constexpr qsizetype pageSize = 300;
    qsizetype m_limit = firstWindow;
    // Below this width Import and Export show their icons alone, so filters and actions take at most two rows.
    static constexpr int compactWidth = 900;
    bool m_compact = false;

    ReadFailureView* m_failure = nullptr;
    QLineEdit* m_search = nullptr;
    RecordSelect* m_accountFilter = nullptr;
    RecordSelect* m_categoryFilter = nullptr;
    QComboBox* m_typeFilter = nullptr;
    RecordSelect* m_tagFilter = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_new = nullptr;
    QListView* m_list = nullptr;
    TransactionListModel* m_model = nullptr;
    EmptyState* m_empty = nullptr;
    TransactionDetailPanel* m_detail = nullptr;

    Query<QList<TransactionRow>> m_transactions;
    Query<QList<AccountRow>> m_accounts;
    Query<QList<TransactionCategory>> m_categories;
    Query<QList<Tag>> m_tags;
};

} // namespace zelvo
