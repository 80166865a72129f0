/*
 * Builds the task dialogs around TaskForm. A shared helper makes a dialog that deletes itself on
 * close, puts a form in it and maps the form's saved and cancelled signals to accept and reject.
 * Each open function primes the form for a new or an existing task before opening the dialog. The
 * done toggle writes the status directly, with no dialog, and reports a failure in an alert.
 */
#include "TaskDialogs.h"

#include "ui/context/AppContext.h"
#include "ui/context/Reads.h"
#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/FormDialog.h"

#include <QVBoxLayout>

namespace zelvo {

namespace {

// Hands the form back through formOut so the caller can load it before the dialog is shown.
FormDialog* taskDialog(AppContext& context, QWidget* parent, const QString& title, TaskForm** formOut)
{
    auto* dialog = new FormDialog(title, parent);
    dialog->setObjectName(QStringLiteral("taskDialog"));
    dialog->setMinimumWidth(560);
    // The dialog and the form it owns are deleted once closed, so the returned pointer is only
    // good while the dialog is open.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new TaskForm(context, TaskForm::Layout::Dialog, dialog);
    dialog->body()->addWidget(form);
    QObject::connect(form, &TaskForm::saved, dialog, &QDialog::accept);
    QObject::connect(form, &TaskForm::cancelled, dialog, &QDialog::reject);
    *formOut = form;
    return dialog;
}

} // namespace

FormDialog* openNewTaskDialog(AppContext& context, QWidget* parent, const TaskForm::Proposal& proposal)
{
    TaskForm* form = nullptr;
    FormDialog* dialog = taskDialog(context, parent, QObject::tr("New task"), &form);
    // The form is filled before open() so the dialog never appears with stale or empty fields.
    form->startNew(proposal);
    dialog->open();
    return dialog;
}

FormDialog* openEditTaskDialog(AppContext& context, QWidget* parent, const Task& task)
{
    TaskForm* form = nullptr;
    FormDialog* dialog = taskDialog(context, parent, QObject::tr("Edit task"), &form);
    form->startEdit(task);
    dialog->open();
    return dialog;
}

void toggleTaskDone(AppContext& context, QWidget* parent, const QString& id, bool done)
{
    whenWrittenOrAlert(runWrite(
                           context, Write::UpdateTask, id, [id, done](Connection& c) { set_task_done(c, id, done); },
                           done ? QObject::tr("Mark task done") : QObject::tr("Mark task not done")),
                       parent);
}

} // namespace zelvo
