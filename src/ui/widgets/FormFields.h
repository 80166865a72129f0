#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace zelvo {

// A form field with its label above it; the label is the field's buddy and accessible name.
QWidget* labeledField(const QString& label, QWidget* field, QWidget* parent, QLabel** labelOut = nullptr);

// Two fields side by side, sharing the width.
QHBoxLayout* fieldPair(QWidget* left, QWidget* right);

// A plain text area `lines` lines high in which Tab moves on to the next field.
QPlainTextEdit* textArea(int lines, QWidget* parent);

} // namespace zelvo
