#include "ImportStatementsStep.h"

#include "ImportStepParts.h"
#include "finance/Money.h"
#include "finance/TransactionRules.h"
#include "finance/csv/ImportTexts.h"
#include "finance/statements/RememberedStatementAccounts.h"
#include "finance/statements/StatementSummary.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/VerticalScrollArea.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace zelvo {

namespace {

constexpr qsizetype previewRowsPerStatement = 10;

QString formatLabel(StatementFormat format)
{
    switch (format) {
    case StatementFormat::Csv:
        return QStringLiteral("CSV");
    case StatementFormat::Ofx:
        return QStringLiteral("OFX/QFX");
    case StatementFormat::Qif:
        return QStringLiteral("QIF");
    case StatementFormat::Camt053:
        return QStringLiteral("CAMT.053");
    case StatementFormat::Mt940:
        return QStringLiteral("MT940");
    }
    return {};
}

QString dayText(const QString& date)
{
    const QDate day = QDate::fromString(date, Qt::ISODate);
    return day.isValid() ? day.toString(QStringLiteral("MMM d, yyyy")) : date;
}

} // namespace

ImportStatementsStep::ImportStatementsStep(AppContext& context, const QString& companyId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("importStatementsStep"));
    build();
    m_accounts = observe(m_context, reads::accounts(m_context.database(), companyId));
    connect(m_accounts.get(), &QueryObserver::changed, this, &ImportStatementsStep::fillAccountSelects);
}

ImportStatementsStep::~ImportStatementsStep() = default;

void ImportStatementsStep::build()
{
    ImportStepLayout frame(this);
    QVBoxLayout* column = frame.column();

    m_format = importLineLabel(QStringLiteral("statementFormat"), QStringLiteral("muted"), this);
    column->addWidget(m_format);

    m_statements = readOnlyTable(
        QStringLiteral("statementList"),
        {tr("Statement account"), tr("Currency"), tr("Entries"), tr("From"), tr("To"), tr("Import into")}, this);
    m_statements->setAccessibleName(tr("Statements in the file"));
    m_statements->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
    m_statements->setMinimumHeight(110);
    column->addWidget(m_statements);

    auto* hint = importLineLabel(QStringLiteral("statementHint"), QStringLiteral("muted"), this);
    hint->setText(tr("Negative amounts import as expenses, the others as income. Entries already in the account "
                     "are skipped."));
    column->addWidget(hint);

    m_preview = readOnlyTable(QStringLiteral("statementPreview"),
                              {tr("Date"), tr("Payee"), tr("Notes"), tr("Amount"), tr("Status")}, this);
    m_preview->setAccessibleName(tr("Preview of the first entries"));
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_preview->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_preview->setMinimumHeight(180);
    column->addWidget(m_preview, 1);

    m_problem = importLineLabel(QStringLiteral("statementProblem"), QStringLiteral("error"), this);
    m_problem->hide();
    column->addWidget(m_problem);
    m_count = importLineLabel(QStringLiteral("statementCount"), {}, this);
    column->addWidget(m_count);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("statementProgress"));
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 0);
    m_progress->hide();
    column->addWidget(m_progress);
    frame.finish(QStringLiteral("statementBack"), QStringLiteral("statementImportRun"), import_button_text(0));
    m_back = frame.backButton();
    m_import = frame.importButton();

    connect(m_back, &QPushButton::clicked, this, &ImportStatementsStep::backRequested);
    connect(m_import, &QPushButton::clicked, this, &ImportStatementsStep::importRequested);
}

void ImportStatementsStep::setFile(BankStatementFile file)
{
    ++m_generation;
    m_file = std::move(file);
    m_duplicates.clear();
    m_loading.clear();
    m_problem->clear();
    m_problem->hide();
    showStatements();
}

void ImportStatementsStep::reset() { setFile({}); }

void ImportStatementsStep::setImporting(bool importing)
{
    m_importing = importing;
    for (QComboBox* select : std::as_const(m_selects))
        select->setEnabled(!importing);
    m_back->setEnabled(!importing);
    m_progress->setVisible(importing);
    if (importing) {
        m_problem->clear();
        m_problem->hide();
        m_import->setText(tr("Importing…"));
        m_import->setEnabled(false);
    } else {
        showPreview();
    }
}

QString ImportStatementsStep::duplicatesKey(qsizetype statement, const QString& accountId) const
{
    return QString::number(statement) + u'|' + accountId;
}

QList<ImportStatementsStep::Assignment> ImportStatementsStep::assignments() const
{
    QList<Assignment> result;
    const QList<AccountRow> accounts = m_accounts.data() ? *m_accounts.data() : QList<AccountRow>();
    for (qsizetype i = 0; i < m_selects.size(); ++i) {
        const QString accountId = m_selects.at(i)->currentData().toString();
        const AccountRow* account = findAccount(accounts, accountId);
        if (!account)
            continue;
        result.append({i, {m_companyId, account->id, account->currency, QString()}});
    }
    return result;
}

void ImportStatementsStep::showStatements()
{
    const qsizetype statements = m_file.statements.size();
    m_format->setText(
        statements == 0
            ? QString()
            : tr("Detected format: %1, %n statement(s).", nullptr, int(statements)).arg(formatLabel(m_file.format)));
    // The view owns the selects in its cells and lets them go with their rows.
    m_selects.clear();
    m_statements->setRowCount(0);
    m_statements->setRowCount(int(m_file.statements.size()));
    for (int i = 0; i < m_file.statements.size(); ++i) {
        const StatementSummary summary = summarize_statement(m_file.statements.at(i));
        const QStringList cells{summary.account.isEmpty() ? tr("(no account number)") : summary.account,
                                summary.currency, QString::number(summary.count), dayText(summary.first),
                                dayText(summary.last)};
        for (int c = 0; c < cells.size(); ++c)
            m_statements->setItem(i, c, new QTableWidgetItem(cells.at(c)));
        auto* select = new QComboBox(m_statements);
        select->setObjectName(QStringLiteral("statementAccount_%1").arg(i));
        select->setAccessibleName(tr("Import statement %1 into").arg(cells.first()));
        m_statements->setCellWidget(i, 5, select);
        m_selects.append(select);
        connect(select, &QComboBox::activated, this, [this, select] {
            select->setProperty("userChose", true);
            loadDuplicates();
            showPreview();
        });
    }
    fillAccountSelects();
}

void ImportStatementsStep::fillAccountSelects()
{
    const QList<AccountRow> accounts = m_accounts.data() ? *m_accounts.data() : QList<AccountRow>();
    std::optional<RememberedStatementAccounts> memory;
    try {
        memory.emplace(RememberedStatementAccounts::defaultFilePath());
    } catch (const Error& error) {
        // Only the proposal is lost.
        qCWarning(lcCsv) << "remembered statement accounts unavailable:" << error.message();
    }
    for (qsizetype i = 0; i < m_selects.size(); ++i) {
        QComboBox* select = m_selects.at(i);
        // The user's own choice stays; until there is one, the account chosen last time is proposed (once the
        // accounts have arrived).
        const bool userChose = select->property("userChose").toBool();
        const QString chosen =
            userChose || !memory ? select->currentData().toString() : memory->find(m_file.statements.at(i).account);
        select->clear();
        select->addItem(tr("Don't import"), QString());
        for (const AccountRow& account : accounts)
            select->addItem(accountOptionLabel(account), account.id);
        const int index = chosen.isEmpty() ? 0 : select->findData(chosen);
        select->setCurrentIndex(std::max(index, 0));
    }
    loadDuplicates();
    showPreview();
}

void ImportStatementsStep::loadDuplicates()
{
    for (const Assignment& assignment : assignments()) {
        const QString key = duplicatesKey(assignment.statement, assignment.target.accountId);
        if (m_duplicates.contains(key) || m_loading.value(key))
            continue;
        m_loading.insert(key, true);
        const int generation = m_generation;
        const BankStatement statement = m_file.statements.at(assignment.statement);
        const QString accountId = assignment.target.accountId;
        whenWritten(
            m_context.database().run(
                [accountId, statement](Connection& c) { return StatementDuplicates::load(c, accountId, statement); }),
            this,
            [this, key, generation](const StatementDuplicates& duplicates) {
                if (generation != m_generation)
                    return;
                m_loading.remove(key);
                m_duplicates.insert(key, duplicates);
                showPreview();
            },
            [this, key, generation](const QString& message) {
                if (generation != m_generation)
                    return;
                m_loading.remove(key);
                m_problem->setText(message);
                m_problem->show();
            });
    }
}

void ImportStatementsStep::showPreview()
{
    const ThemePalette& palette = ThemeManager::currentPalette();
    const QList<Assignment> chosen = assignments();
    QList<StatementPreviewRow> rows;
    QList<QString> currencies;
    m_toImport = 0;
    qsizetype already = 0;
    qsizetype entries = 0;
    bool complete = true;
    for (const Assignment& assignment : chosen) {
        const BankStatement& statement = m_file.statements.at(assignment.statement);
        const auto duplicates =
            m_duplicates.constFind(duplicatesKey(assignment.statement, assignment.target.accountId));
        if (duplicates == m_duplicates.constEnd())
            complete = false;
        const StatementImportPreview preview = preview_bank_statement_import(
            assignment.target, statement, duplicates == m_duplicates.constEnd() ? nullptr : &*duplicates,
            StatementImportOptions{}, previewRowsPerStatement);
        for (const StatementPreviewRow& row : preview.rows) {
            rows.append(row);
            currencies.append(assignment.target.currency);
        }
        m_toImport += preview.toImport;
        already += preview.alreadyImported;
        entries += statement.entries.size() + statement.skipped.size();
    }

    m_preview->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const StatementPreviewRow& row = rows.at(i);
        const double signedAmount = row.record.type == transactionTypeExpense ? -row.record.amount : row.record.amount;
        QString status;
        if (row.outcome == StatementEntryOutcome::AlreadyImported)
            status = tr("Already imported");
        else if (row.outcome == StatementEntryOutcome::LeftOut)
            status = tr("Left out: no usable date or amount");
        const QStringList cells{row.entry.date, row.record.payee, row.record.notes,
                                row.outcome == StatementEntryOutcome::LeftOut && !std::isfinite(row.entry.amount)
                                    ? QStringLiteral("—")
                                    : format_money(signedAmount, currencies.at(i)),
                                status};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (row.outcome != StatementEntryOutcome::Import)
                item->setForeground(c == 4 && row.outcome == StatementEntryOutcome::LeftOut ? palette.destructive
                                                                                            : palette.mutedForeground);
            m_preview->setItem(i, c, item);
        }
    }

    QString count;
    if (chosen.isEmpty() && !m_file.statements.isEmpty())
        count = tr("Choose the account each statement goes into.");
    else if (!chosen.isEmpty())
        count = tr("%1 of %2 entries will import.").arg(m_toImport).arg(entries);
    if (already > 0)
        count += u' ' + import_already_imported_text(already);
    m_count->setText(count);
    if (!m_importing) {
        m_import->setText(import_button_text(m_toImport));
        // The counts are final once every chosen account's transactions are read.
        m_import->setEnabled(complete && m_toImport > 0);
    }
}

} // namespace zelvo
