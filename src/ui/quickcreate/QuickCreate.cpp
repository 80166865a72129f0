/*
 * Opens one quick-create form at a time over the window, chosen by its kind text from a fixed
 * table of factories. open() looks up the kind and closes any dialog already open. It then builds
 * the form with the active product proposed, forces it non-modal, and records it with its kind.
 * The dialog's finished signal clears both and emits kindChanged. An application-wide event
 * filter, installed for the object's lifetime, rejects the open dialog on any mouse press in a
 * widget of the same window.
 */
#include "QuickCreate.h"

#include "storage/Logging.h"
#include "ui/campaigns/CampaignFormDialog.h"
#include "ui/companies/CompanyForm.h"
#include "ui/companies/ProductForm.h"
#include "ui/context/AppContext.h"
#include "ui/forms/TaskDialogs.h"
#include "ui/metrics/MetricEntryForm.h"
#include "ui/prefs/UiPreferences.h"
#include "ui/widgets/FormDialog.h"

#include <QApplication>
#include <QEvent>

namespace zelvo {

namespace {

// Each dialog deletes itself when closed, so QuickCreate holds it only through its QPointer, which
// becomes null once the dialog is gone.
template <class Dialog> Dialog* opened(Dialog* dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

struct Kind {
    const char* key;
    const char* title;
    QuickCreate::FormFactory make;
};

// Titles are only marked here with QT_TRANSLATE_NOOP and are translated in title() under the
// "QuickCreate" context. The product and company forms ignore the proposed product and need
// startNew() before they open.
const Kind kinds[] = {
    {"task", QT_TRANSLATE_NOOP("QuickCreate", "New task"),
     [](AppContext& context, QWidget* parent, const QString& productId) -> FormDialog* {
         return openNewTaskDialog(context, parent, TaskForm::Proposal{{}, productId, {}});
     }},
    {"campaign", QT_TRANSLATE_NOOP("QuickCreate", "New campaign"),
     [](AppContext& context, QWidget* parent, const QString& productId) -> FormDialog* {
         return opened(new CampaignFormDialog(context, productId, parent));
     }},
    {"metric", QT_TRANSLATE_NOOP("QuickCreate", "Log a metric"),
     [](AppContext& context, QWidget* parent, const QString& productId) -> FormDialog* {
         return opened(new MetricEntryForm(context, productId, parent));
     }},
    {"product", QT_TRANSLATE_NOOP("QuickCreate", "New product"),
     [](AppContext& context, QWidget* parent, const QString&) -> FormDialog* {
         auto* form = new ProductForm(context, parent);
         form->startNew();
         return opened(form);
     }},
    {"company", QT_TRANSLATE_NOOP("QuickCreate", "New company"),
     [](AppContext& context, QWidget* parent, const QString&) -> FormDialog* {
         auto* form = new CompanyForm(context, parent);
         form->startNew();
         return opened(form);
     }},
};

const Kind* findKind(const QString& key)
{
    for (const Kind& kind : kinds) {
        if (key == QLatin1String(kind.key))
            return &kind;
    }
    return nullptr;
}

} // namespace

QuickCreate::QuickCreate(AppContext& context, QWidget* window)
    : QObject(window)
    , m_context(context)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

QuickCreate::~QuickCreate() { qApp->removeEventFilter(this); }

bool QuickCreate::eventFilter(QObject* watched, QEvent* event)
{
    // The press counts only when its widget's top window is m_window, so presses inside the
    // dialog, which is a window of its own, pass through. Returning true consumes the press, so
    // the click that closes the dialog does nothing else.
    if (m_dialog && event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == m_window) {
        m_dialog->reject();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QString QuickCreate::title(const QString& kind)
{
    const Kind* found = findKind(kind);
    return found ? tr(found->title) : QString();
}

QuickCreate::FormFactory QuickCreate::factory(const QString& kind)
{
    const Kind* found = findKind(kind);
    return found ? found->make : FormFactory();
}

void QuickCreate::open(const QString& kind)
{
    const Kind* found = findKind(kind);
    if (!found) {
        qCWarning(lcUi).noquote() << "quick create has no form for" << kind;
        return;
    }
    // The old dialog's finished handler still sees it as m_dialog, so it clears the kind before
    // the new dialog is recorded below.
    if (m_dialog)
        m_dialog->close();
    // Every kind receives the header's active product; kinds without a product field ignore it.
    FormDialog* dialog = found->make(m_context, m_window, m_context.preferences().activeProductId());
    dialog->setTitle(title(kind));
    // A click outside closes the dialog without writing (eventFilter). A modal window would swallow that click
    // before anything sees it, so the dialog is shown without modality; the click that closes it does nothing
    // else, and the window's keys stay with the dialog while it is open.
    if (dialog->isModal() || dialog->windowModality() != Qt::NonModal) {
        dialog->hide();
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        dialog->activateWindow();
    }
    m_dialog = dialog;
    m_kind = kind;
    // A finished signal from a dialog that has since been replaced is ignored, so it cannot clear
    // the newer dialog's kind.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_dialog != dialog)
            return;
        m_dialog.clear();
        m_kind.clear();
        Q_EMIT kindChanged(m_kind);
    });
    Q_EMIT kindChanged(m_kind);
}

} // namespace zelvo
