#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

// The frame of every form dialog: a title, the body, and a footer with its buttons at the right. Escape and the
// window's close control close it (rejected); the submit button only reports the submit, so the owner closes
// the dialog once its write has succeeded and keeps it open, unchanged, when it fails.
class FormDialog : public QDialog {
    Q_OBJECT

public:
    explicit FormDialog(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return m_body; }
    QPushButton* addCancelButton(const QString& text = tr("Cancel"));
    QPushButton* addSubmitButton(const QString& text);
    QPushButton* submitButton() const { return m_submit; }
    void setTitle(const QString& title);

Q_SIGNALS:
    void submitRequested();

private:
    QLabel* m_title;
    QVBoxLayout* m_body;
    QHBoxLayout* m_footer;
    QPushButton* m_submit = nullptr;
};

} // namespace zelvo
