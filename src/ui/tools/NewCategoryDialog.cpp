/*
 * Collects a category name and creates the category through a database write, closing the dialog
 * only when the write succeeds. updateSubmit enables Create only for a name that is not blank
 * while no write is running. submit sets m_running for the length of the write so a second press
 * cannot start another one, and both outcomes clear it again.
 */
#include "NewCategoryDialog.h"

#include "records/Tools.h"
#include "ui/context/Reads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/FormFields.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

NewCategoryDialog::NewCategoryDialog(AppContext& context, QWidget* parent)
    : FormDialog(tr("New category"), parent)
    , m_context(context)
    , m_name(new QLineEdit(this))
{
    setObjectName(QStringLiteral("newCategoryDialog"));
    setMinimumWidth(400);
    m_name->setObjectName(QStringLiteral("categoryName"));
    m_name->setPlaceholderText(tr("e.g. Email"));
    body()->addWidget(labeledField(tr("Name"), m_name, this));
    addCancelButton();
    QPushButton* create = addSubmitButton(tr("Create"));
    create->setObjectName(QStringLiteral("createCategory"));
    connect(m_name, &QLineEdit::textChanged, this, &NewCategoryDialog::updateSubmit);
    connect(this, &FormDialog::submitRequested, this, &NewCategoryDialog::submit);
    updateSubmit();
}

void NewCategoryDialog::start()
{
    clearError();
    open();
    m_name->setFocus(Qt::OtherFocusReason);
}

void NewCategoryDialog::updateSubmit()
{
    submitButton()->setEnabled(!m_running && !m_name->text().trimmed().isEmpty());
}

void NewCategoryDialog::submit()
{
    const QString name = m_name->text().trimmed();
    // The same checks as the button's, repeated here because submitRequested may arrive without a
    // click on Create.
    if (name.isEmpty() || m_running)
        return;
    m_running = true;
    updateSubmit();
    whenWrittenInDialog(
        runWrite(m_context, Write::CreateToolCategory, [name](Connection& c) { return create_tool_category(c, name); }),
        this,
        [this] {
            m_running = false;
            // The name is cleared only on success, so a cancelled or failed attempt keeps the text
            // for the next opening.
            m_name->clear();
            accept();
        },
        [this] {
            // On failure the dialog stays open with the typed name, and updateSubmit enables
            // Create again.
            m_running = false;
            updateSubmit();
        });
}

} // namespace zelvo
