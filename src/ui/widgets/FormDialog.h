#pragma once

#include <QDialog>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

// The frame of every form dialog: a title, the body, an error line, and a footer with its buttons at the right.
// Escape and the window's close control close it (rejected); Enter submits; the submit button only reports the
// submit, so the owner closes the dialog once its write has succeeded and keeps it open, unchanged, with the
// failure's message in the error line when it fails (whenWrittenInDialog does both).
class FormDialog : public QDialog {
    Q_OBJECT

public:
    explicit FormDialog(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    QPushButton* addCancelButton(const QString& text = tr("Cancel"));
    QPushButton* addSubmitButton(const QString& text);
    QPushButton* submitButton() const { return m_submit; }
    void setTitle(const QString& title);

    // The failure of the last submit, shown above the buttons in the destructive colour until the next submit.
    void showError(const QString& message);
    void clearError();
    QString errorText() const;

    // How the dialog reloads the record it edits. After a save refused because another writer changed the record
    // (showStaleError), a "Reload" button beside the submit button runs it; the button hides once used.
    void setReloadHandler(std::function<void()> reload) { m_reload = std::move(reload); }
    void showStaleError(const QString& message);
    QPushButton* reloadButton() const { return m_reloadButton; }

    // Checks every shown field that reads its text into a value (dates, amounts: CheckedLineEdit); when one
    // refuses its text, its problem shows at the field and in the error line, it takes the focus, and false comes
    // back. The submit button runs it first and reports no submit while a field is refused.
    bool checkFields();

Q_SIGNALS:
    void submitRequested();

private:
    bool fieldsUsable() const;

    QLabel* m_title;
    QVBoxLayout* m_body;
    QLabel* m_error;
    QHBoxLayout* m_footer;
    QPushButton* m_submit = nullptr;
    QPushButton* m_reloadButton = nullptr;
    std::function<void()> m_reload;
};

// Makes a shown dialog tall enough for its content at its width (the form dialogs do it on every layout change).
void growDialog(QWidget* dialog);

} // namespace zelvo
