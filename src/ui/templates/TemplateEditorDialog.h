#pragma once

#include "records/Templates.h"
#include "ui/widgets/FormDialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class TemplateLineRow;

// The dialog "New template": a name, a description and the task lines (added, removed and reordered here).
// Submitting keeps the lines whose title is not blank, in their order, and creates the template; with a blank name
// or no such line nothing happens. The dialog is built afresh for each opening, so closing it clears the draft.
class TemplateEditorDialog : public FormDialog {
    Q_OBJECT

public:
    explicit TemplateEditorDialog(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* nameInput() const { return m_name; }
    QPlainTextEdit* descriptionInput() const { return m_description; }
    QPushButton* addLineButton() const { return m_addLine; }
    QList<TemplateLineRow*> lines() const { return m_lines; }
    TemplateLineRow* addLine();

    // What submitting would create now; nothing when the name is blank or no line has a title.
    std::optional<TemplateInput> draft() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void removeLine(TemplateLineRow* line);
    void moveLine(TemplateLineRow* line, int step);
    void relayLines();
    void updateSubmitEnabled();
    void submit();

    AppContext& m_context;
    bool m_writing = false;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QVBoxLayout* m_lineColumn = nullptr;
    QPushButton* m_addLine = nullptr;
    QList<TemplateLineRow*> m_lines;
};

} // namespace zelvo
