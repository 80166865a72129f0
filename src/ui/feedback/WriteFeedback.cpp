/*
 * Holds the out-of-line helpers that whenWritten and its dialog and message-box forms call:
 * deciding whether a failure is a stale-record refusal, logging, and choosing where a failure's
 * message appears. The choice runs from the dialog's error line, to a message box over the
 * dialog's parent, to the active window once no screen is left.
 */
#include "WriteFeedback.h"

#include "ui/widgets/MessageBoxes.h"

#include <QApplication>

namespace zelvo {

// Called with std::current_exception() from whenWritten's catch block; rethrowing is the only way
// to test the stored exception's type, so a StaleRecordError gives true and anything else false.
bool isStaleRecordFailure(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const StaleRecordError&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace zelvo

namespace zelvo::detail {

void logWriteFailure(const QString& message) { qCWarning(lcUi).noquote() << "write failed:" << message; }

void showFailureInDialog(FormDialog* dialog, bool shownAtSubmit, const QString& message, bool stale)
{
    // A dialog closed while its write was under way would hide the message: a box over its window says it instead.
    if (shownAtSubmit && !dialog->isVisible()) {
        showFailureInMessageBox(dialog->parentWidget(), message);
        return;
    }
    // Only a stale failure goes to showStaleError, which is what offers the form's reload.
    if (stale)
        dialog->showStaleError(message);
    else
        dialog->showError(message);
}

void showFailureInMessageBox(QWidget* parent, const QString& message)
{
    MessageBoxes::alert(parent ? parent : QApplication::activeWindow(), message);
}

void showOrphanedFailure(const QString& message)
{
    qCInfo(lcUi).noquote() << "the failed write's screen has closed; shown in a message box";
    showFailureInMessageBox(nullptr, message);
}

void reportFollowUpFailure(QObject* context, const QString& message, const QString& raw)
{
    // Message and raw text are both logged only when they differ, e.g. message "X" and raw "Y" log
    // "X (Y)".
    qCWarning(lcUi).noquote() << "write succeeded, but what follows it failed:"
                              << (raw == message ? message : message + QStringLiteral(" (") + raw + u')');
    auto* widget = qobject_cast<QWidget*>(context);
    MessageBoxes::alert(
        widget && widget->isVisible() ? widget->window() : QApplication::activeWindow(),
        QObject::tr("The change was saved, but the window could not be brought up to date: %1").arg(message));
}

// With no application object, the continuation falls back to the given context.
QObject* writeOutcomeContext(QObject* fallback)
{
    QObject* app = QCoreApplication::instance();
    return app ? app : fallback;
}

} // namespace zelvo::detail
