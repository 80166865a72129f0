#pragma once

#include <QLineEdit>

class QVBoxLayout;

namespace zelvo {

// A one-line field that reads its text into a value and says what it refused, never silently dropping or
// replacing what was typed (DateField, AmountField). The problem shows under the field (labeledField adds the
// line), in its accessible description and as a red border; the typed text stays. It is checked when the field
// is left and when its form is submitted (FormDialog refuses the submit then), and goes as soon as the text is
// corrected or emptied.
class CheckedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CheckedLineEdit(QWidget* parent = nullptr);

    // The problem shown now; empty when the text was usable when last checked.
    QString problem() const { return m_problem; }
    // Checks the text as it stands and shows its problem; true when it can be used (an empty text can).
    bool check();

Q_SIGNALS:
    void problemChanged(const QString& problem);

protected:
    // Why `text` cannot be used, for the user; empty when it can (or is empty).
    virtual QString problemOf(const QString& text) const = 0;
    void setProblem(const QString& problem);

private:
    QString m_problem;
};

// The line under a checked field that shows its problem (hidden while there is none), for the form layouts that
// stack a label, the field and this line; nothing for other fields.
void addProblemLine(QVBoxLayout* column, QWidget* field);

} // namespace zelvo
