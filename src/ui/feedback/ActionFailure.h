#pragma once

// Actions on files that fail outside the database (opening an asset, showing it in its folder): the reason goes to
// the log and to a message box over the widget the user acted in, the same wherever the action was offered.

#include <QString>

class QWidget;

namespace zelvo {

// `what` names the action in the log ("opening an asset"); `message` is what the user reads.
void reportActionFailure(QWidget* parent, const QString& what, const QString& message);

} // namespace zelvo
