/*
 * Collects a category, a label and an address for a new tool tab and creates the tab through a
 * database write. start fills the select sorted by name and sets the target category in m_target;
 * after that, only the user's choice in the select changes it. submit turns the address into a
 * stored URL with toolTabUrl and runs the write, with m_running blocking a second write until the
 * result arrives. Success clears the texts and accepts; failure leaves the dialog open as it was.
 */
#include "NewToolDialog.h"

#include "ui/context/Reads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/FormFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace zelvo {

QString toolTabUrl(const QString& typed)
{
    const QString url = typed.trimmed();
    if (url.startsWith(u"http://", Qt::CaseInsensitive) || url.startsWith(u"https://", Qt::CaseInsensitive))
        return url;
    return QStringLiteral("https://") + url;
}

NewToolDialog::NewToolDialog(AppContext& context, QWidget* parent)
    : FormDialog(tr("New tool"), parent)
    , m_context(context)
    , m_category(new QComboBox(this))
    , m_label(new QLineEdit(this))
    , m_url(new QLineEdit(this))
{
    setObjectName(QStringLiteral("newToolDialog"));
    setMinimumWidth(420);
    m_category->setObjectName(QStringLiteral("toolCategory"));
    m_categoryField = labeledField(tr("Category"), m_category, this);
    body()->addWidget(m_categoryField);
    m_label->setObjectName(QStringLiteral("toolLabel"));
    m_label->setPlaceholderText(tr("e.g. Gmail — Work"));
    body()->addWidget(labeledField(tr("Label"), m_label, this));
    m_url->setObjectName(QStringLiteral("toolUrl"));
    m_url->setPlaceholderText(QStringLiteral("mail.google.com"));
    body()->addWidget(labeledField(tr("URL"), m_url, this));
    addCancelButton();
    QPushButton* add = addSubmitButton(tr("Add"));
    add->setObjectName(QStringLiteral("addTool"));

    // activated fires only on a user's choice, not on the setCurrentIndex in start, so start sets
    // m_target itself and this handler follows later picks.
    connect(m_category, &QComboBox::activated, this,
            [this](int index) { m_target = m_category->itemData(index).toString(); });
    connect(m_label, &QLineEdit::textChanged, this, &NewToolDialog::updateSubmit);
    connect(m_url, &QLineEdit::textChanged, this, &NewToolDialog::updateSubmit);
    connect(this, &FormDialog::submitRequested, this, &NewToolDialog::submit);
    updateSubmit();
}

void NewToolDialog::start(const QString& categoryId, const QList<ToolCategory>& categories)
{
    m_target = categoryId;
    // Sorting a copy leaves the caller's list untouched; stable_sort keeps the given order among
    // names that compare equal under the locale.
    QList<ToolCategory> byName = categories;
    std::stable_sort(byName.begin(), byName.end(), [](const ToolCategory& a, const ToolCategory& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    m_category->clear();
    for (const ToolCategory& category : std::as_const(byName))
        m_category->addItem(category.name, category.id);
    // If categoryId is not among the categories, findData gives -1 and the select shows no choice,
    // while m_target still holds categoryId.
    m_category->setCurrentIndex(m_category->findData(categoryId));
    // With one category or none the field is hidden, and the target stays the id passed in.
    m_categoryField->setVisible(categories.size() > 1);
    clearError();
    open();
    m_label->setFocus(Qt::OtherFocusReason);
}

void NewToolDialog::updateSubmit()
{
    submitButton()->setEnabled(!m_running && !m_label->text().trimmed().isEmpty() &&
                               !m_url->text().trimmed().isEmpty());
}

void NewToolDialog::submit()
{
    const QString label = m_label->text().trimmed();
    // An empty m_target stops the write even when both texts are filled; updateSubmit does not
    // look at it, so Add can be enabled here without effect.
    if (label.isEmpty() || m_url->text().trimmed().isEmpty() || m_target.isEmpty() || m_running)
        return;
    const QString url = toolTabUrl(m_url->text());
    // The values are copied so the write works on what was typed at submit time, whatever the
    // fields hold later.
    const QString categoryId = m_target;
    m_running = true;
    updateSubmit();
    whenWrittenInDialog(
        runWrite(m_context, Write::CreateToolTab,
                 [categoryId, label, url](Connection& c) { return create_tool_tab(c, categoryId, label, url); }),
        this,
        [this] {
            m_running = false;
            m_label->clear();
            m_url->clear();
            accept();
        },
        [this] {
            m_running = false;
            updateSubmit();
        });
}

} // namespace zelvo
