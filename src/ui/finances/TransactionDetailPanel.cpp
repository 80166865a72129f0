/*
 * A detail card for one transaction, built once in the constructor and refilled by setTransaction.
 * Each call rebuilds the grid of value lines and passes the row to the category editor. The tag
 * query and the receipts panel are replaced only when the transaction id changes. Tags are written
 * at each selection change, and a failed write shows the stored tags again. Delete asks for
 * confirmation, emits deleted at once, then writes the delete.
 */
#include "TransactionDetailPanel.h"

#include "RuleDialog.h"
#include "TransactionCategoryEditor.h"
#include "TransactionTexts.h"
#include "finance/Money.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/panels/AttachedAssetsPanel.h"
#include "ui/panels/TagPicker.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ClearLayout.h"
#include "ui/widgets/DateFormat.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/MessageBoxes.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Labels get a "role" property of "cardTitle", the same role as the panel's title.
QLabel* sectionTitle(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("cardTitle"));
    return label;
}

} // namespace

TransactionDetailPanel::TransactionDetailPanel(AppContext& context, QWidget* parent)
    : QFrame(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("transactionDetail"));
    setProperty("role", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("detailTitle"));
    m_title->setProperty("role", QStringLiteral("cardTitle"));
    m_title->setWordWrap(true);
    names->addWidget(m_title);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("detailDate"));
    m_date->setProperty("role", QStringLiteral("muted"));
    names->addWidget(m_date);
    head->addLayout(names, 1);
    m_close = makeIconButton(IconName::Close, tr("Close"), ButtonVariant::Ghost, this);
    m_close->setObjectName(QStringLiteral("closeDetail"));
    head->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(head);

    m_lines = new QGridLayout;
    m_lines->setHorizontalSpacing(12);
    m_lines->setVerticalSpacing(6);
    // Column 1, which holds the values, takes the spare width.
    m_lines->setColumnStretch(1, 1);
    column->addLayout(m_lines);

    m_category = new TransactionCategoryEditor(m_context, this);
    column->addWidget(m_category);
    m_createRule = makeButton(tr("Create a rule from this"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_createRule->setObjectName(QStringLiteral("createRuleFromTransaction"));
    column->addWidget(m_createRule, 0, Qt::AlignLeft);

    column->addWidget(sectionTitle(tr("Tags"), this));
    m_tags = new TagPicker(m_context, this);
    m_tags->setObjectName(QStringLiteral("detailTags"));
    column->addWidget(m_tags);

    column->addWidget(sectionTitle(tr("Receipt"), this));
    m_receiptBox = new QVBoxLayout;
    m_receiptBox->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_receiptBox);

    m_delete = makeButton(tr("Delete transaction"), ButtonVariant::Destructive, this, ButtonSize::Small);
    m_delete->setObjectName(QStringLiteral("deleteTransaction"));
    m_delete->setIcon(Icons::icon(IconName::Trash, IconRole::PrimaryForeground));
    column->addWidget(m_delete, 0, Qt::AlignLeft);
    column->addStretch(1);

    connect(m_close, &QPushButton::clicked, this, &TransactionDetailPanel::closeRequested);
    connect(m_tags, &TagPicker::selectionChanged, this, &TransactionDetailPanel::saveTags);
    connect(m_delete, &QPushButton::clicked, this, &TransactionDetailPanel::deleteTransaction);
    connect(m_createRule, &QPushButton::clicked, this, &TransactionDetailPanel::openRuleFromTransaction);
}

TransactionDetailPanel::~TransactionDetailPanel() = default;

void TransactionDetailPanel::setTransaction(const TransactionRow& row)
{
    // Compared before m_row is overwritten. The same id means the shown transaction is only being
    // refreshed, so the tag query and receipts panel below are kept.
    const bool other = row.id != m_row.id;
    m_row = row;
    m_title->setText(transactionTitle(row));
    m_date->setText(displayDate(row.date));

    // The old lines are removed first, so each call lays out the grid again from row 0.
    clearLayout(m_lines);
    // Type, Account and Amount are always listed, and the other lines only when their field is not
    // empty. For example, a transaction with no transfer account, category, product, campaign or
    // notes gets three lines: Type, Account, Amount.
    QList<std::pair<QString, QString>> lines{{tr("Type"), row.type}, {tr("Account"), row.accountName}};
    if (!row.transferAccountId.isEmpty())
        lines.append({tr("To account"), row.transferAccountName});
    if (!row.categoryId.isEmpty())
        lines.append({tr("Category"), row.categoryName});
    lines.append({tr("Amount"), format_money(row.amount, row.currency)});
    if (!row.productName.isEmpty())
        lines.append({tr("Product"), row.productName});
    if (!row.campaignName.isEmpty())
        lines.append({tr("Campaign"), row.campaignName});
    if (!row.notes.isEmpty())
        lines.append({tr("Notes"), row.notes});
    int line = 0;
    for (const auto& [label, value] : lines) {
        auto* name = new QLabel(label, this);
        name->setProperty("role", QStringLiteral("muted"));
        // capitalizeWords is applied to every value, notes and formatted amount included.
        auto* shown = new QLabel(capitalizeWords(value), this);
        shown->setObjectName(QStringLiteral("detailValue"));
        // valueOf finds a value by this property; the name labels do not carry it, so the lookup
        // passes over them.
        shown->setProperty("label", label);
        shown->setWordWrap(true);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_lines->addWidget(name, line, 0, Qt::AlignTop);
        m_lines->addWidget(shown, line, 1);
        ++line;
    }
    m_category->setTransaction(row);

    if (!other)
        return;
    // Assigning the new query replaces the previous transaction's query in m_tagIds.
    m_tagIds = observe(m_context, reads::transactionTags(m_context.database(), row.id));
    connect(m_tagIds.get(), &QueryObserver::changed, this, &TransactionDetailPanel::showTags);
    // Called at once, since the query may already hold data before it signals a change.
    showTags();

    // Deleting a null pointer does nothing, so the first transaction shown goes through this line
    // as well.
    delete m_receipts;
    AssetFilter filter;
    filter.transactionId = row.id;
    AssetScope scope;
    scope.companyId = row.companyId;
    scope.transactionId = row.id;
    m_receipts = new AttachedAssetsPanel(m_context, filter, scope, this);
    m_receipts->setObjectName(QStringLiteral("detailReceipts"));
    m_receiptBox->addWidget(m_receipts);
}

QString TransactionDetailPanel::valueOf(const QString& label) const
{
    // Every grid item is checked, and the first label whose "label" property matches is returned.
    // Its text is the shown text, capitalized by capitalizeWords.
    for (int i = 0; i < m_lines->count(); ++i) {
        const auto* value = qobject_cast<QLabel*>(m_lines->itemAt(i)->widget());
        if (value && value->property("label").toString() == label)
            return value->text();
    }
    return {};
}

void TransactionDetailPanel::showTags()
{
    if (const QStringList* ids = m_tagIds.data())
        m_tags->setSelectedIds(*ids);
}

void TransactionDetailPanel::saveTags(const QStringList& ids)
{
    // The id is copied so the write does not follow m_row if another transaction is shown before
    // it ends.
    const QString id = m_row.id;
    // The failure handler checks self, which becomes null if the panel is destroyed before the
    // write fails.
    QPointer<TransactionDetailPanel> self(this);
    whenWrittenOrAlert(runWrite(m_context, Write::SetTransactionTags, id,
                                [id, ids](Connection& c) { set_transaction_tags(c, id, ids); }),
                       this, NoAction{}, [self] {
                           // The picker shows what is stored again.
                           if (self)
                               self->showTags();
                       });
}

RuleDialog* TransactionDetailPanel::openRuleFromTransaction()
{
    auto* dialog = new RuleDialog(m_context, m_row.companyId, this);
    // The dialog deletes itself once closed, so the returned pointer is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->startFromTransaction(m_row);
    dialog->open();
    return dialog;
}

void TransactionDetailPanel::deleteTransaction()
{
    // An empty id means no transaction has been shown yet, so there is nothing to delete.
    if (m_row.id.isEmpty() || !MessageBoxes::confirmDelete(this, tr("Delete this transaction?")))
        return;
    const QString id = m_row.id;
    // The panel closes at once; a failure brings a message box.
    Q_EMIT deleted();
    whenWrittenOrAlert(runWrite(
                           m_context, Write::DeleteTransaction, id, [id](Connection& c) { delete_transaction(c, id); },
                           stepLabel(tr("Delete transaction"), m_row.payee)),
                       parentWidget());
}

} // namespace zelvo
