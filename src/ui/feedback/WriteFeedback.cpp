#include "WriteFeedback.h"

#include "ui/widgets/MessageBoxes.h"

namespace zelvo::detail {

void logWriteFailure(const QString& message) { qCWarning(lcUi).noquote() << "write failed:" << message; }

void showFailureInDialog(FormDialog* dialog, const QString& message) { dialog->showError(message); }

void showFailureInMessageBox(QWidget* parent, const QString& message) { MessageBoxes::alert(parent, message); }

} // namespace zelvo::detail
