#pragma once

// The "Reload" of a form whose save another writer got to first: the record is read again and the form shows it
// as stored (what was typed is dropped); when the record is gone, the form says so.

#include "WriteFeedback.h"
#include "storage/RecordWrites.h"
#include "ui/context/AppContext.h"
#include "ui/widgets/FormDialog.h"

#include <QCoreApplication>
#include <QPointer>

#include <optional>

namespace zelvo {

// What a form shows when the record it edits was deleted by another writer ("This task was deleted elsewhere.").
inline QString deletedElsewhereText(const char* noun)
{
    return QCoreApplication::translate("ReloadRecord", "This %1 was deleted elsewhere.").arg(QLatin1String(noun));
}

// Reads the record `id` with get(connection, id) on the database thread, then calls show(record) on the dialog's
// thread, or shows deletedElsewhereText in the dialog when there is none.
template <TableRecord T, class Get, class Show>
void reloadRecord(AppContext& context, FormDialog* dialog, const QString& id, Get get, Show show)
{
    QPointer<FormDialog> guard(dialog);
    whenWritten(
        context.database().run([id, get](Connection& c) -> std::optional<T> { return get(c, id); }), dialog,
        [guard, show](const std::optional<T>& stored) mutable {
            if (stored)
                show(*stored);
            else if (guard)
                guard->showError(deletedElsewhereText(recordNoun<T>()));
        },
        [guard](const QString& message) {
            if (guard)
                guard->showError(message);
        });
}

} // namespace zelvo
