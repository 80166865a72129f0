#pragma once

#include "ui/feedback/WriteFeedback.h"
#include "ui/widgets/FormDialog.h"

#include <QFuture>
#include <QObject>

#include <functional>
#include <type_traits>
#include <utility>

namespace zelvo {

// The submit of a form dialog, owning its busy state: while the write runs the submit button is off and another
// submit is refused; a write that succeeds runs `done` (with the written value when it takes one) and closes the
// dialog; one that fails leaves the dialog open with what was typed and the message in its error line, and the
// button back on. Between writes the button follows `ready`, whether the typed input can be submitted.
class FormSubmit : public QObject {
    Q_OBJECT

public:
    FormSubmit(FormDialog* dialog, std::function<bool()> ready);

    bool busy() const { return m_busy; }
    // Whether a submit may start now: not busy and the input ready.
    bool canStart() const { return !m_busy && m_ready(); }
    // Sets the submit button to what the input and the busy state allow; connect edits of the fields to it.
    void updateButton();

    template <class T, class Done = NoAction> void run(QFuture<T> write, Done done = {})
    {
        setBusy(true);
        whenWrittenInDialog(
            std::move(write), m_dialog,
            [this, done = std::move(done)](const auto&... value) mutable {
                setBusy(false);
                if constexpr (std::is_invocable_v<Done&, decltype(value)...>)
                    done(value...);
                else
                    done();
                m_dialog->accept();
            },
            [this] { setBusy(false); });
    }

private:
    void setBusy(bool busy);

    FormDialog* m_dialog;
    std::function<bool()> m_ready;
    bool m_busy = false;
};

} // namespace zelvo
