#include "WriteFeedback.h"

#include "ui/widgets/MessageBoxes.h"

namespace zelvo {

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

void showFailureInDialog(FormDialog* dialog, const QString& message, bool stale)
{
    if (stale)
        dialog->showStaleError(message);
    else
        dialog->showError(message);
}

void showFailureInMessageBox(QWidget* parent, const QString& message) { MessageBoxes::alert(parent, message); }

} // namespace zelvo::detail
