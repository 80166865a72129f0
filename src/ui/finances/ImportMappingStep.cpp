/*
 * Builds the CSV mapping page: a column select for each import field, date order, decimal
 * separator, layout options, target account and default category, above a preview table and
 * counts. Edits flow into a shared StatementImport: mapping changes apply at once through
 * mappingEdited, while layout, quote and account-context changes go through reread, which works on
 * a copy off the window's thread for files over 2000 data rows. showStatement writes the statement
 * back into the controls with m_updating set, so their signals do not feed edits back. showPreview
 * and showPreviewResult recount and decide whether the import button is enabled, and generation
 * counters drop rereads that a newer one or a reset has superseded.
 */
#include "ImportMappingStep.h"

#include "ImportCategoryPreview.h"
#include "ImportLeftOutRows.h"
#include "ImportPreviewCounter.h"
#include "ImportStepParts.h"

#include "finance/Money.h"
#include "finance/TransactionRules.h"
#include "finance/csv/ImportTexts.h"
#include "finance/csv/RememberedImportMappings.h"
#include "finance/csv/TransactionImport.h"
#include "storage/Clock.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/RecordOptions.h"
#include "ui/theme/ThemeManager.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/FormFields.h"
#include "ui/widgets/RecordSelect.h"
#include "ui/widgets/VerticalScrollArea.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace zelvo {

namespace {

// The number of rows shown in the preview table.
constexpr qsizetype previewRows = 10;
// Up to this many data rows the preview reads the whole file at once (a few milliseconds); beyond it the counts come
// from a pass off the window's thread.
constexpr qsizetype countAtOnceRows = 2000;

QString dateOrderName(DateOrder order)
{
    switch (order) {
    case DateOrder::DayFirst:
        return QObject::tr("day first");
    case DateOrder::MonthFirst:
        return QObject::tr("month first");
    case DateOrder::YearFirst:
        return QObject::tr("year first");
    // Detected breaks out to the name after the switch, as does any value outside the enumerators.
    case DateOrder::Detected:
        break;
    }
    return QObject::tr("detected");
}

// Every value but Comma, Detected included, is named full stop.
QString separatorName(DecimalSeparator separator)
{
    return separator == DecimalSeparator::Comma ? QObject::tr("comma") : QObject::tr("full stop");
}

} // namespace

ImportMappingStep::ImportMappingStep(AppContext& context, const QString& companyId, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_companyId(companyId)
{
    setObjectName(QStringLiteral("importMappingStep"));
    build();
    // Account changes refill the account select through showAccounts; the categories are bound
    // straight to the category select.
    m_accounts = observe(m_context, reads::accounts(m_context.database(), companyId));
    m_categories = observe(m_context, reads::transactionCategories(m_context.database()));
    connect(m_accounts.get(), &QueryObserver::changed, this, &ImportMappingStep::showAccounts);
    bindRecordOptions(m_category, m_categories);
    // Fills the account select once now, in case the observer already holds data.
    showAccounts();
}

ImportMappingStep::~ImportMappingStep() = default;

void ImportMappingStep::build()
{
    // The choices and the preview scroll; the buttons stay in view on a short screen.
    ImportStepLayout frame(this);
    QVBoxLayout* column = frame.column();

    m_detected = importLineLabel(QStringLiteral("importDetected"), QStringLiteral("muted"), this);
    column->addWidget(m_detected);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int position = 0;
    // Fields fill three per grid row: position 0 to 2 is row 0 and position 3 starts row 1; the
    // date order, separator and skip-lines fields continue the same count.
    for (const ImportFieldLabel& field : kImportFields) {
        const QString key = QLatin1String(field.key);
        // The category column is only ever the program's own export, which detection recognises by itself.
        if (key == u"category")
            continue;
        auto* select = new QComboBox(this);
        select->setObjectName(QStringLiteral("map_") + key);
        select->setPlaceholderText(tr("Not mapped"));
        // Pairs each field key with its select; fieldSelect, mappingEdited and showStatement find
        // a field's select by its key.
        m_fields.append({key, select});
        grid->addWidget(labeledField(tr(field.label), select, this), position / 3, position % 3);
        ++position;
        // activated fires only on a user's choice, not when showStatement refills the select, and
        // the guard also ignores choices with no statement loaded.
        connect(select, &QComboBox::activated, this, [this, key](int) {
            if (m_updating || !m_statement)
                return;
            mappingEdited();
        });
    }
    m_dateOrder = new QComboBox(this);
    m_dateOrder->setObjectName(QStringLiteral("dateOrder"));
    m_decimal = new QComboBox(this);
    m_decimal->setObjectName(QStringLiteral("decimalSeparator"));
    grid->addWidget(labeledField(tr("Date order"), m_dateOrder, this), position / 3, position % 3);
    ++position;
    grid->addWidget(labeledField(tr("Decimal separator"), m_decimal, this), position / 3, position % 3);
    ++position;
    m_skipLines = new QSpinBox(this);
    m_skipLines->setObjectName(QStringLiteral("skipLines"));
    // Up to 1000 lines can be skipped at the top of the file.
    m_skipLines->setRange(0, 1000);
    grid->addWidget(labeledField(tr("Skip lines at top"), m_skipLines, this), position / 3, position % 3);
    column->addLayout(grid);

    auto* checks = new QHBoxLayout;
    checks->setSpacing(16);
    m_header = new QCheckBox(tr("First row is a header"), this);
    m_header->setObjectName(QStringLiteral("firstRowIsHeader"));
    m_reverseSign = new QCheckBox(tr("Reverse the sign"), this);
    m_reverseSign->setObjectName(QStringLiteral("reverseSign"));
    m_skipDuplicates = new QCheckBox(tr("Skip rows already imported"), this);
    m_skipDuplicates->setObjectName(QStringLiteral("skipDuplicates"));
    m_quotesAsText = new QCheckBox(tr("Read quotes as plain text"), this);
    m_quotesAsText->setObjectName(QStringLiteral("quotesAsText"));
    m_quotesAsText->setToolTip(tr("For a file with a quote that is never closed"));
    // Hidden until showStatement finds an open quote or the option is already on.
    m_quotesAsText->hide();
    for (QCheckBox* check : {m_header, m_reverseSign, m_skipDuplicates, m_quotesAsText})
        checks->addWidget(check);
    checks->addStretch(1);
    column->addLayout(checks);

    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("importAccount"));
    m_account->setPlaceholderText(tr("Select account"));
    m_category = new RecordSelect(tr("No category"), this);
    m_category->setObjectName(QStringLiteral("importCategory"));
    column->addLayout(fieldPair(labeledField(tr("Import into account"), m_account, this),
                                labeledField(tr("Default category (optional)"), m_category, this)));

    auto* hint = importLineLabel(QStringLiteral("importHint"), QStringLiteral("muted"), this);
    hint->setText(tr("Positive amounts import as income, negative amounts as expenses. * required fields."));
    column->addWidget(hint);

    m_table = readOnlyTable(
        QStringLiteral("importPreview"),
        {tr("Date"), tr("Payee"), tr("Amount"), tr("Left out"), ImportCategoryPreview::columnTitle()}, this);
    // Column 4 of the preview table is filled by ImportCategoryPreview.
    m_categoryPreview = new ImportCategoryPreview(m_context, m_companyId, m_table, 4);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_table->setMinimumHeight(180);
    column->addWidget(m_table, 1);
    m_emptyPreview = importLineLabel(QStringLiteral("emptyPreview"), QStringLiteral("muted"), this);
    m_emptyPreview->setText(tr("Map at least Date and Amount to see a preview."));
    column->addWidget(m_emptyPreview);
    m_problem = importLineLabel(QStringLiteral("importProblem"), QStringLiteral("error"), this);
    column->addWidget(m_problem);
    m_count = importLineLabel(QStringLiteral("importCount"), {}, this);
    column->addWidget(m_count);
    m_already = importLineLabel(QStringLiteral("importAlready"), QStringLiteral("muted"), this);
    column->addWidget(m_already);
    m_leftOutRows = new ImportLeftOutRows(this);
    column->addWidget(m_leftOutRows);
    m_counter = new ImportPreviewCounter(this);
    connect(m_counter, &ImportPreviewCounter::counted, this, [this](const ImportPreview& preview) {
        m_preview = preview;
        showPreviewResult();
    });
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_progress->setTextVisible(false);
    m_progress->hide();
    column->addWidget(m_progress);
    frame.finish(QStringLiteral("importBack"), QStringLiteral("importRun"), import_button_text(0));
    m_back = frame.backButton();
    m_import = frame.importButton();

    connect(m_back, &QPushButton::clicked, this, &ImportMappingStep::backRequested);
    connect(m_import, &QPushButton::clicked, this, &ImportMappingStep::importRequested);
    for (QComboBox* select : {m_dateOrder, m_decimal}) {
        connect(select, &QComboBox::activated, this, [this] {
            if (!m_updating && m_statement)
                mappingEdited();
        });
    }
    connect(m_reverseSign, &QCheckBox::toggled, this, [this] {
        if (!m_updating && m_statement)
            mappingEdited();
    });
    connect(m_header, &QCheckBox::toggled, this, [this] {
        if (!m_updating && m_statement)
            layoutEdited();
    });
    connect(m_quotesAsText, &QCheckBox::toggled, this, [this](bool asText) {
        if (m_updating || !m_statement)
            return;
        reread([asText](StatementImport& s) { s.setQuotesAsText(asText); });
    });
    connect(m_skipLines, &QSpinBox::valueChanged, this, [this] {
        if (!m_updating && m_statement)
            layoutEdited();
    });
    // This works even without a statement: it loads the account's existing transactions and
    // recounts the preview.
    connect(m_skipDuplicates, &QCheckBox::toggled, this, [this] {
        if (m_updating)
            return;
        loadExisting();
        showPreview();
    });
    connect(m_account, &QComboBox::activated, this, &ImportMappingStep::chooseAccount);
}

void ImportMappingStep::setStatement(std::shared_ptr<StatementImport> statement)
{
    // Incrementing the generation drops any reread of a previous statement still running.
    ++m_rereadGeneration;
    setRereading(false);
    m_statement = std::move(statement);
    showStatement();
    // With an account already chosen, the new statement is reread in that account's context;
    // otherwise it keeps the context the dialog read it with.
    if (const std::optional<ImportContext> context = accountContext(); m_statement && context)
        reread([context = *context](StatementImport& s) { s.setContext(context); });
}

std::optional<ImportContext> ImportMappingStep::accountContext() const
{
    // With no account chosen or found, there is no context, and callers keep the statement's
    // current one.
    const QList<AccountRow> accounts = m_accounts.data() ? *m_accounts.data() : QList<AccountRow>();
    const AccountRow* account = findAccount(accounts, accountId());
    if (!account)
        return std::nullopt;
    // The account's currency decides undetermined date orders; a card account reads positive charges as expenses.
    return ImportContext{account->currency, isLiabilityType(account->type), Clock::current().today().year()};
}

void ImportMappingStep::reread(const std::function<void(StatementImport&)>& change)
{
    // At most 2000 data rows are changed inline. The remembered mapping for the chosen account is
    // applied after every change, so it replaces the mapping the statement holds then.
    if (m_statement->table().dataRowCount() <= countAtOnceRows) {
        change(*m_statement);
        applyRemembered();
        showStatement();
        return;
    }
    // A pass over the whole of a large file: on a copy, off the window's thread, while the choices wait for it.
    auto copy = std::make_shared<StatementImport>(*m_statement);
    const int generation = ++m_rereadGeneration;
    // Any running count belongs to the old statement, so it is cancelled.
    m_counter->cancel();
    setRereading(true);
    QtConcurrent::run([copy, change] {
        change(*copy);
        return copy;
    }).then(this, [this, generation](const std::shared_ptr<StatementImport>& statement) {
        if (generation != m_rereadGeneration)
            return;
        setRereading(false);
        m_statement = statement;
        applyRemembered();
        showStatement();
    });
}

void ImportMappingStep::setRereading(bool rereading)
{
    m_rereading = rereading;
    // Covers every combo box, button and spin box under the step, nested ones included, and stays
    // disabled while an import runs.
    for (QWidget* control : findChildren<QWidget*>()) {
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control) ||
            qobject_cast<QSpinBox*>(control))
            control->setEnabled(!rereading && !m_importing);
    }
    if (rereading) {
        // What the preview counted belongs to the statement as it was.
        m_preview.counted = false;
        m_count->setText(tr("Reading the file again…"));
        // The button stays off until showPreviewResult sees a finished count and no reread.
        m_import->setEnabled(false);
    }
}

void ImportMappingStep::reset()
{
    // m_updating is set so clearing the account and unchecking skip duplicates do not reach their
    // handlers; it is cleared before the preview is rebuilt.
    m_updating = true;
    m_counter->cancel();
    ++m_rereadGeneration;
    setRereading(false);
    m_statement.reset();
    m_existing.reset();
    m_existingAccount.clear();
    m_preview = {};
    m_account->setCurrentIndex(-1);
    m_category->setValue(QString());
    m_skipDuplicates->setChecked(false);
    m_updating = false;
    setImporting(false);
    showStatement();
}

void ImportMappingStep::setImporting(bool importing)
{
    // The import button is left out because its text and enabled state follow the import state
    // below and the preview.
    m_importing = importing;
    for (QWidget* control : findChildren<QWidget*>()) {
        if ((qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control) ||
             qobject_cast<QSpinBox*>(control)) &&
            control != m_import)
            control->setEnabled(!importing);
    }
    m_progress->setVisible(importing);
    if (importing) {
        // Range (0, 0) shows a busy bar until the dialog's timer sets a real range.
        m_progress->setRange(0, 0);
        m_import->setText(tr("Importing…"));
        m_import->setEnabled(false);
    } else {
        // After an import, showPreview restores the button's text and enabled state from the
        // counts.
        showPreview();
    }
}

QString ImportMappingStep::accountId() const { return m_account->currentData().toString(); }

const QString& ImportMappingStep::categoryId() const { return m_category->value(); }

bool ImportMappingStep::skipDuplicates() const { return m_skipDuplicates->isChecked(); }

QComboBox* ImportMappingStep::fieldSelect(const QString& key) const
{
    for (const auto& [name, select] : m_fields) {
        if (name == key)
            return select;
    }
    return nullptr;
}

void ImportMappingStep::showAccounts()
{
    // The chosen account is kept by its id across a refresh; if it is gone, findData gives -1 and
    // the choice clears.
    const QString chosen = accountId();
    const auto* accounts = m_accounts.data();
    m_account->clear();
    if (accounts) {
        for (const AccountRow& account : *accounts)
            m_account->addItem(accountOptionLabel(account), account.id);
    }
    m_account->setCurrentIndex(chosen.isEmpty() ? -1 : m_account->findData(chosen));
    showPreview();
}

void ImportMappingStep::chooseAccount()
{
    // Existing transactions are loaded first, so the duplicate check follows the new account.
    loadExisting();
    const std::optional<ImportContext> context = accountContext();
    if (m_statement && context)
        reread([context = *context](StatementImport& s) { s.setContext(context); });
    else
        showStatement();
}

void ImportMappingStep::applyRemembered()
{
    if (!m_statement || accountId().isEmpty())
        return;
    try {
        const RememberedImportMappings memory(RememberedImportMappings::defaultFilePath());
        // The memory is looked up by account and matched against the table; with no match, the
        // statement keeps its mapping.
        if (const std::optional<ImportMapping> remembered = memory.find(accountId(), m_statement->table()))
            m_statement->setMapping(*remembered);
    } catch (const Error& error) {
        // Only the proposal is lost; the detected mapping stays.
        qCWarning(lcCsv) << "remembered import mappings unavailable:" << error.message();
    }
}

void ImportMappingStep::loadExisting()
{
    const QString account = accountId();
    // Nothing is loaded unless skip duplicates is checked and an account is chosen.
    if (!m_skipDuplicates->isChecked() || account.isEmpty()) {
        return;
    }
    // The loaded transactions are cached per account, so choosing the same account again does not
    // reload them.
    if (m_existing && m_existingAccount == account)
        return;
    m_existing.reset();
    // m_existingAccount is set before the load finishes, so a result for an account no longer
    // chosen is dropped in the handler.
    m_existingAccount = account;
    QPointer<ImportMappingStep> self(this);
    whenWritten(
        m_context.database().run([account](Connection& c) { return ExistingTransactions::load(c, account); }), this,
        [this, account](const ExistingTransactions& existing) {
            if (m_existingAccount != account)
                return;
            m_existing = existing;
            showPreview();
        },
        [this](const QString& message) {
            // Clearing the account lets the next attempt load again.
            m_existingAccount.clear();
            m_problem->setText(message);
            m_problem->show();
        });
}

void ImportMappingStep::mappingEdited()
{
    ImportMapping mapping = m_statement->mapping();
    for (const auto& [key, select] : m_fields) {
        // The "Not mapped" item carries -1, and an empty select has invalid data, which is also
        // read as -1.
        const int column = select->currentData().isValid() ? select->currentData().toInt() : -1;
        for (const ImportFieldLabel& field : kImportFields) {
            if (key == QLatin1String(field.key)) {
                // field.column points to the member of ImportMapping for this field; fields whose
                // select has not changed are skipped.
                const std::optional<qsizetype> before = mapping.*field.column;
                const std::optional<qsizetype> after = column < 0 ? std::nullopt : std::optional<qsizetype>(column);
                if (before == after)
                    continue;
                mapping.*field.column = after;
                // One amount shape at a time: a single column, or debit and credit.
                if (after && (key == u"debit" || key == u"credit"))
                    mapping.amount.reset();
                if (after && key == u"amount") {
                    mapping.debit.reset();
                    mapping.credit.reset();
                }
            }
        }
    }
    // The Detected item carries int(DateOrder::Detected), so choosing it hands the date order back
    // to detection; the separator works the same way.
    mapping.dateOrder = DateOrder(m_dateOrder->currentData().toInt());
    mapping.decimalSeparator = DecimalSeparator(m_decimal->currentData().toInt());
    mapping.reverseSign = m_reverseSign->isChecked();
    m_statement->setMapping(mapping);
    showStatement();
}

void ImportMappingStep::layoutEdited()
{
    // The header row and the skipped lines change which rows are data, so they go through reread
    // rather than a mapping change.
    reread([header = m_header->isChecked(), lines = m_skipLines->value()](StatementImport& s) {
        s.setFirstRowIsHeader(header);
        s.setSkipLines(lines);
    });
}

void ImportMappingStep::showStatement()
{
    // While the controls are refilled, setChecked and setValue fire toggled and valueChanged, and
    // every handler ignores them because m_updating is set.
    m_updating = true;
    if (!m_statement) {
        for (const auto& [key, select] : m_fields)
            select->clear();
        m_updating = false;
        showPreview();
        return;
    }
    const StatementImport& statement = *m_statement;
    const StatementTable& table = statement.table();
    const ImportMapping& mapping = statement.mapping();
    const QStringList labels = table.columnLabels();
    for (const auto& [key, select] : m_fields) {
        select->clear();
        select->addItem(tr("Not mapped"), -1);
        for (qsizetype i = 0; i < labels.size(); ++i)
            select->addItem(labels.at(i), int(i));
        for (const ImportFieldLabel& field : kImportFields) {
            if (key == QLatin1String(field.key)) {
                const std::optional<qsizetype> column = mapping.*field.column;
                // A field with no mapped column shows "Not mapped" at index 0.
                select->setCurrentIndex(column ? select->findData(int(*column)) : 0);
            }
        }
    }
    m_dateOrder->clear();
    const DateOrder effectiveOrder = statement.dateOrder();
    // The Detected item names the order the statement actually uses, for example "Detected (day
    // first)".
    m_dateOrder->addItem(tr("Detected (%1)").arg(dateOrderName(effectiveOrder)), int(DateOrder::Detected));
    m_dateOrder->addItem(tr("Day first"), int(DateOrder::DayFirst));
    m_dateOrder->addItem(tr("Month first"), int(DateOrder::MonthFirst));
    m_dateOrder->addItem(tr("Year first"), int(DateOrder::YearFirst));
    m_dateOrder->setCurrentIndex(m_dateOrder->findData(int(mapping.dateOrder)));
    m_decimal->clear();
    // The separator shown is the one detected for the amount column, or for the debit column (else
    // credit) when the amount is split.
    const std::optional<qsizetype> amountColumn =
        mapping.usesDebitCredit() ? (mapping.debit ? mapping.debit : mapping.credit) : mapping.amount;
    m_decimal->addItem(tr("Detected (%1)").arg(separatorName(statement.decimalSeparator(amountColumn))),
                       int(DecimalSeparator::Detected));
    m_decimal->addItem(tr("Full stop"), int(DecimalSeparator::FullStop));
    m_decimal->addItem(tr("Comma"), int(DecimalSeparator::Comma));
    m_decimal->setCurrentIndex(m_decimal->findData(int(mapping.decimalSeparator)));
    m_header->setChecked(table.layout().firstRowIsHeader);
    // Offered once a quote is found open, so the user decides how the file is read.
    m_quotesAsText->setChecked(table.layout().quotesAsText);
    m_quotesAsText->setVisible(table.layout().quotesAsText || table.problem().has_value());
    m_skipLines->setValue(int(table.layout().skipLines));
    m_reverseSign->setChecked(mapping.reverseSign);

    const QString detected =
        tr("%1 file, %n data row(s)", nullptr, int(table.dataRowCount())).arg(statement.source().encoding);
    m_detected->setText(
        statement.analysis().ownExport
            ? tr("%1; recognised as this program's own export (the direction comes from Type).").arg(detected)
            : detected + u'.');
    m_updating = false;
    showPreview();
}

void ImportMappingStep::showPreview()
{
    // Existing transactions are passed only when skipping is on and they have loaded; until then
    // the preview counts without them.
    const ExistingTransactions* existing = m_skipDuplicates->isChecked() && m_existing ? &*m_existing : nullptr;
    m_counter->cancel();
    if (!m_statement) {
        m_preview = {};
    } else if (m_statement->table().dataRowCount() <= countAtOnceRows) {
        // A small file is counted in one call, with the listed left-out rows capped at
        // kListedRows.
        m_preview = m_statement->preview(existing, previewRows, ImportLeftOutRows::kListedRows);
    } else {
        // The first rows at once, the whole file's counts when the pass over it is done.
        m_preview = m_statement->firstRows(previewRows);
        // The background count starts only when firstRows has not already counted the whole file.
        if (!m_preview.counted)
            m_counter->start(*m_statement, existing, previewRows, ImportLeftOutRows::kListedRows);
    }
    showPreviewResult();
}

void ImportMappingStep::showPreviewResult()
{
    const QList<AccountRow> accounts = m_accounts.data() ? *m_accounts.data() : QList<AccountRow>();
    const QString currency = import_currency(accounts, accountId());
    const ThemePalette& palette = ThemeManager::currentPalette();
    m_table->setRowCount(int(m_preview.rows.size()));
    for (int i = 0; i < m_preview.rows.size(); ++i) {
        const ImportRow& row = m_preview.rows.at(i);
        const QStringList cells{row.date.value_or(QStringLiteral("—")), row.payee,
                                row.amount ? format_money(*row.amount, currency) : QStringLiteral("—"),
                                row.isKept() ? QString() : left_out_reason_text(row.leftOut)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            if (!row.isKept())
                item->setForeground(c == 3 ? palette.destructive : palette.mutedForeground);
            m_table->setItem(i, c, item);
        }
    }
    // The "Left out" column is hidden when no row is left out or already imported.
    m_table->setColumnHidden(3, m_preview.leftOut == 0 && m_preview.alreadyImported == 0);
    m_categoryPreview->show(m_preview.rows, accountId(), categoryId());

    const std::optional<QString> problem = m_statement ? m_statement->table().problem() : std::nullopt;
    // With a statement loaded, a message not from the table, such as a failed load of existing
    // transactions, is cleared on the next preview; without a statement it stays as it is.
    if (problem) {
        m_problem->setText(*problem);
        m_problem->show();
    } else if (!m_problem->text().isEmpty() && m_statement) {
        m_problem->clear();
        m_problem->hide();
    } else {
        m_problem->setVisible(!m_problem->text().isEmpty());
    }
    const bool counted = m_preview.counted;
    // The hint to map Date and Amount appears only once counting has finished and no row is kept.
    m_emptyPreview->setVisible(m_preview.kept == 0 && counted);
    m_count->setText(counted ? import_count_text(m_preview.kept, m_preview.dataRows, m_preview.leftOutBy)
                             : tr("Counting the rows of the whole file…"));
    m_already->setText(
        counted && m_preview.alreadyImported > 0 ? import_already_imported_text(m_preview.alreadyImported) : QString());
    m_already->setVisible(!m_already->text().isEmpty());
    // Rows already imported count toward the left-out total, and an unfinished count hides the
    // list.
    m_leftOutRows->setRows(counted ? m_preview.leftOutRows : QList<ImportRow>(),
                           counted ? m_preview.leftOut + m_preview.alreadyImported : 0);
    // While a reread runs, its message replaces the count text.
    if (m_rereading)
        m_count->setText(tr("Reading the file again…"));
    if (!m_importing) {
        m_import->setText(counted ? import_button_text(m_preview.kept) : tr("Import transactions"));
        // The button needs a finished count, no reread, a chosen account, at least one kept row
        // and no table problem, the same rules runImport checks again.
        m_import->setEnabled(counted && !m_rereading && !accountId().isEmpty() && m_preview.kept > 0 && !problem);
    }
}

} // namespace zelvo
