#include "MessageBoxes.h"

#include "host/AppIdentity.h"

#include <QMessageBox>
#include <QPushButton>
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

bool confirmDelete(QWidget* parent, const QString& text)
{
    last = text;
    if (!nextAnswers.isEmpty())
        return nextAnswers.dequeue();
    QMessageBox box(QMessageBox::Warning, app::productName(), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("confirmDeleteBox"));
    QPushButton* remove = box.addButton(QObject::tr("Delete"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("confirmDeleteButton"));
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == remove;
}

void alert(QWidget* parent, const QString& text)
{
    last = text;
    if (!nextAnswers.isEmpty()) {
        nextAnswers.dequeue();
        return;
    }
    QMessageBox box(QMessageBox::Warning, app::productName(), text, QMessageBox::Ok, parent);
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
