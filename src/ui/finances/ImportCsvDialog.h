#pragma once

#include "finance/statements/BankStatement.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace zelvo {

class AppContext;
class ImportMappingStep;
class ImportStatementsStep;
class StatementImport;

// "Import transactions" from a bank statement file: pick a file (read and its format detected off the window's
// thread); for CSV map its columns and choose the account (ImportMappingStep), for the structured formats choose
// the account of each statement in the file (ImportStatementsStep); then the result. The import runs on the
// database thread in one transaction; the CSV mapping is remembered for the account, a statement's account for its
// account number. Closing the dialog in any step resets it.
class ImportCsvDialog : public QDialog {
    Q_OBJECT

public:
    enum class Step { Pick, Map, Statements, Done };

    ImportCsvDialog(AppContext& context, const QString& companyId, QWidget* parent = nullptr);
    ~ImportCsvDialog() override;

    Step step() const;
    QPushButton* chooseButton() const { return m_choose; }
    QLabel* pickError() const { return m_pickError; }
    ImportMappingStep* mappingStep() const { return m_map; }
    ImportStatementsStep* statementsStep() const { return m_statements; }
    QLabel* resultLine() const { return m_result; }
    QPushButton* doneButton() const { return m_done; }
    QPushButton* undoImportButton() const { return m_undoImport; }
    bool isBusy() const { return m_busy; }

    // Asks for a file and reads it.
    void chooseFile();
    // Goes on with a statement file already read, as after picking one of a structured format.
    void setStatementFile(BankStatementFile file);
    void done(int result) override;

private:
    void showStep(Step step);
    void runImport();
    void runStatementImport();
    void showPickError(const QString& message);
    void undoImport();
    void reset();

    AppContext& m_context;
    QString m_companyId;
    bool m_busy = false;
    Step m_step = Step::Pick;
    QList<QWidget*> m_pages;
    QPushButton* m_choose = nullptr;
    QLabel* m_pickError = nullptr;
    ImportMappingStep* m_map = nullptr;
    ImportStatementsStep* m_statements = nullptr;
    QLabel* m_result = nullptr;
    QPushButton* m_done = nullptr;
    QPushButton* m_undoImport = nullptr;
    QString m_importLabel; // the undo step of the import just made
    QTimer* m_progressTimer = nullptr;
    // Counters the import thread advances and the window's thread reads for the progress bar.
    struct Progress;
    std::shared_ptr<Progress> m_progress;
    int m_generation = 0;
};

} // namespace zelvo
