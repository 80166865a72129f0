#pragma once

// The records several screens' tests start from, as the forms would fill them: every required field set, the rest
// left to the test. They are inputs for create_*; nothing is written here.

#include "records/Companies.h"
#include "records/Tasks.h"

#include <QString>

namespace zelvo::test {

// A USD company in blue.
inline Company company(const char* name)
{
    Company c;
    c.name = QString::fromUtf8(name);
    c.color = QStringLiteral("#2563eb");
    c.reportingCurrency = QStringLiteral("USD");
    return c;
}

// A task of medium priority, without a due date unless one is given.
inline Task newTask(const char* title, const char* status = "todo", const char* due = nullptr)
{
    Task task;
    task.title = QString::fromUtf8(title);
    task.status = QString::fromLatin1(status);
    task.priority = QStringLiteral("medium");
    task.dueDate = due ? QString::fromLatin1(due) : QString();
    return task;
}

} // namespace zelvo::test
