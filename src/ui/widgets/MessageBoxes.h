#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace zelvo {

// The native alert and confirm boxes. A test can give the next answer instead of a box appearing.
namespace MessageBoxes {

// OK and Cancel; true only when the user chose OK.
bool confirm(QWidget* parent, const QString& text);
// A question before deleting something, with a warning icon and the buttons "Delete" and "Cancel" (the default);
// true only when the user chose Delete.
bool confirmDelete(QWidget* parent, const QString& text);
// A failure, with a warning icon and OK.
void alert(QWidget* parent, const QString& text);

// Test seam: the next confirm() or confirmDelete() returns this answer without showing a box (and alert() shows
// nothing). Answers queue up, one per box, so a flow that confirms and then reports a failure can be given both.
void setNextAnswer(bool ok);
// What the last confirm or alert said (tests check the text that would have been shown).
QString lastText();
// Forgets queued answers and the last text, so a test sees only the boxes still to come.
void resetSeam();

} // namespace MessageBoxes

} // namespace zelvo
