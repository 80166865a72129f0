/*
 * Shows and changes the category of one transaction in a widget that stays hidden until
 * setTransaction gives it a row. setTransaction stores the row and shows the suggestion mark and
 * Accept only for a suggested category. It hides the whole editor for transfers and refills the
 * select through showOptions, which also reruns whenever the observed category list changes. A
 * pick from the select is written with set_transaction_category, and Accept is written with
 * accept_transaction_category. If a write fails, its handler puts its own control back from the
 * stored row.
 */
#include "TransactionCategoryEditor.h"

#include "finance/categorize/TransactionCategoryChoice.h"
#include "ui/context/AppContext.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/RecordSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

TransactionCategoryEditor::TransactionCategoryEditor(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("transactionCategoryEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* markLine = new QHBoxLayout;
    m_mark = new QLabel(tr("Suggested from earlier transactions"), this);
    m_mark->setObjectName(QStringLiteral("suggestedMark"));
    m_mark->setProperty("role", QStringLiteral("muted"));
    m_mark->setWordWrap(true);
    markLine->addWidget(m_mark, 1);
    m_accept = makeButton(tr("Accept"), ButtonVariant::Outline, this, ButtonSize::Small);
    m_accept->setObjectName(QStringLiteral("acceptCategory"));
    m_accept->setAccessibleName(tr("Accept the suggested category"));
    markLine->addWidget(m_accept);
    column->addLayout(markLine);
    m_select = new RecordSelect(tr("No category"), this);
    m_select->setObjectName(QStringLiteral("changeCategory"));
    m_select->setAccessibleName(tr("Change category"));
    column->addWidget(m_select);

    // The category query is observed for as long as the editor lives, so categories added
    // elsewhere reach the select without another setTransaction.
    m_categories = observe(m_context, reads::transactionCategories(m_context.database()));
    connect(m_categories.get(), &QueryObserver::changed, this, &TransactionCategoryEditor::showOptions);
    connect(m_select, &RecordSelect::valueChosen, this, &TransactionCategoryEditor::choose);
    connect(m_accept, &QPushButton::clicked, this, &TransactionCategoryEditor::accept);
    // setTransaction decides from the row's type whether the editor shows.
    hide();
}

void TransactionCategoryEditor::setTransaction(const TransactionRow& row)
{
    m_row = row;
    const bool suggested = row.categorySource == categorySourceSuggested;
    m_mark->setVisible(suggested);
    m_accept->setVisible(suggested);
    // Enabled again for each row, because accept disables the button and only a failed write
    // enables it again.
    m_accept->setEnabled(true);
    setVisible(row.type != transactionTypeTransfer);
    showOptions();
}

void TransactionCategoryEditor::showOptions()
{
    QList<RecordSelect::Option> options;
    // data() is null until the query has a result; the select then gets no options but is still
    // set to the row's category.
    if (const auto* categories = m_categories.data()) {
        for (const TransactionCategory& category : *categories) {
            // The categories of the row's kind, and the one it has whatever its kind.
            if (category.kind == m_row.type || category.id == m_row.categoryId)
                options.append({category.id, category.name, QColor(category.color)});
        }
    }
    m_select->setOptions(options);
    // The value is set after the options, so it can match an option that was just listed.
    m_select->setValue(m_row.categoryId);
}

void TransactionCategoryEditor::choose(const QString& categoryId)
{
    // The id is copied so the write does not depend on m_row, which another setTransaction can
    // replace before the write ends.
    const QString id = m_row.id;
    // A failure puts the select back on the stored category.
    whenWrittenOrAlert(runWrite(m_context, Write::SetTransactionCategory, id,
                                [id, categoryId](Connection& c) { set_transaction_category(c, id, categoryId); }),
                       this, NoAction{}, [this] { m_select->setValue(m_row.categoryId); });
}

void TransactionCategoryEditor::accept()
{
    const QString id = m_row.id;
    // Disabled while the write runs so a second click cannot send a second accept; a success
    // leaves it disabled.
    m_accept->setEnabled(false);
    whenWrittenOrAlert(runWrite(m_context, Write::AcceptTransactionCategory, id,
                                [id](Connection& c) { accept_transaction_category(c, id); }),
                       this, NoAction{}, [this] { m_accept->setEnabled(true); });
}

} // namespace zelvo
