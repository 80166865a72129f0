#include "MessageBoxes.h"

#include "host/AppIdentity.h"

#include <QMessageBox>
#include <QQueue>

namespace zelvo::MessageBoxes {

namespace {
QQueue<bool> nextAnswers;
QString last;
} // namespace

bool confirm(QWidget* parent, const QString& text)
{
    last = text;
    if (!nextAnswers.isEmpty())
        return nextAnswers.dequeue();
    QMessageBox box(QMessageBox::Question, app::productName(), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("confirmBox"));
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

void alert(QWidget* parent, const QString& text)
{
    last = text;
    if (!nextAnswers.isEmpty()) {
        nextAnswers.dequeue();
        return;
    }
    QMessageBox box(QMessageBox::Information, app::productName(), text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("alertBox"));
    box.exec();
}

void setNextAnswer(bool ok) { nextAnswers.enqueue(ok); }

QString lastText() { return last; }

void resetSeam()
{
    nextAnswers.clear();
    last.clear();
}

} // namespace zelvo::MessageBoxes
