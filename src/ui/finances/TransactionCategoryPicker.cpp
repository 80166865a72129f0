/*
 * A category drop-down that can turn into a small "add a category" form. A stacked widget holds
 * the combo box on page 0 and the name field with Add and Cancel on page 1. rebuild refills the
 * combo from the observed categories of m_kind and reselects m_value; it runs when the kind or
 * value is set, when the query changes and after adding. Activating the "+ New category…" entry
 * switches to page 1, and any other entry stores its id and emits valueChosen. addCategory writes
 * the new category; on success it selects it, returns to the combo and emits valueChosen, and on
 * failure it emits failed.
 */
#include "TransactionCategoryPicker.h"

#include "finance/CategoryRules.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ComboPopup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace zelvo {

namespace {
// Item data of the "+ New category…" entry; chooseIndex compares each activated item's data with
// it to tell this entry from a category.
const QString newCategoryData = QStringLiteral("\x01new");
} // namespace

TransactionCategoryPicker::TransactionCategoryPicker(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_select = new QComboBox(this);
    m_select->setAccessibleName(tr("Category")); // the label above names the picker, not its drop-down
    showEveryEntry(m_select);                    // the last entry creates a new one
    m_select->setObjectName(QStringLiteral("categorySelect"));
    m_select->setPlaceholderText(tr("No category"));
    m_stack->addWidget(m_select);

    auto* adding = new QWidget(this);
    auto* row = new QHBoxLayout(adding);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_name = new QLineEdit(adding);
    m_name->setObjectName(QStringLiteral("newCategoryName"));
    m_name->setPlaceholderText(tr("e.g. Internet"));
    // eventFilter takes Enter and Escape from this field.
    m_name->installEventFilter(this);
    row->addWidget(m_name, 1);
    m_add = makeButton(tr("Add"), ButtonVariant::Primary, adding, ButtonSize::Small);
    m_add->setObjectName(QStringLiteral("addCategory"));
    // Not auto-default, so neither button becomes a dialog's default button when it gets focus.
    m_add->setAutoDefault(false);
    row->addWidget(m_add);
    m_cancel = makeButton(tr("Cancel"), ButtonVariant::Ghost, adding, ButtonSize::Small);
    m_cancel->setObjectName(QStringLiteral("cancelCategory"));
    m_cancel->setAutoDefault(false);
    row->addWidget(m_cancel);
    m_stack->addWidget(adding);

    connect(m_select, &QComboBox::activated, this, &TransactionCategoryPicker::chooseIndex);
    connect(m_name, &QLineEdit::textChanged, this, &TransactionCategoryPicker::updateAdd);
    connect(m_add, &QPushButton::clicked, this, &TransactionCategoryPicker::addCategory);
    connect(m_cancel, &QPushButton::clicked, this, &TransactionCategoryPicker::stopAdding);

    m_categories = observe(m_context, reads::transactionCategories(m_context.database()));
    connect(m_categories.get(), &QueryObserver::changed, this, &TransactionCategoryPicker::rebuild);
    // Filled once here, since the query may already hold data before any changed signal arrives.
    rebuild();
    updateAdd();
}

TransactionCategoryPicker::~TransactionCategoryPicker() = default;

// Page 1 is the adding row, the second widget added to the stack.
bool TransactionCategoryPicker::isAdding() const { return m_stack->currentIndex() == 1; }

void TransactionCategoryPicker::setKind(const QString& kind)
{
    // A call with the current kind returns early and leaves the combo as it is.
    if (m_kind == kind)
        return;
    m_kind = kind;
    rebuild();
}

void TransactionCategoryPicker::setValue(const QString& categoryId)
{
    m_value = categoryId;
    rebuild();
}

void TransactionCategoryPicker::rebuild()
{
    // chooseIndex ignores any activation while this flag is set.
    m_rebuilding = true;
    m_select->clear();
    m_select->addItem(tr("No category"), QString());
    if (const auto* categories = m_categories.data()) {
        for (const TransactionCategory& category : categoriesOfKind(*categories, m_kind))
            m_select->addItem(category.name, category.id);
    }
    m_select->insertSeparator(m_select->count());
    m_select->addItem(tr("+ New category…"), newCategoryData);
    // A category of the other kind stays chosen but is not listed: the placeholder shows then.
    const int index = m_value.isEmpty() ? 0 : m_select->findData(m_value);
    m_select->setCurrentIndex(index);
    m_rebuilding = false;
}

void TransactionCategoryPicker::chooseIndex(int index)
{
    // Index -1 means no item and is ignored, like anything activated during a rebuild.
    if (m_rebuilding || index < 0)
        return;
    const QString data = m_select->itemData(index).toString();
    if (data == newCategoryData) {
        startAdding();
        return;
    }
    // "No category" carries an empty string, so choosing it stores and emits an empty id.
    m_value = data;
    Q_EMIT valueChosen(m_value);
}

void TransactionCategoryPicker::startAdding()
{
    m_stack->setCurrentIndex(1);
    m_name->setFocus(Qt::OtherFocusReason);
    updateAdd();
}

void TransactionCategoryPicker::stopAdding()
{
    // The name is cleared so the next "+ New category…" starts empty. The rebuild puts the combo
    // back on m_value instead of the activated "+ New category…" entry.
    m_name->clear();
    m_stack->setCurrentIndex(0);
    rebuild();
}

// Add is enabled only for a name that is not blank and only while no write is running.
void TransactionCategoryPicker::updateAdd() { m_add->setEnabled(!m_saving && !m_name->text().trimmed().isEmpty()); }

void TransactionCategoryPicker::addCategory()
{
    const auto* categories = m_categories.data();
    // When newCategoryInput returns no value, nothing is written.
    const std::optional<TransactionCategory> input =
        newCategoryInput(m_name->text(), m_kind, categories ? categories->size() : 0);
    if (!input || m_saving)
        return;
    // Set before the write starts, so Enter or Add cannot start a second write while the first
    // runs.
    m_saving = true;
    updateAdd();
    whenWritten(
        runWrite(m_context, Write::CreateCategory,
                 [category = *input](Connection& c) { return create_category(c, category); }),
        this,
        [this](const TransactionCategory& created) {
            m_saving = false;
            // m_value is set before stopAdding so its rebuild selects the new category. If the
            // query does not list it yet, findData gives -1 and the placeholder shows until the
            // next query change rebuilds the combo.
            m_value = created.id;
            stopAdding();
            Q_EMIT valueChosen(m_value);
        },
        [this](const QString& message) {
            // The adding row and the typed name stay in place, so the user can correct the name
            // and try again.
            m_saving = false;
            updateAdd();
            Q_EMIT failed(message);
        });
}

bool TransactionCategoryPicker::eventFilter(QObject* watched, QEvent* event)
{
    // Enter adds and Escape cancels here, without submitting or closing the surrounding dialog.
    if (watched == m_name && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addCategory();
            // Returning true consumes the key so it goes no further.
            return true;
        }
        if (key == Qt::Key_Escape) {
            stopAdding();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelvo
