/*
 * Runs a four-page wizard for importing bank transactions: a pick page, the CSV mapping step, the
 * structured-statement step and a result page. All four pages sit in one column, and only the page
 * matching m_step is visible. chooseFile reads and detects the file on a worker thread, then sends
 * CSV text to ImportMappingStep and every other format to ImportStatementsStep. Their
 * importRequested signals start runImport or runStatementImport, which write through runWrite and
 * end on the Done page with an undo button. m_busy blocks new picks, imports and, during an
 * import, closing, while m_generation lets reset() drop a file read that finishes after the dialog
 * was closed.
 */
#include "ImportCsvDialog.h"

#include "finance/categorize/CategorizationTexts.h"

#include "ImportMappingStep.h"
#include "ImportStatementsStep.h"
#include "finance/csv/ImportTexts.h"
#include "finance/csv/RememberedImportMappings.h"
#include "finance/csv/StatementFile.h"
#include "finance/csv/StatementImport.h"
#include "finance/csv/TransactionImport.h"
#include "finance/statements/BankStatementReader.h"
#include "finance/statements/ClosingBalanceCheck.h"
#include "finance/statements/RememberedStatementAccounts.h"
#include "finance/statements/StatementFileBytes.h"
#include "finance/statements/StatementImportTexts.h"
#include "finance/statements/StatementImportWrite.h"
#include "host/FileDialogs.h"
#include "storage/Clock.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "storage/Transaction.h"
#include "ui/context/UndoSteps.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>

namespace zelvo {

// The write closure stores counts from the import's callback, and the 50 ms timer on the window's
// thread reads them; atomics keep those loads and stores free of data races. The closure holds its
// own shared_ptr, so the counters outlive a later replacement of m_progress.
struct ImportCsvDialog::Progress {
    std::atomic<qint64> read{0};
    std::atomic<qint64> total{0};
};

ImportCsvDialog::ImportCsvDialog(AppContext& context, const QString& companyId, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("importCsvDialog"));
    setWindowTitle(tr("Import transactions"));
    setMinimumWidth(720);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(22, 20, 22, 20);
    column->setSpacing(12);
    auto* title = new QLabel(tr("Import transactions"), this);
    title->setProperty("role", QStringLiteral("cardTitle"));
    column->addWidget(title);

    auto* pick = new QWidget(this);
    auto* pickColumn = new QVBoxLayout(pick);
    pickColumn->setContentsMargins(0, 0, 0, 0);
    pickColumn->setSpacing(12);
    auto* intro = new QLabel(tr("Pick a statement file exported from your bank or card: CSV, OFX or QFX, QIF, "
                                "CAMT.053 or MT940. Its format is recognised from its content; you'll choose where "
                                "its transactions go on the next step."),
                             pick);
    intro->setProperty("role", QStringLiteral("muted"));
    intro->setWordWrap(true);
    pickColumn->addWidget(intro);
    m_pickError = new QLabel(pick);
    m_pickError->setObjectName(QStringLiteral("pickError"));
    m_pickError->setProperty("role", QStringLiteral("error"));
    m_pickError->setWordWrap(true);
    m_pickError->hide();
    pickColumn->addWidget(m_pickError);
    m_choose = makeButton(tr("Choose file…"), ButtonVariant::Primary, pick);
    m_choose->setObjectName(QStringLiteral("chooseCsvFile"));
    pickColumn->addWidget(m_choose, 0, Qt::AlignLeft);
    pickColumn->addStretch(1);
    column->addWidget(pick, 1);
    // The order of m_pages must match Step's enumerators (Pick, Map, Statements, Done), since
    // showStep shows the page whose index equals int(step).
    m_pages.append(pick);

    m_map = new ImportMappingStep(m_context, companyId, this);
    column->addWidget(m_map, 1);
    m_pages.append(m_map);

    m_statements = new ImportStatementsStep(m_context, companyId, this);
    column->addWidget(m_statements, 1);
    m_pages.append(m_statements);

    auto* done = new QWidget(this);
    auto* doneColumn = new QVBoxLayout(done);
    doneColumn->setContentsMargins(0, 0, 0, 0);
    m_result = new QLabel(done);
    m_result->setObjectName(QStringLiteral("importResult"));
    m_result->setWordWrap(true);
    doneColumn->addWidget(m_result);
    doneColumn->addStretch(1);
    m_done = makeButton(tr("Done"), ButtonVariant::Primary, done);
    m_done->setObjectName(QStringLiteral("importDone"));
    m_undoImport = makeButton(tr("Undo import"), ButtonVariant::Secondary, done);
    m_undoImport->setObjectName(QStringLiteral("undoImport"));
    m_undoImport->hide();
    auto* doneButtons = new QHBoxLayout;
    doneButtons->addStretch(1);
    doneButtons->addWidget(m_undoImport);
    doneButtons->addWidget(m_done);
    doneColumn->addLayout(doneButtons);
    column->addWidget(done, 1);
    m_pages.append(done);

    // The import thread never touches widgets: this timer polls the shared counters instead, and
    // runs only from the start of runImport until its outcome or failure arrives.
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(50);
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        if (!m_progress)
            return;
        QProgressBar* bar = m_map->progressBar();
        const qint64 total = m_progress->total.load();
        // Until the first callback, total stays 0 and the bar keeps the busy range (0, 0) that
        // setImporting gave it. Counts above INT_MAX are clamped because QProgressBar takes int.
        if (total > 0) {
            bar->setRange(0, int(std::min<qint64>(total, INT_MAX)));
            bar->setValue(int(std::min<qint64>(m_progress->read.load(), INT_MAX)));
        }
    });

    connect(m_choose, &QPushButton::clicked, this, &ImportCsvDialog::chooseFile);
    connect(m_map, &ImportMappingStep::backRequested, this, [this] { showStep(Step::Pick); });
    connect(m_map, &ImportMappingStep::importRequested, this, &ImportCsvDialog::runImport);
    connect(m_statements, &ImportStatementsStep::backRequested, this, [this] { showStep(Step::Pick); });
    connect(m_statements, &ImportStatementsStep::importRequested, this, &ImportCsvDialog::runStatementImport);
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_undoImport, &QPushButton::clicked, this, &ImportCsvDialog::undoImport);
    showStep(Step::Pick);
}

ImportCsvDialog::~ImportCsvDialog() = default;

ImportCsvDialog::Step ImportCsvDialog::step() const { return m_step; }

void ImportCsvDialog::showStep(Step step)
{
    // Only the current step is laid out, so the dialog fits it: the pick step is a line and a button, the map
    // step a whole form.
    for (int i = 0; i < int(m_pages.size()); ++i)
        m_pages.at(i)->setVisible(i == int(step));
    m_step = step;
    adjustSize();
    if (step == Step::Map || step == Step::Statements) {
        // The map step takes most of the screen's height; its choices scroll when they need more.
        const QScreen* shown = screen();
        // Example: an available height of 1080 gives room 972, which is capped at 900; with no
        // screen, 800 is used. The width is raised to at least 820 but never shrunk.
        const int room = shown ? shown->availableGeometry().height() * 9 / 10 : 800;
        resize(std::max(width(), 820), std::min(room, 900));
    }
}

void ImportCsvDialog::chooseFile()
{
    // A call while a file is being read or imported does nothing; the button is disabled then too,
    // but chooseFile is also public.
    if (m_busy)
        return;
    m_pickError->clear();
    m_pickError->hide();
    // A cancelled file dialog returns nullopt and leaves the pick page as it was, with its old
    // error already cleared.
    const std::optional<QString> path = m_context.dialogs().openFile(statementFileFilters());
    if (!path)
        return;
    m_busy = true;
    m_choose->setEnabled(false);
    // Captured so that a result arriving after reset(), which increments m_generation, is dropped
    // instead of filling a closed dialog.
    const int generation = m_generation;
    // The CSV is first read with defaultCurrency and not as a liability; ImportMappingStep rereads
    // it in the chosen account's context once an account is selected.
    const ImportContext context{defaultCurrency, false, Clock::current().today().year()};
    // Reading, detection and decoding read the whole file: off the window's thread. The error travels as text,
    // since a future carries only exceptions of its own kind.
    struct Outcome {
        std::shared_ptr<StatementImport> csv;
        std::optional<BankStatementFile> statements;
        QString error;
    };
    QFuture<Outcome> reading = QtConcurrent::run([file = *path, context]() -> Outcome {
        try {
            const QByteArray bytes = read_statement_bytes(file);
            // Every format other than Csv goes to read_bank_statements; its exceptions reach the
            // outer catch like any other.
            if (detect_statement_format(bytes) != StatementFormat::Csv)
                return {nullptr, read_bank_statements(bytes), QString()};
            StatementText text;
            try {
                text = decode_statement_bytes(bytes);
            } catch (const Error& error) {
                // The path is prefixed so the message says which file could not be decoded; the
                // outer catch then turns the CommandError into text.
                throw CommandError(QStringLiteral("%1: %2").arg(file, error.message()));
            }
            return {std::make_shared<StatementImport>(std::move(text), context), std::nullopt, QString()};
        } catch (...) {
            // Catching everything means the future always yields an Outcome, and only this path
            // fills error.
            return {nullptr, std::nullopt, describeError(std::current_exception())};
        }
    });
    // The continuation runs on the dialog's thread, where widgets may be touched, and is skipped
    // if the dialog has been destroyed.
    reading.then(this, [this, generation, file = *path](const Outcome& outcome) {
        if (generation != m_generation)
            return;
        m_busy = false;
        m_choose->setEnabled(true);
        // Checked first, because a structured-format Outcome has no csv pointer and must not be
        // taken for a failure.
        if (outcome.statements) {
            setStatementFile(*outcome.statements);
            return;
        }
        if (!outcome.csv) {
            qCWarning(lcCsv) << "statement could not be read:" << file << outcome.error;
            showPickError(outcome.error);
            return;
        }
        // A file that decodes but has no data rows stays on the pick page instead of opening an
        // empty mapping step.
        if (outcome.csv->table().dataRowCount() == 0) {
            showPickError(import_no_data_rows_text());
            return;
        }
        m_map->setStatement(outcome.csv);
        showStep(Step::Map);
    });
}

void ImportCsvDialog::showPickError(const QString& message)
{
    m_pickError->setText(message);
    m_pickError->show();
    showStep(Step::Pick);
}

void ImportCsvDialog::setStatementFile(BankStatementFile file)
{
    m_statements->setFile(std::move(file));
    showStep(Step::Statements);
}

void ImportCsvDialog::runImport()
{
    const std::shared_ptr<StatementImport> statement = m_map->statement();
    const QString accountId = m_map->accountId();
    // These checks repeat the mapping step's rules for enabling its button: with no account, no
    // kept row in the preview, or a table problem, nothing is written.
    if (m_busy || !statement || accountId.isEmpty() || m_map->preview().kept == 0 || statement->table().problem())
        return;
    // The accounts may not have loaded yet; then the currency comes from an empty list and the
    // undo label carries no account name.
    const QList<AccountRow> accounts = m_map->accounts() ? *m_map->accounts() : QList<AccountRow>();
    const TransactionImportTarget target{m_companyId, accountId, import_currency(accounts, accountId),
                                         m_map->categoryId()};
    const bool skipDuplicates = m_map->skipDuplicates();
    const auto account =
        std::find_if(accounts.begin(), accounts.end(), [&](const AccountRow& a) { return a.id == accountId; });
    const QString label = stepLabel(tr("Import into"), account != accounts.end() ? account->name : QString());
    // The mapping is captured before the write so that the mapping remembered afterwards is the
    // one the import used.
    const ImportMapping mapping = statement->mapping();
    m_busy = true;
    m_map->setImporting(true);
    // Each import gets a fresh Progress, so the bar never starts from a previous run's counts.
    m_progress = std::make_shared<Progress>();
    m_progressTimer->start();
    const std::shared_ptr<Progress> progress = m_progress;
    whenWritten(
        runWrite(
            m_context, Write::CreateTransaction,
            [statement, target, skipDuplicates, progress](Connection& c) {
                // This runs on the database thread; the StatementImport is shared through its
                // pointer, and the callback only stores counters, total before read.
                return import_statement(c, target, statement->table(), statement->mapping(), statement->analysis(),
                                        statement->context(), skipDuplicates,
                                        [progress](qsizetype read, qsizetype total) {
                                            progress->total.store(total);
                                            progress->read.store(read);
                                        });
            },
            label),
        this,
        [this, statement, accountId, mapping, label](const TransactionImportResult& result) {
            m_busy = false;
            m_importLabel = label;
            // Undo is offered only when at least one transaction was written; m_importLabel names
            // the undo step that undoImport reverts.
            m_undoImport->setVisible(result.imported > 0);
            m_progressTimer->stop();
            m_map->setImporting(false);
            QString text = import_result_text(result.imported, result.failed);
            if (const QString leftOut = import_left_out_text(result.leftOutBy); !leftOut.isEmpty())
                text += u'\n' + leftOut;
            if (const QString categorized =
                    import_categorized_text(result.categorizedByRule, result.categorizedBySuggestion);
                !categorized.isEmpty())
                text += u'\n' + categorized;
            if (result.alreadyImported > 0)
                text += u'\n' + import_skipped_text(result.alreadyImported);
            // Remembering runs after the write has succeeded; a failure here only adds a line to
            // the result, and the import stands.
            try {
                RememberedImportMappings(RememberedImportMappings::defaultFilePath())
                    .remember(accountId, statement->table(), mapping);
            } catch (const Error& error) {
                qCWarning(lcCsv) << "import mapping not remembered:" << error.message();
                text += u'\n' + tr("The column mapping could not be remembered: %1").arg(error.message());
            }
            m_result->setText(text);
            showStep(Step::Done);
        },
        [this](const QString& message) {
            m_busy = false;
            m_progressTimer->stop();
            m_map->setImporting(false);
            // Nothing was imported: the map step stays with its choices and says why.
            m_map->problemLine()->setText(message);
            m_map->problemLine()->show();
        });
}

void ImportCsvDialog::runStatementImport()
{
    const QList<ImportStatementsStep::Assignment> assignments = m_statements->assignments();
    // Nothing is written without at least one assignment and something to import, or while another
    // job runs.
    if (m_busy || assignments.isEmpty() || m_statements->toImport() == 0)
        return;
    struct Job {
        BankStatement statement;
        TransactionImportTarget target;
    };
    QList<Job> jobs;
    // assignment.statement indexes into the file's statements; each Job holds its own
    // BankStatement value, and the write closure captures jobs by value.
    for (const ImportStatementsStep::Assignment& assignment : assignments)
        jobs.append({m_statements->file().statements.at(assignment.statement), assignment.target});
    struct Outcome {
        TransactionImportResult total;
        QStringList differences;
    };
    // Only a single-statement import names its account in the undo label; with several statements
    // the name is left empty.
    const QString label =
        stepLabel(tr("Import statement"), jobs.size() == 1 ? jobs.first().statement.account : QString());
    m_busy = true;
    m_statements->setImporting(true);
    whenWritten(
        runWrite(
            m_context, Write::CreateTransaction,
            [jobs](Connection& c) {
                // Every statement of the file, or none of them.
                Transaction all(c);
                Outcome outcome;
                for (const Job& job : jobs) {
                    const TransactionImportResult result = import_bank_statement(c, job.target, job.statement);
                    // Only these four counts are summed across statements; every other field of
                    // total keeps its default value.
                    outcome.total.imported += result.imported;
                    outcome.total.failed += result.failed;
                    outcome.total.leftOut += result.leftOut;
                    outcome.total.alreadyImported += result.alreadyImported;
                }
                // Compared once everything is in, so two statements of one account are both counted.
                for (const Job& job : jobs) {
                    if (const auto difference =
                            closing_balance_difference(c, job.target.accountId, job.target.currency, job.statement))
                        outcome.differences.append(closing_balance_difference_text(*difference));
                }
                all.commit();
                return outcome;
            },
            label),
        this,
        [this, jobs, label](const Outcome& outcome) {
            m_busy = false;
            m_importLabel = label;
            m_undoImport->setVisible(outcome.total.imported > 0);
            m_statements->setImporting(false);
            QString text = statement_import_result_text(outcome.total);
            for (const QString& difference : outcome.differences)
                text += u'\n' + difference;
            try {
                const RememberedStatementAccounts memory(RememberedStatementAccounts::defaultFilePath());
                for (const Job& job : jobs)
                    memory.remember(job.statement.account, job.target.accountId);
            } catch (const Error& error) {
                qCWarning(lcCsv) << "statement accounts not remembered:" << error.message();
                text += u'\n' + tr("The chosen accounts could not be remembered: %1").arg(error.message());
            }
            m_result->setText(text);
            showStep(Step::Done);
        },
        [this](const QString& message) {
            m_busy = false;
            m_statements->setImporting(false);
            // Nothing was imported: the step stays with its choices and says why.
            m_statements->problemLine()->setText(message);
            m_statements->problemLine()->show();
        });
}

void ImportCsvDialog::undoImport()
{
    // Disabled while the undo runs so it cannot be requested twice; it is hidden if the undo
    // succeeds and re-enabled only if it fails.
    m_undoImport->setEnabled(false);
    whenWrittenOrAlert(
        undoStep(m_context, m_importLabel), this,
        [this] {
            m_undoImport->hide();
            m_result->setText(tr("The import was undone: no transaction of it is left."));
        },
        [this] { m_undoImport->setEnabled(true); });
}

void ImportCsvDialog::done(int result)
{
    // An import under way finishes in its transaction; the dialog cannot close in the middle of it.
    if (m_busy && step() == Step::Map && m_progressTimer->isActive())
        return;
    // The statements step has no progress timer, so being busy on that step is enough to refuse
    // closing.
    if (m_busy && step() == Step::Statements)
        return;
    // Closing while a file is still being read is allowed: reset increments m_generation, so the
    // pending read's result is ignored.
    reset();
    QDialog::done(result);
}

void ImportCsvDialog::reset()
{
    ++m_generation;
    m_busy = false;
    m_choose->setEnabled(true);
    m_pickError->clear();
    m_pickError->hide();
    m_result->clear();
    // Both steps clear their statement and choices, so the dialog opens again on an empty pick
    // page.
    m_map->reset();
    m_statements->reset();
    showStep(Step::Pick);
}

} // namespace zelvo
