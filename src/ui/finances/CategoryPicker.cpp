/*
 * Picks a transaction category with a combo box, or adds a new one through a name field shown on a
 * second page of a QStackedWidget. rebuild fills the combo from loaded() (the observed categories,
 * plus the one just added) filtered by kind, and reselects m_value; m_rebuilding keeps chooseIndex
 * quiet while it runs. Choosing the sentinel entry switches to the name page. addCategory runs a
 * create write; on success it keeps the new category in m_added, selects it and emits valueChosen,
 * and on failure it emits failed. m_saving stops a second write while one is pending.
 */
#include "CategoryPicker.h"

#include "finance/CategoryRules.h"
#include "ui/context/FinanceReads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/Buttons.h"
#include "ui/widgets/ColorDot.h"
#include "ui/widgets/ComboPopup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>
#include <functional>

namespace zelvo {

namespace {

// Item data of the last combo entry; chooseIndex compares against it to open the name field
// instead of choosing a category.
const QString newCategoryData = QStringLiteral("\x01new");

// Enter adds and Escape cancels in the name field; both are consumed so the dialog neither submits nor closes.
class NameKeys final : public QObject {
public:
    NameKeys(QObject* parent, std::function<void()> add, std::function<void()> cancel)
        : QObject(parent)
        , m_add(std::move(add))
        , m_cancel(std::move(cancel))
    {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ShortcutOverride is consumed too, so a shortcut such as the dialog's own Escape never
        // takes the key first.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                // The callbacks run only on KeyPress, so one keystroke acts once even though two
                // event types are consumed.
                if (event->type() == QEvent::KeyPress)
                    key == Qt::Key_Escape ? m_cancel() : m_add();
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_add;
    std::function<void()> m_cancel;
};

} // namespace

CategoryPicker::CategoryPicker(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("categoryPicker"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_select = new QComboBox(m_stack);
    m_select->setAccessibleName(tr("Category")); // the label above names the picker, not its drop-down
    showEveryEntry(m_select);                    // the last entry creates a new one
    m_select->setObjectName(QStringLiteral("categorySelect"));
    m_select->setPlaceholderText(tr("No category"));
    m_stack->addWidget(m_select);

    auto* adding = new QWidget(m_stack);
    auto* line = new QHBoxLayout(adding);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    m_name = new QLineEdit(adding);
    m_name->setObjectName(QStringLiteral("newCategoryName"));
    m_name->setPlaceholderText(tr("e.g. Internet"));
    m_name->setAccessibleName(tr("New category"));
    line->addWidget(m_name, 1);
    m_add = makeButton(tr("Add"), ButtonVariant::Primary, adding, ButtonSize::Small);
    m_add->setObjectName(QStringLiteral("addCategory"));
    // Not an auto-default, so in a dialog these buttons do not become the default button when they
    // get focus.
    m_add->setAutoDefault(false);
    line->addWidget(m_add);
    m_cancel = makeButton(tr("Cancel"), ButtonVariant::Ghost, adding, ButtonSize::Small);
    m_cancel->setObjectName(QStringLiteral("cancelCategory"));
    m_cancel->setAutoDefault(false);
    line->addWidget(m_cancel);
    m_stack->addWidget(adding);
    // Focus given to the picker goes to whichever widget is on the current page; startAdding and
    // stopAdding switch this.
    setFocusProxy(m_select);

    // The filter is parented to the name field, so it is deleted with the field.
    m_name->installEventFilter(new NameKeys(
        m_name,
        [this] {
            if (m_add->isEnabled())
                addCategory();
        },
        [this] { stopAdding(); }));
    // activated comes only from user choices, not from setCurrentIndex, so rebuild never reports a
    // value.
    connect(m_select, &QComboBox::activated, this, &CategoryPicker::chooseIndex);
    connect(m_name, &QLineEdit::textChanged, this, &CategoryPicker::updateAdd);
    connect(m_add, &QPushButton::clicked, this, &CategoryPicker::addCategory);
    connect(m_cancel, &QPushButton::clicked, this, &CategoryPicker::stopAdding);

    m_categories = observe(m_context, reads::transactionCategories(m_context.database()));
    connect(m_categories.get(), &QueryObserver::changed, this, [this] {
        m_added.reset(); // a read after the insert holds it
        rebuild();
    });
    rebuild();
    updateAdd();
}

CategoryPicker::~CategoryPicker() = default;

// Page 1 is the adding page, the second one added to the stack.
bool CategoryPicker::isAdding() const { return m_stack->currentIndex() == 1; }

void CategoryPicker::setKind(const QString& kind)
{
    // The same kind again skips the rebuild.
    if (m_kind == kind)
        return;
    m_kind = kind;
    rebuild();
}

void CategoryPicker::setValue(const QString& categoryId)
{
    m_value = categoryId;
    rebuild();
}

QList<TransactionCategory> CategoryPicker::loaded() const
{
    QList<TransactionCategory> categories;
    if (const auto* read = m_categories.data())
        categories = *read;
    // m_added is appended only while the read lacks its id, so the category is never listed twice.
    if (m_added && std::none_of(categories.cbegin(), categories.cend(),
                                [this](const TransactionCategory& category) { return category.id == m_added->id; }))
        categories.append(*m_added);
    return categories;
}

void CategoryPicker::rebuild()
{
    m_rebuilding = true;
    m_select->clear();
    // Index 0 holds an empty id, which stands for no category.
    m_select->addItem(tr("No category"), QString());
    for (const TransactionCategory& category : categoriesOfKind(loaded(), m_kind))
        m_select->addItem(colorDotIcon(colorFromText(category.color)), category.name, category.id);
    m_select->insertSeparator(m_select->count());
    m_select->addItem(tr("+ New category…"), newCategoryData);
    // A category of the other kind stays chosen (it is still saved) but is not listed: the placeholder shows.
    const int index = m_value.isEmpty() ? 0 : m_select->findData(m_value);
    // An empty value selects index 0. An id not in the list gives -1 from findData, and the
    // placeholder shows.
    m_select->setCurrentIndex(index);
    m_rebuilding = false;
}

void CategoryPicker::chooseIndex(int index)
{
    // Negative indexes are ignored, and so are calls made while rebuild refills the combo.
    if (m_rebuilding || index < 0)
        return;
    const QString data = m_select->itemData(index).toString();
    if (data == newCategoryData) {
        startAdding();
        return;
    }
    m_value = data;
    Q_EMIT valueChosen(m_value);
}

void CategoryPicker::startAdding()
{
    rebuild(); // the select goes back to the chosen category behind the name field
    m_name->clear();
    m_stack->setCurrentIndex(1);
    setFocusProxy(m_name);
    m_name->setFocus(Qt::OtherFocusReason);
    updateAdd();
}

void CategoryPicker::stopAdding()
{
    m_name->clear();
    m_stack->setCurrentIndex(0);
    setFocusProxy(m_select);
    m_select->setFocus(Qt::OtherFocusReason);
    rebuild();
}

// A name of only spaces keeps Add disabled, and so does a write still pending.
void CategoryPicker::updateAdd() { m_add->setEnabled(!m_saving && !m_name->text().trimmed().isEmpty()); }

void CategoryPicker::addCategory()
{
    // The count passed in is every loaded category of either kind, including m_added. A rejected
    // input or a pending write makes the call do nothing.
    const std::optional<TransactionCategory> input = newCategoryInput(m_name->text(), m_kind, loaded().size());
    if (!input || m_saving)
        return;
    m_saving = true;
    updateAdd();
    whenWritten(
        runWrite(m_context, Write::CreateCategory,
                 [category = *input](Connection& c) { return create_category(c, category); }),
        this,
        [this](const TransactionCategory& created) {
            m_saving = false;
            // m_added and m_value are set before stopAdding because its rebuild must list the new
            // category and select it.
            m_added = created;
            m_value = created.id;
            stopAdding();
            Q_EMIT valueChosen(m_value);
        },
        [this](const QString& message) {
            m_saving = false;
            // The name page stays open with the typed name, so Add can be tried again.
            updateAdd();
            Q_EMIT failed(message);
        });
}

} // namespace zelvo
