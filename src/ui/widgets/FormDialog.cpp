#include "FormDialog.h"

#include "Buttons.h"
#include "ui/theme/Density.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelvo {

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
    m_submit = makeButton(text, ButtonVariant::Primary, this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setDefault(true);
    connect(m_submit, &QPushButton::clicked, this, [this] {
        clearError();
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
}

void FormDialog::clearError()
{
    m_error->clear();
    m_error->hide();
}

QString FormDialog::errorText() const { return m_error->isHidden() ? QString() : m_error->text(); }

} // namespace zelvo
