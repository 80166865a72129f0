/*
 * Shows the program's modal question, delete, permission and failure boxes, titled with the
 * product name, and keeps one test seam shared by all four. Each call first stores its text in
 * `last`, then, if an answer is queued, takes the oldest one and shows nothing; otherwise it
 * builds a box on the stack and runs it with exec(). One queue serves every kind of box in call
 * order, so a test queues answers in the order the flow will ask.
 */
#include "MessageBoxes.h"
#include "PermissionBox.h"

#include "host/AppIdentity.h"

#include <QMessageBox>
#include <QPushButton>
#include <QQueue>
#include <QStyle>

namespace zelvo::MessageBoxes {

namespace {
// Answers waiting for the coming boxes, oldest first; filled by setNextAnswer and emptied by
// resetSeam.
QQueue<bool> nextAnswers;
QString last;
} // namespace

bool confirm(QWidget* parent, const QString& text)
{
    // Recorded before the seam check, so a test can read the text even when no box appears.
    last = text;
    if (!nextAnswers.isEmpty())
        return nextAnswers.dequeue();
    QMessageBox box(QMessageBox::Question, app::productName(), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("confirmBox"));
    // Enter on its own answers Cancel, so confirming always takes a deliberate choice of OK.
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
    // Escape clicks Cancel, and any other way of closing leaves a button other than Delete, so
    // only Delete yields true.
    return box.clickedButton() == remove;
}

bool allowOrBlock(QWidget* parent, const QString& text)
{
    last = text;
    if (!nextAnswers.isEmpty())
        return nextAnswers.dequeue();
    QMessageBox box(QMessageBox::Question, app::productName(), text, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("permissionBox"));
    QPushButton* allow = box.addButton(QObject::tr("Allow"), QMessageBox::AcceptRole);
    allow->setObjectName(QStringLiteral("permissionAllow"));
    allow->setIcon(box.style()->standardIcon(QStyle::SP_DialogYesButton));
    QPushButton* block = box.addButton(QObject::tr("Block"), QMessageBox::RejectRole);
    block->setObjectName(QStringLiteral("permissionBlock"));
    block->setIcon(box.style()->standardIcon(QStyle::SP_DialogNoButton));
    // Nothing is allowed by a stray Enter or Escape.
    box.setDefaultButton(block);
    box.setEscapeButton(block);
    box.exec();
    return box.clickedButton() == allow;
}

void alert(QWidget* parent, const QString& text)
{
    last = text;
    if (!nextAnswers.isEmpty()) {
        // The queued value is ignored; only its place in the queue matters, so one answer stands
        // in for this box.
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
