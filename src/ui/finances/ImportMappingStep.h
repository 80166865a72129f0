#pragma once

#include "finance/Accounts.h"
#include "finance/Transactions.h"
#include "finance/csv/ExistingTransactions.h"
#include "finance/csv/StatementImport.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace zelvo {

class AppContext;
class ImportCategoryPreview;
class ImportLeftOutRows;
class ImportPreviewCounter;
class RecordSelect;

// The map step of the CSV importer: what detection found, each choice open to correction (the columns of every
// field, date order, decimal separator, header row, lines skipped at the top, reversed sign, rows already
// imported), the target account and default category, a preview of the first ten rows marking those left out with
// the reason, the count line naming the reasons, and "Show the rows left out" (ImportLeftOutRows). Every change
// re-reads the preview: at once for a small file; for a large one the first rows at once and the counts of the whole
// file a moment later, from ImportPreviewCounter, so the window never waits for a whole pass over the file. The
// mapping confirmed last time for the chosen account and this header is proposed when the account is chosen.
class ImportMappingStep : public QWidget {
    Q_OBJECT

public:
    ImportMappingStep(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~ImportMappingStep() override;

    void setStatement(std::shared_ptr<StatementImport> statement);
    const std::shared_ptr<StatementImport>& statement() const { return m_statement; }
    // Back to nothing chosen: no account, no category, no statement.
    void reset();
    // While the import runs: every control disabled and the button reading "Importing…".
    void setImporting(bool importing);

    QString accountId() const;
    const QString& categoryId() const;
    bool skipDuplicates() const;
    // The preview shown; its counted is false while the counts of a large file are on their way.
    const ImportPreview& preview() const { return m_preview; }
    const QList<AccountRow>* accounts() const { return m_accounts.data(); }

    // The select of a mapping field, by its key in kImportFields ("date", "payee", "amount", ...).
    QComboBox* fieldSelect(const QString& key) const;
    QComboBox* accountSelect() const { return m_account; }
    RecordSelect* categorySelect() const { return m_category; }
    QComboBox* dateOrderSelect() const { return m_dateOrder; }
    QComboBox* decimalSelect() const { return m_decimal; }
    QCheckBox* headerCheck() const { return m_header; }
    QSpinBox* skipLinesInput() const { return m_skipLines; }
    QCheckBox* reverseSignCheck() const { return m_reverseSign; }
    QCheckBox* skipDuplicatesCheck() const { return m_skipDuplicates; }
    QCheckBox* quotesAsTextCheck() const { return m_quotesAsText; }
    QTableWidget* previewTable() const { return m_table; }
    QLabel* emptyPreviewLine() const { return m_emptyPreview; }
    QLabel* problemLine() const { return m_problem; }
    QLabel* countLine() const { return m_count; }
    QLabel* alreadyImportedLine() const { return m_already; }
    QPushButton* backButton() const { return m_back; }
    QPushButton* importButton() const { return m_import; }
    QProgressBar* progressBar() const { return m_progress; }
    ImportLeftOutRows* leftOutRows() const { return m_leftOutRows; }

Q_SIGNALS:
    void backRequested();
    void importRequested();

private:
    void build();
    void showAccounts();
    void chooseAccount();
    void applyRemembered();
    std::optional<ImportContext> accountContext() const;
    // Applies a change that reads the whole file again (the account's context, the layout): at once for a small
    // file, on a copy off the window's thread for a large one, the choices disabled meanwhile.
    void reread(const std::function<void(StatementImport&)>& change);
    void setRereading(bool rereading);
    void loadExisting();
    void mappingEdited();
    void layoutEdited();
    void showStatement();
    void showPreview();
    void showPreviewResult();

    AppContext& m_context;
    QString m_companyId;
    std::shared_ptr<StatementImport> m_statement;
    std::optional<ExistingTransactions> m_existing;
    QString m_existingAccount;
    ImportPreview m_preview;
    bool m_updating = false;
    bool m_importing = false;
    bool m_rereading = false;
    int m_rereadGeneration = 0;

    QList<std::pair<QString, QComboBox*>> m_fields;
    QComboBox* m_dateOrder = nullptr;
    QComboBox* m_decimal = nullptr;
    QCheckBox* m_header = nullptr;
    QSpinBox* m_skipLines = nullptr;
    QCheckBox* m_reverseSign = nullptr;
    QCheckBox* m_skipDuplicates = nullptr;
    QCheckBox* m_quotesAsText = nullptr;
    QLabel* m_detected = nullptr;
    QComboBox* m_account = nullptr;
    RecordSelect* m_category = nullptr;
    QTableWidget* m_table = nullptr;
    ImportCategoryPreview* m_categoryPreview = nullptr;
    QLabel* m_emptyPreview = nullptr;
    QLabel* m_problem = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_already = nullptr;
    QProgressBar* m_progress = nullptr;
    ImportLeftOutRows* m_leftOutRows = nullptr;
    ImportPreviewCounter* m_counter = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_import = nullptr;

    Query<QList<AccountRow>> m_accounts;
    Query<QList<TransactionCategory>> m_categories;
};

} // namespace zelvo
