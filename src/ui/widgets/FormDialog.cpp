#include "FormDialog.h"

#include "Buttons.h"
#include "CheckedLineEdit.h"
#include "ui/theme/Density.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zelvo {

namespace {

// Grows a shown dialog whenever its content needs more height than it has (an error line appears, a field shows
// its problem under it, a wrapped message takes three lines): the layout would otherwise take the room from the
// fields, cutting inputs in half and shrinking text areas to one line. The minimum width the dialogs set keeps
// Qt's own layout from enforcing a minimum height, so this does it.
class GrowWithContent : public QObject {
public:
    explicit GrowWithContent(QWidget* dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::LayoutRequest && !m_pending) {
            // After the layout has taken the request, so its sizes are those of the new content.
            m_pending = true;
            QTimer::singleShot(0, this, [this] {
                m_pending = false;
                growDialog(m_dialog);
            });
        }
        return false;
    }

private:
    QWidget* m_dialog;
    bool m_pending = false;
};

} // namespace

void growDialog(QWidget* dialog)
{
    QLayout* layout = dialog->layout();
    if (!layout || !dialog->isVisible())
        return;
    layout->activate();
    const int needed =
        layout->hasHeightForWidth() ? layout->totalHeightForWidth(dialog->width()) : layout->totalSizeHint().height();
    if (dialog->height() < needed)
        dialog->resize(dialog->width(), needed);
}

FormDialog::FormDialog(const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("formDialog"));
    setWindowTitle(title);
    setModal(true);
    setMinimumWidth(480);
    auto* column = new QVBoxLayout(this);
    // Compact density trims the frame and the gaps; the fields keep their own heights from the style sheet.
    const bool compact = density::current() == Density::Compact;
    column->setContentsMargins(compact ? 18 : 24, compact ? 16 : 22, compact ? 18 : 24, compact ? 14 : 20);
    column->setSpacing(compact ? 10 : 16);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    QFont heading = m_title->font();
    heading.setPixelSize(18);
    heading.setWeight(QFont::DemiBold);
    m_title->setFont(heading);
    column->addWidget(m_title);
    m_body = new QVBoxLayout;
    m_body->setSpacing(density::metrics().formSpacing);
    column->addLayout(m_body, 1);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("formError"));
    m_error->setProperty("role", QStringLiteral("error"));
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_error->hide();
    column->addWidget(m_error);
    m_footer = new QHBoxLayout;
    m_footer->setSpacing(8);
    m_footer->addStretch(1);
    column->addLayout(m_footer);
    new GrowWithContent(this);
}

void FormDialog::setTitle(const QString& title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

QPushButton* FormDialog::addCancelButton(const QString& text)
{
    auto* button = makeButton(text, ButtonVariant::Outline, this);
    button->setObjectName(QStringLiteral("cancelButton"));
    connect(button, &QPushButton::clicked, this, &QDialog::reject);
    m_footer->addWidget(button);
    return button;
}

QPushButton* FormDialog::addSubmitButton(const QString& text)
{
    m_reloadButton = makeButton(tr("Reload"), ButtonVariant::Outline, this);
    m_reloadButton->setObjectName(QStringLiteral("reloadButton"));
    m_reloadButton->setAccessibleName(tr("Reload"));
    m_reloadButton->hide();
    connect(m_reloadButton, &QPushButton::clicked, this, [this] {
        m_reloadButton->hide();
        clearError();
        if (m_reload)
            m_reload();
        if (m_submit)
            m_submit->setFocus(Qt::OtherFocusReason);
    });
    m_footer->addWidget(m_reloadButton);

    m_submit = makeButton(text, ButtonVariant::Primary, this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setDefault(true);
    connect(m_submit, &QPushButton::clicked, this, [this] {
        clearError();
        m_reloadButton->hide();
        if (!checkFields())
            return;
        Q_EMIT submitRequested();
    });
    m_footer->addWidget(m_submit);
    return m_submit;
}

} // namespace zelvo

namespace zelvo {

void FormDialog::showError(const QString& message)
{
    m_error->setText(message);
    m_error->setAccessibleName(message);
    m_error->show();
    growDialog(this);
}

void FormDialog::showStaleError(const QString& message)
{
    showError(message);
    if (m_reload && m_reloadButton) {
        m_reloadButton->show();
        m_reloadButton->setFocus(Qt::OtherFocusReason);
    }
}

void FormDialog::clearError()
{
    m_error->setProperty("fromField", false);
    m_error->clear();
    m_error->hide();
}

bool FormDialog::checkFields()
{
    CheckedLineEdit* first = nullptr;
    for (CheckedLineEdit* field : findChildren<CheckedLineEdit*>()) {
        if (!field->isVisibleTo(this))
            continue;
        if (!field->property("watchedByForm").toBool()) {
            field->setProperty("watchedByForm", true);
            // The error line repeats a field's problem only until every field is usable again.
            connect(field, &CheckedLineEdit::problemChanged, this, [this] {
                if (m_error->property("fromField").toBool() && !m_error->isHidden() && fieldsUsable())
                    clearError();
            });
        }
        if (!field->check() && !first)
            first = field;
    }
    if (!first)
        return true;
    showError(first->problem());
    m_error->setProperty("fromField", true);
    first->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FormDialog::fieldsUsable() const
{
    for (CheckedLineEdit* field : findChildren<CheckedLineEdit*>()) {
        if (field->isVisibleTo(this) && !field->problem().isEmpty())
            return false;
    }
    return true;
}

QString FormDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

} // namespace zelvo
