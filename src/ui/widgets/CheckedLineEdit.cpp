#include "CheckedLineEdit.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace zelvo {

CheckedLineEdit::CheckedLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::editingFinished, this, &CheckedLineEdit::check);
    // A shown problem goes as soon as the text is usable; a new one waits until the field is left.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_problem.isEmpty() && problemOf(text).isEmpty())
            setProblem({});
    });
}

bool CheckedLineEdit::check()
{
    setProblem(problemOf(text()));
    return m_problem.isEmpty();
}

void CheckedLineEdit::setProblem(const QString& problem)
{
    if (problem == m_problem)
        return;
    m_problem = problem;
    setAccessibleDescription(problem);
    setToolTip(problem); // where no problem line is laid out under the field (a filter bar), the pointer finds it
    setProperty("invalid", !problem.isEmpty());
    style()->unpolish(this);
    style()->polish(this);
    Q_EMIT problemChanged(problem);
}

void addProblemLine(QVBoxLayout* column, QWidget* field)
{
    auto* checked = qobject_cast<CheckedLineEdit*>(field);
    if (!checked)
        return;
    auto* line = new QLabel(column->parentWidget());
    line->setObjectName(QStringLiteral("fieldProblem"));
    line->setProperty("role", QStringLiteral("error"));
    line->setWordWrap(true);
    QFont font = line->font();
    font.setPixelSize(12);
    line->setFont(font);
    line->hide();
    column->addWidget(line);
    QObject::connect(checked, &CheckedLineEdit::problemChanged, line, [line](const QString& problem) {
        line->setText(problem);
        line->setAccessibleName(problem);
        line->setVisible(!problem.isEmpty());
    });
}

} // namespace zelvo
