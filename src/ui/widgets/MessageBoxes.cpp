#include "MessageBoxes.h"

#include "host/AppIdentity.h"

#include <QMessageBox>

namespace zelvo::MessageBoxes {

namespace {
std::optional<bool> nextAnswer;
QString last;
} // namespace

bool confirm(QWidget* parent, const QString& text)
{
    last = text;
    if (nextAnswer) {
        const bool answer = *nextAnswer;
        nextAnswer.reset();
        return answer;
    }
    QMessageBox box(QMessageBox::Question, app::productName(), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("confirmBox"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void alert(QWidget* parent, const QString& text)
{
    last = text;
    if (nextAnswer) {
        nextAnswer.reset();
        return;
    }
    QMessageBox box(QMessageBox::Information, app::productName(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("alertBox"));
    box.exec();
}

void setNextAnswer(bool ok) { nextAnswer = ok; }

QString lastText() { return last; }

} // namespace zelvo::MessageBoxes
