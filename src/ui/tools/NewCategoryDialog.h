#pragma once

#include "ui/widgets/FormDialog.h"

class QLineEdit;

namespace zelvo {

class AppContext;

// "New category": a name, "Cancel" (keeps the text for the next opening) and "Create".
class NewCategoryDialog : public FormDialog {
    Q_OBJECT

public:
    explicit NewCategoryDialog(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* nameInput() const { return m_name; }
    // Shows the dialog with the name field focused.
    void start();

private:
    void updateSubmit();
    void submit();

    AppContext& m_context;
    QLineEdit* m_name;
    bool m_running = false;
};

} // namespace zelvo
