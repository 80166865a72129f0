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

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace zelvo {

namespace detail {

void logWriteFailure(const QString& message);
// In the dialog's error line (with its "Reload" button when `stale`); in a message box when the dialog was closed
// while its write was under way.
void showFailureInDialog(FormDialog* dialog, bool shownAtSubmit, const QString& message, bool stale);
void showFailureInMessageBox(QWidget* parent, const QString& message);
// A failed write whose screen has closed: nothing is left to show it in, so a message box over the active window.
void showOrphanedFailure(const QString& message);
// The write succeeded but what ran after it failed: logged and said as such, never as a failed save.
void reportFollowUpFailure(QObject* context, const QString& message, const QString& raw);
// Where the continuations of writes run: an object that lives as long as the program, so a write that ends after its
// screen has gone is still heard of.
QObject* writeOutcomeContext(QObject* fallback);

template <class T, class Done> constexpr bool takesValue()
{
    if constexpr (std::is_void_v<T>)
        return false;
    else
        return std::is_invocable_v<Done, const T&>;
}

// What done is called with: the write's value, or nothing.
template <class T, class Done> using DoneArgument = std::conditional_t<takesValue<T, Done>(), T, std::monostate>;

// The write's outcome; a failed write rethrows here.
template <class T, class Done> DoneArgument<T, Done> takeResult(QFuture<T>& write)
{
    if constexpr (takesValue<T, Done>()) {
        return write.result();
    } else {
        write.waitForFinished();
        return {};
    }
}

template <class T, class Done> void callDone(Done& done, DoneArgument<T, Done>& value)
{
    if constexpr (takesValue<T, Done>())
        done(value);
    else
        done();
}

} // namespace detail

struct NoAction {
    void operator()() const {}
};

// True when the failure is a form's save refused because another writer changed or deleted the record first.
bool isStaleRecordFailure(std::exception_ptr error);

// The general form: on success done(value) runs on `context`'s thread; on failure the message (in the user's
// words, FailureText.h) is logged and failed(message) runs, or failed(message, stale) when it takes the flag
// (StaleRecordError: the form may offer a reload). Once `context` is gone, done and failed never run, but a
// failure is still logged and shown in a message box. A failure inside done is no failed write: the data was
// saved, and the message says so.
template <class T, class Done, class Failed>
void whenWritten(QFuture<T> write, QObject* context, Done done, Failed failed)
{
    QPointer<QObject> guard(context);
    write.then(detail::writeOutcomeContext(context),
               [guard, done = std::move(done), failed = std::move(failed)](QFuture<T> finished) mutable {
                   std::optional<detail::DoneArgument<T, Done>> value;
                   QString message;
                   QString raw;
                   bool stale = false;
                   try {
                       value.emplace(detail::takeResult<T, Done>(finished));
                   } catch (...) {
                       message = failureText(std::current_exception());
                       raw = describeError(std::current_exception());
                       stale = isStaleRecordFailure(std::current_exception());
                   }
                   if (!value) {
                       detail::logWriteFailure(raw == message ? message : message + QStringLiteral(" (") + raw + u')');
                       if (!guard)
                           detail::showOrphanedFailure(message);
                       else if constexpr (std::is_invocable_v<Failed&, const QString&, bool>)
                           failed(message, stale);
                       else
                           failed(message);
                       return;
                   }
                   if (!guard)
                       return;
                   try {
                       detail::callDone<T, Done>(done, *value);
                   } catch (...) {
                       detail::reportFollowUpFailure(guard, failureText(std::current_exception()),
                                                     describeError(std::current_exception()));
                   }
               });
}

// A write submitted from a form dialog: the dialog's error line shows the message and the dialog stays open with
// what was typed (and its "Reload" button when another writer changed the record first; a dialog closed meanwhile
// leaves the message to a message box). `done` usually closes the dialog.
// `failed` may re-enable the form's buttons.
template <class T, class Done, class Failed = NoAction>
void whenWrittenInDialog(QFuture<T> write, FormDialog* dialog, Done done, Failed failed = {})
{
    QPointer<FormDialog> guard(dialog);
    const bool shown = dialog->isVisible();
    whenWritten(std::move(write), dialog, std::move(done),
                [guard, shown, failed = std::move(failed)](const QString& message, bool stale) mutable {
                    if (guard)
                        detail::showFailureInDialog(guard, shown, message, stale);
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
