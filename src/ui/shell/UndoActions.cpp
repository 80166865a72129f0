/*
 * Connects the window's Edit menu Undo and Redo to the database's undo history and routes the
 * keyboard keys between text fields and that history. The database's historyChanged signal sets
 * the action labels and enabled state. The window-level QShortcuts call fromKeys, which hands the
 * keys to a focused editable field if there is one and otherwise triggers the matching action. The
 * actions run undoStep or redoStep through whenWrittenOrAlert, and m_running blocks a second run
 * until the first reports back.
 */
#include "UndoActions.h"

#include "storage/Database.h"
#include "ui/context/AppContext.h"
#include "ui/context/UndoSteps.h"
#include "ui/feedback/WriteFeedback.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace zelvo {

namespace {

// A record's name may hold "&", which a menu would read as a mnemonic.
QString menuLabel(const QString& label) { return QString(label).replace(u'&', QStringLiteral("&&")); }

// The text field under the focus that keeps its own undo, if any.
QWidget* editableField(QWidget* focus)
{
    // Walks from the focus widget up through its parents and stops at the first text-like widget
    // it meets. A read-only one ends the search with null instead of passing the keys on to an
    // outer field.
    for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            return line->isReadOnly() ? nullptr : line;
        if (auto* text = qobject_cast<QTextEdit*>(widget))
            return text->isReadOnly() ? nullptr : text;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            return plain->isReadOnly() ? nullptr : plain;
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            return spin->isReadOnly() ? nullptr : spin->findChild<QLineEdit*>();
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return combo->isEditable() ? combo->lineEdit() : nullptr;
        // The search never leaves the focus widget's window.
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

void undoInField(QWidget* field, bool redo)
{
    // Only these three types arrive here, because editableField returns the line edit inside a
    // spin box or combo box rather than the box itself.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        redo ? line->redo() : line->undo();
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        redo ? text->redo() : text->undo();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        redo ? plain->redo() : plain->undo();
}

} // namespace

UndoActions::UndoActions(AppContext& context, QWidget* window, QMenu* editMenu)
    : QObject(window)
    , m_context(context)
    , m_window(window)
    , m_undo(editMenu->addAction(tr("Undo")))
    , m_redo(editMenu->addAction(tr("Redo")))
{
    m_undo->setObjectName(QStringLiteral("undoAction"));
    m_redo->setObjectName(QStringLiteral("redoAction"));
    // The menu shows the keys; the window's own shortcuts below decide who gets them.
    m_undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Widget context keeps the actions' own shortcuts from firing window-wide, so a key press
    // reaches only the QShortcuts made below.
    m_undo->setShortcutContext(Qt::WidgetShortcut);
    m_redo->setShortcutContext(Qt::WidgetShortcut);
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    connect(m_undo, &QAction::triggered, this, &UndoActions::undo);
    connect(m_redo, &QAction::triggered, this, &UndoActions::redo);

    const auto keys = [this](QKeySequence sequence, bool redo) {
        auto* shortcut = new QShortcut(sequence, m_window);
        connect(shortcut, &QShortcut::activated, this, [this, redo] { fromKeys(redo); });
    };
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Y), true);

    // Labels and enabled state come only from this signal, so both actions stay disabled until the
    // history first reports a step.
    connect(&m_context.database(), &Database::historyChanged, this, &UndoActions::showLabels);
}

void UndoActions::showLabels(const QString& undoLabel, const QString& redoLabel)
{
    // An empty label means there is no step: the text falls back to the bare word and the action
    // is disabled. A name such as "R&D" shows as "Undo R&D" because menuLabel doubles its
    // ampersand.
    m_undo->setText(undoLabel.isEmpty() ? tr("Undo") : tr("Undo %1").arg(menuLabel(undoLabel)));
    m_redo->setText(redoLabel.isEmpty() ? tr("Redo") : tr("Redo %1").arg(menuLabel(redoLabel)));
    m_undo->setEnabled(!undoLabel.isEmpty());
    m_redo->setEnabled(!redoLabel.isEmpty());
}

void UndoActions::fromKeys(bool redo)
{
    // A field with its own undo takes the keys (a text field takes Ctrl+Z and Ctrl+Shift+Z before any shortcut;
    // Ctrl+Y and spin boxes arrive here).
    if (QWidget* field = editableField(QApplication::focusWidget())) {
        undoInField(field, redo);
        return;
    }
    (redo ? m_redo : m_undo)->trigger();
}

void UndoActions::undo()
{
    // A second press while a step runs, or a press with nothing to undo, is ignored.
    if (m_running || !m_undo->isEnabled())
        return;
    m_running = true;
    // Both the success and the failure callback clear m_running, so a refused step does not lock
    // the actions.
    whenWrittenOrAlert(
        undoStep(m_context), m_window, [this] { m_running = false; }, [this] { m_running = false; });
}

void UndoActions::redo()
{
    if (m_running || !m_redo->isEnabled())
        return;
    m_running = true;
    whenWrittenOrAlert(
        redoStep(m_context), m_window, [this] { m_running = false; }, [this] { m_running = false; });
}

} // namespace zelvo
