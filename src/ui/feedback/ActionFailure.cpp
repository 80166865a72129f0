/*
 * Logs the failed action under the files category, then alerts with its message over the parent.
 */
#include "ActionFailure.h"

#include "storage/Logging.h"
#include "ui/widgets/MessageBoxes.h"

namespace zelvo {

void reportActionFailure(QWidget* parent, const QString& what, const QString& message)
{
    qCWarning(lcFiles).noquote() << what << "failed:" << message;
    MessageBoxes::alert(parent, message);
}

} // namespace zelvo
