#pragma once

// The one way a screen learns how a write ended. Every write's future goes through one of these, so no failure
// is silent: it is logged under "zelvo.ui" and shown where the user acted: in the open dialog (which stays open
// with what was typed), or in a message box for an action without a dialog.

#include "FailureText.h"
#include "storage/Error.h"
#include "storage/Logging.h"
#include "ui/widgets/FormDialog.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace zelvo {

namespace detail {

void logWriteFailure(const QString& message);
void showFailureInDialog(FormDialog* dialog, const QString& message, bool stale);
void showFailureInMessageBox(QWidget* parent, const QString& message);

// Calls done with the write's value (or with nothing for a void write, or when done takes nothing). A failed
// write rethrows here, before done runs.
template <class T, class Done> void finish(Done& done, QFuture<T>& write)
{
    if constexpr (std::is_void_v<T>) {
        write.waitForFinished();
        done();
    } else if constexpr (std::is_invocable_v<Done, const T&>) {
        T value = write.result();
        done(value);
    } else {
        write.waitForFinished();
        done();
    }
}

} // namespace detail

struct NoAction {
    void operator()() const {}
};

// True when the failure is a form's save refused because another writer changed or deleted the record first.
bool isStaleRecordFailure(std::exception_ptr error);

// The general form: on success done(value) runs on `context`'s thread; on failure the message (in the user's
// words, FailureText.h) is logged and failed(message) runs, or failed(message, stale) when it takes the flag
// (StaleRecordError: the form may offer a reload). Nothing runs once `context` is gone.
template <class T, class Done, class Failed>
void whenWritten(QFuture<T> write, QObject* context, Done done, Failed failed)
{
    write.then(context, [done = std::move(done), failed = std::move(failed)](QFuture<T> finished) mutable {
        QString message;
        QString raw;
        bool stale = false;
        try {
            detail::finish<T>(done, finished);
            return;
        } catch (...) {
            message = failureText(std::current_exception());
            raw = describeError(std::current_exception());
            stale = isStaleRecordFailure(std::current_exception());
        }
        detail::logWriteFailure(raw == message ? message : message + QStringLiteral(" (") + raw + u')');
        if constexpr (std::is_invocable_v<Failed&, const QString&, bool>)
            failed(message, stale);
        else
            failed(message);
    });
}

// A write submitted from a form dialog: the dialog's error line shows the message and the dialog stays open with
// what was typed (and its "Reload" button when another writer changed the record first). `done` usually closes
// the dialog. `failed` may re-enable the form's buttons.
template <class T, class Done, class Failed = NoAction>
void whenWrittenInDialog(QFuture<T> write, FormDialog* dialog, Done done, Failed failed = {})
{
    QPointer<FormDialog> guard(dialog);
    whenWritten(std::move(write), dialog, std::move(done),
                [guard, failed = std::move(failed)](const QString& message, bool stale) mutable {
                    if (guard)
                        detail::showFailureInDialog(guard, message, stale);
                    failed();
                });
}

// An action without a dialog (a delete, a drag onto a board, a tick): a message box shows the message.
template <class T, class Done = NoAction, class Failed = NoAction>
void whenWrittenOrAlert(QFuture<T> write, QWidget* parent, Done done = {}, Failed failed = {})
{
    QPointer<QWidget> guard(parent);
    whenWritten(std::move(write), parent, std::move(done),
                [guard, failed = std::move(failed)](const QString& message) mutable {
                    failed();
                    detail::showFailureInMessageBox(guard, message);
                });
}

} // namespace zelvo
