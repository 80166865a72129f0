#pragma once

#include "finance/Accounts.h"
#include "finance/statements/BankStatement.h"
#include "finance/statements/StatementImportWrite.h"
#include "ui/context/Reads.h"

#include <QHash>
#include <QList>
#include <QWidget>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zelvo {

class AppContext;

// The step of the import dialog for statement files of a structured format (OFX/QFX, QIF, CAMT.053, MT940): the
// detected format, the statements of the file (account number, currency, entries, first and last day), for each
// the company's account it goes into (or none; the account chosen last time for that account number is proposed),
// and a preview of the first entries as they will be stored, those already in the account marked.
class ImportStatementsStep : public QWidget {
    Q_OBJECT

public:
    ImportStatementsStep(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~ImportStatementsStep() override;

    void setFile(BankStatementFile file);
    const BankStatementFile& file() const { return m_file; }
    // Back to no file.
    void reset();
    // While the import runs: every choice disabled and the button reading "Importing…".
    void setImporting(bool importing);

    // Each statement that goes into an account, with its target.
    struct Assignment {
        qsizetype statement = 0;
        TransactionImportTarget target;
    };
    QList<Assignment> assignments() const;
    // Entries that will import, over every assigned statement.
    qsizetype toImport() const { return m_toImport; }
    const QList<AccountRow>* accounts() const { return m_accounts.data(); }

    QLabel* formatLine() const { return m_format; }
    QTableWidget* statementTable() const { return m_statements; }
    // The account select of a statement (by its position in the file).
    QComboBox* accountSelect(qsizetype statement) const { return m_selects.value(statement); }
    QTableWidget* previewTable() const { return m_preview; }
    QLabel* countLine() const { return m_count; }
    QLabel* problemLine() const { return m_problem; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* importButton() const { return m_import; }

Q_SIGNALS:
    void backRequested();
    void importRequested();

private:
    void build();
    void showStatements();
    void fillAccountSelects();
    void loadDuplicates();
    void showPreview();
    QString duplicatesKey(qsizetype statement, const QString& accountId) const;

    AppContext& m_context;
    QString m_companyId;
    BankStatementFile m_file;
    // What each chosen account already holds, per statement and account, as loaded from the database.
    QHash<QString, StatementDuplicates> m_duplicates;
    QHash<QString, bool> m_loading;
    int m_generation = 0;
    qsizetype m_toImport = 0;
    bool m_importing = false;

    QLabel* m_format = nullptr;
    QTableWidget* m_statements = nullptr;
    QList<QComboBox*> m_selects;
    QTableWidget* m_preview = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_problem = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_import = nullptr;

    Query<QList<AccountRow>> m_accounts;
};

} // namespace zelvo
