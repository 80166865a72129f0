#pragma once

#include <QString>

class QWidget;

namespace zelvo {

// A form field under its label (the label is the field's buddy and its accessible name), as the forms of the
// dialogs stack them.
QWidget* labeledField(const QString& label, QWidget* field, QWidget* parent);

} // namespace zelvo
