#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace zelvo {

class AppContext;

// Edit ▸ Undo and Redo of the window: the newest step of the undo history by name ("Undo Delete campaign “Spring
// launch”"), disabled when there is none. Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, except while a text field
// that has its own undo has the focus: the keys are that field's then. A refusal (the rows changed since) shows in a
// message box.
class UndoActions : public QObject {
    Q_OBJECT

public:
    UndoActions(AppContext& context, QWidget* window, QMenu* editMenu);

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }

    void undo();
    void redo();

private:
    void showLabels(const QString& undoLabel, const QString& redoLabel);
    void fromKeys(bool redo);

    AppContext& m_context;
    QWidget* m_window;
    QAction* m_undo;
    QAction* m_redo;
    bool m_running = false; // one undo or redo at a time: a second press waits for the first to end
};

} // namespace zelvo
