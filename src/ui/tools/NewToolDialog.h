#pragma once

#include "records/Tools.h"
#include "ui/widgets/FormDialog.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace zelvo {

class AppContext;

// The address a tool tab stores for what the user typed: trimmed, with "https://" in front unless it already
// starts with "http://" or "https://" (in any case).
QString toolTabUrl(const QString& typed);

// "New tool": a category select (only with more than one category), a label and a URL, "Cancel" (keeps the texts)
// and "Add". The new tab is not selected.
class NewToolDialog : public FormDialog {
    Q_OBJECT

public:
    explicit NewToolDialog(AppContext& context, QWidget* parent = nullptr);

    // Shows the dialog for the category whose plus button was clicked, with the label field focused.
    void start(const QString& categoryId, const QList<ToolCategory>& categories);

    QComboBox* categorySelect() const { return m_category; }
    QWidget* categoryField() const { return m_categoryField; }
    QLineEdit* labelInput() const { return m_label; }
    QLineEdit* urlInput() const { return m_url; }
    QString targetCategory() const { return m_target; }

private:
    void updateSubmit();
    void submit();

    AppContext& m_context;
    QWidget* m_categoryField;
    QComboBox* m_category;
    QLineEdit* m_label;
    QLineEdit* m_url;
    QString m_target;
    bool m_running = false;
};

} // namespace zelvo
