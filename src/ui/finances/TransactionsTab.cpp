/*
 * Builds the transactions tab: a wrapping filter and action bar above a list of transactions, with
 * a detail panel beside it. Each filter change writes into m_filter and calls readList, which
 * restarts a live query at the first window; scrolling near the end grows that window by a page
 * through readMore. Every arrival of rows goes through showList into the model and then
 * showDetail, which keeps the panel on the selected id or closes it once that id drops out. The
 * account, category and tag reads fill the filters, and all reads report failures to the
 * ReadFailureView around the content.
 */
#include "TransactionsTab.h"

#include "ImportCsvDialog.h"
#include "TransactionDetailPanel.h"
#include "TransactionDialog.h"
#include "TransactionListModel.h"
#include "TransactionRowDelegate.h"
#include "finance/csv/TransactionListExport.h"
#include "host/FileDialogs.h"
#include "host/commands/FileCommands.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/context/FinanceReads.h"
#include "ui/context/MarketingReads.h"
#include "ui/feedback/ReadFailureView.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/RecordOptions.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/Card.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/RecordSelect.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

namespace zelvo {

TransactionsTab::TransactionsTab(AppContext& context, const Company& company, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_company(company)
{
    setObjectName(QStringLiteral("transactionsTab"));
    // The filter is scoped to this company before the first read.
    m_filter.companyId = company.id;
    build();
    // The list first: it is what the tab is opened for.
    readList();
    Database& db = m_context.database();
    // Accounts are read per company; categories and tags are read without a company.
    m_accounts = observe(m_context, reads::accounts(db, company.id));
    m_categories = observe(m_context, reads::transactionCategories(db));
    m_tags = observe(m_context, reads::tags(db));
    bindRecordOptions(m_accountFilter, m_accounts);
    bindRecordOptions(m_categoryFilter, m_categories);
    bindRecordOptions(m_tagFilter, m_tags);
    // The tag filter appears only once tags have arrived and there is at least one; build starts
    // it hidden.
    const auto showTagFilter = [this] {
        const auto* tags = m_tags.data();
        m_tagFilter->setVisible(tags && !tags->isEmpty());
    };
    connect(m_tags.get(), &QueryObserver::changed, this, showTagFilter);
    showTagFilter();
    // readList ran before these reads existed and skipped them, so they are watched here;
    // readWindow watches all four again on every later read.
    for (QueryObserver* read : {m_accounts.get(), m_categories.get(), m_tags.get()})
        m_failure->watch(read);
}

TransactionsTab::~TransactionsTab() = default;

void TransactionsTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // setCompact returns early on an unchanged value, so most resize events change nothing.
    setCompact(width() < compactWidth);
}

void TransactionsTab::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    // The names stay as accessible names and become tooltips while the text is hidden.
    m_import->setText(compact ? QString() : tr("Import…"));
    m_import->setToolTip(compact ? tr("Import…") : QString());
    m_export->setText(compact ? QString() : tr("Export CSV"));
    m_export->setToolTip(compact ? tr("Export CSV") : QString());
    // The change comes during a resize, inside a layout pass: the group, the bar and the tab measure again.
    for (QWidget* level = m_new->parentWidget(); level && level != this; level = level->parentWidget()) {
        if (level->layout())
            level->layout()->invalidate();
        level->updateGeometry();
    }
}

void TransactionsTab::build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 8, 0, 0);
    auto* content = new QWidget;
    // The content goes to the failure view, and only the view is put in the outer layout.
    m_failure = new ReadFailureView(content, this);
    outer->addWidget(m_failure, 1);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    // The bar wraps on a narrow window rather than widening the screen.
    auto* barWidget = new QWidget(content);
    auto* bar = new FlowLayout(barWidget, 8);
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("transactionSearch"));
    m_search->setPlaceholderText(tr("Search payee or notes…"));
    m_search->setClearButtonEnabled(true);
    // A fixed width, so the search field doesn't grow or shrink with what is typed.
    m_search->setFixedWidth(220);
    bar->addWidget(m_search);
    m_accountFilter = new RecordSelect(tr("All accounts"), content);
    m_accountFilter->setObjectName(QStringLiteral("accountFilter"));
    m_accountFilter->setAccessibleName(tr("Account"));
    m_categoryFilter = new RecordSelect(tr("All categories"), content);
    m_categoryFilter->setObjectName(QStringLiteral("categoryFilter"));
    m_categoryFilter->setAccessibleName(tr("Category"));
    m_typeFilter = new QComboBox(content);
    m_typeFilter->setObjectName(QStringLiteral("typeFilter"));
    m_typeFilter->setAccessibleName(tr("Type"));
    m_typeFilter->addItem(tr("All types"), QString());
    m_typeFilter->addItem(tr("Income"), transactionTypeIncome);
    m_typeFilter->addItem(tr("Expense"), transactionTypeExpense);
    m_typeFilter->addItem(tr("Transfer"), transactionTypeTransfer);
    m_tagFilter = new RecordSelect(tr("All tags"), content);
    m_tagFilter->setObjectName(QStringLiteral("tagFilter"));
    m_tagFilter->setAccessibleName(tr("Tag"));
    m_tagFilter->hide();
    // The record selects are combo boxes underneath, cast so all four filters share one sizing
    // loop; the minimum of 12 characters keeps long names from widening the bar.
    for (QComboBox* select : {static_cast<QComboBox*>(m_accountFilter), static_cast<QComboBox*>(m_categoryFilter),
                              m_typeFilter, static_cast<QComboBox*>(m_tagFilter)}) {
        select->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        select->setMinimumContentsLength(12);
        bar->addWidget(select);
    }
    // The actions wrap as one group, so "New transaction" never ends up on a row of its own.
    auto* actions = new QWidget(barWidget);
    actions->setObjectName(QStringLiteral("transactionActions"));
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(8);
    // Any statement file the importer reads, not only CSV.
    m_import = makeButton(tr("Import…"), ButtonVariant::Outline, actions, ButtonSize::Small);
    m_import->setObjectName(QStringLiteral("importCsv"));
    m_import->setIcon(Icons::icon(IconName::Upload));
    m_import->setAccessibleName(tr("Import…"));
    m_export = makeButton(tr("Export CSV"), ButtonVariant::Outline, actions, ButtonSize::Small);
    m_export->setObjectName(QStringLiteral("exportCsv"));
    m_export->setIcon(Icons::icon(IconName::Download));
    m_export->setAccessibleName(tr("Export CSV"));
    m_new = makeButton(tr("New transaction"), ButtonVariant::Primary, actions, ButtonSize::Small);
    m_new->setObjectName(QStringLiteral("newTransaction"));
    m_new->setIcon(Icons::icon(IconName::Plus, IconRole::PrimaryForeground));
    for (QPushButton* button : {m_import, m_export, m_new})
        actionRow->addWidget(button);
    bar->addWidget(actions);
    column->addWidget(barWidget);

    auto* split = new QHBoxLayout;
    split->setSpacing(14);
    auto* listColumn = new QVBoxLayout;
    // The model is owned by the tab, the delegate below by the list.
    m_model = new TransactionListModel(this);
    m_list = new QListView(content);
    m_list->setObjectName(QStringLiteral("transactionList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TransactionRowDelegate(m_list));
    // One height for every row, matching the delegate's constant sizeHint, so the view never
    // measures rows one by one.
    m_list->setUniformItemSizes(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListView { border: none; background: transparent; }"));
    // Mouse tracking gives the delegate State_MouseOver for its hover fill.
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->viewport()->setAutoFillBackground(false);
    // Three rows at least; on the smallest window the list and its filters then fit without the page scrolling.
    m_list->setMinimumHeight(200);
    listColumn->addWidget(m_list, 1);
    m_empty = new EmptyState(IconName::Receipt, tr("No transactions match these filters"), {}, content);
    m_empty->setObjectName(QStringLiteral("noTransactions"));
    m_empty->hide();
    listColumn->addWidget(m_empty);
    listColumn->addStretch(0);
    split->addLayout(listColumn, 3);
    m_detail = new TransactionDetailPanel(m_context, content);
    m_detail->setMinimumWidth(280);
    m_detail->setMaximumWidth(360);
    m_detail->hide();
    // The panel takes 2 parts to the list's 3, held between 280 and 360 pixels; AlignTop keeps it
    // at its own height instead of the list's.
    split->addWidget(m_detail, 2, Qt::AlignTop);
    column->addLayout(split, 1);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_filter.search = text;
        readList();
    });
    connect(m_accountFilter, &RecordSelect::valueChosen, this, [this](const QString& id) {
        m_filter.accountId = id;
        readList();
    });
    connect(m_categoryFilter, &RecordSelect::valueChosen, this, [this](const QString& id) {
        m_filter.categoryId = id;
        readList();
    });
    // activated, not a change of index, so only a choice by the user reads again; the item's data
    // is the type, empty for all types.
    connect(m_typeFilter, &QComboBox::activated, this, [this](int index) {
        m_filter.type = m_typeFilter->itemData(index).toString();
        readList();
    });
    connect(m_tagFilter, &RecordSelect::valueChosen, this, [this](const QString& id) {
        m_filter.tagId = id;
        readList();
    });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Near the end of what is read: read the next window.
        if (value >= m_list->verticalScrollBar()->maximum() - m_list->viewport()->height())
            readMore();
    });
    // Clicking or activating a row selects it by id and opens its details.
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { select(index.data(TransactionListModel::IdRole).toString()); });
    // By keyboard: Enter opens the row's details, and while they are open the arrow keys carry them along.
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex& index) { select(index.data(TransactionListModel::IdRole).toString()); });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        const QString id = current.data(TransactionListModel::IdRole).toString();
        // Only while the panel is open and the current row moved to another id, so arrow keys
        // alone don't open the panel and showDetail's own setCurrentIndex doesn't select again.
        if (current.isValid() && m_detail->isVisible() && id != m_selectedId)
            select(id);
    });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape works while focus is anywhere inside the tab, not only on the list.
    close->setContext(Qt::WidgetWithChildrenShortcut);
    connect(close, &QShortcut::activated, this, [this] {
        if (!m_detail->isVisible())
            return;
        closeDetail();
        // Focus goes back to the list so keyboard navigation goes on from there.
        m_list->setFocus(Qt::ShortcutFocusReason);
    });
    connect(m_new, &QPushButton::clicked, this, &TransactionsTab::openNewTransaction);
    connect(m_import, &QPushButton::clicked, this, &TransactionsTab::openImport);
    connect(m_export, &QPushButton::clicked, this, &TransactionsTab::exportCsv);
    connect(m_detail, &TransactionDetailPanel::closeRequested, this, &TransactionsTab::closeDetail);
    connect(m_detail, &TransactionDetailPanel::deleted, this, &TransactionsTab::closeDetail);
}

void TransactionsTab::readList()
{
    // Any filter change starts again from the first window, dropping pages read by scrolling.
    m_limit = firstWindow;
    readWindow();
}

void TransactionsTab::readMore()
{
    const auto* rows = m_transactions.data();
    // More only once the current window has arrived and was full (a shorter one is the whole list).
    if (!rows || rows->size() < m_limit)
        return;
    // The whole longer window is read again; when it arrives, setRows appends only its new tail,
    // keeping the scroll position.
    m_limit += pageSize;
    readWindow();
}

void TransactionsTab::readWindow()
{
    // Only the newest read is followed: an older read that finishes later changes nothing.
    m_transactions = observe(m_context, reads::transactionsFirst(m_context.database(), m_filter, m_limit));
    connect(m_transactions.get(), &QueryObserver::changed, this, &TransactionsTab::showList);
    // The failure view drops the replaced read and watches the current ones again; a read that
    // doesn't exist yet is skipped.
    m_failure->clearWatched();
    for (QueryObserver* read : {m_transactions.get(), m_accounts.get(), m_categories.get(), m_tags.get()}) {
        if (read)
            m_failure->watch(read);
    }
    // Called at once in case the new read already has rows; otherwise showList returns and waits
    // for changed.
    showList();
}

void TransactionsTab::showList()
{
    const auto* rows = m_transactions.data();
    if (!rows)
        return;
    // A reset clears the view's selection; showDetail afterwards sets the current row again when
    // the selected id is still listed.
    m_model->setRows(*rows);
    m_list->setVisible(!rows->isEmpty());
    m_empty->setVisible(rows->isEmpty());
    showDetail();
}

void TransactionsTab::select(const QString& id)
{
    m_selectedId = id;
    showDetail();
}

void TransactionsTab::showDetail()
{
    const int row = m_model->indexOfId(m_selectedId);
    if (row < 0) {
        // The selected transaction is no longer listed (filtered out or deleted): the panel goes with it.
        if (m_transactions.data())
            closeDetail();
        return;
    }
    // Keeps the highlighted row on the selected transaction after a reset or a filter change.
    m_list->setCurrentIndex(m_model->index(row));
    m_detail->setTransaction(*m_model->rowAt(row));
    m_detail->show();
}

void TransactionsTab::closeDetail()
{
    m_selectedId.clear();
    m_list->clearSelection();
    // Both the selection and the current index are cleared, so the currentChanged handler has
    // nothing to follow.
    m_list->setCurrentIndex({});
    m_detail->hide();
}

TransactionDialog* TransactionsTab::openNewTransaction()
{
    return openNewTransactionDialog(m_context, m_company.id, this);
}

ImportCsvDialog* TransactionsTab::openImport()
{
    auto* dialog = new ImportCsvDialog(m_context, m_company.id, this);
    // The tab keeps no reference to the dialog; it is deleted when it closes, and open() shows it
    // window-modal and returns at once.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void TransactionsTab::exportCsv()
{
    const auto* rows = m_transactions.data();
    // The button does nothing while the list is empty or not read yet; the export reads again with
    // the filter, so it is not limited to the window loaded so far.
    if (!rows || rows->isEmpty())
        return;
    const std::optional<QString> path =
        m_context.dialogs().saveFile(m_company.name + QStringLiteral("-transactions.csv"), {csvFilter()});
    if (!path)
        return;
    // The rows stream straight into the text on the database thread, so the window stays responsive.
    const TransactionFilter filter = m_filter;
    // The filter and path are copied, so the work on the database thread doesn't touch the tab's
    // members.
    const QString destination = *path;
    whenWrittenOrAlert(m_context.database().run([filter, destination](Connection& c) {
        const QByteArray text = transaction_list_csv_utf8(c, filter);
        try {
            write_text_file(destination, QString::fromUtf8(text));
        } catch (const CommandError& error) {
            qCWarning(lcCsv) << "export failed:" << destination << error.message();
            // After logging, the error is thrown again with the destination before its message, so
            // the alert names the file that failed.
            throw CommandError(QStringLiteral("%1: %2").arg(destination, error.message()));
        }
    }),
                       this);
}

} // namespace zelvo
