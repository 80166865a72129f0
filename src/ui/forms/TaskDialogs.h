#pragma once

#include "TaskForm.h"
#include "records/Tasks.h"

class QWidget;

namespace zelvo {

class AppContext;
class FormDialog;

// The "New task" dialog with the task form, proposing the opening page's company and product. It closes once the
// task is created; a failed create keeps it open with what was typed.
FormDialog* openNewTaskDialog(AppContext& context, QWidget* parent, const TaskForm::Proposal& proposal);

// The "Edit task" dialog for a task chosen in a list.
FormDialog* openEditTaskDialog(AppContext& context, QWidget* parent, const Task& task);

// The done box of a task row: ticked sets done with the completion time, cleared sets "To do" (a failure shows a
// message box).
void toggleTaskDone(AppContext& context, QWidget* parent, const QString& id, bool done);

} // namespace zelvo
