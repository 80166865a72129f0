#include "FormSubmit.h"

#include <QPushButton>

namespace zelvo {

FormSubmit::FormSubmit(FormDialog* dialog, std::function<bool()> ready)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_ready(std::move(ready))
{}

void FormSubmit::updateButton()
{
    // Dialogs set their fields up before their buttons exist.
    if (QPushButton* submit = m_dialog->submitButton())
        submit->setEnabled(!m_busy && m_ready());
}

void FormSubmit::setBusy(bool busy)
{
    m_busy = busy;
    updateButton();
}

} // namespace zelvo
