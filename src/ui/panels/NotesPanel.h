#pragma once

#include "records/Notes.h"
#include "ui/context/Reads.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zelvo {

class AppContext;
class QueryObserver;
class ReadFailureView;

// The notes of a product or a campaign: an add box (trimmed text; blank adds nothing; emptied after a
// successful add, kept after a failed one), then the notes newest first with their line breaks, how long ago
// they were written, and a "Delete" that removes a note at once.
class NotesPanel : public QWidget {
    Q_OBJECT

public:
    enum class Owner { Product, Campaign };

    NotesPanel(AppContext& context, Owner owner, const QString& ownerId, QWidget* parent = nullptr);
    ~NotesPanel() override;

    QPlainTextEdit* input() const { return m_input; }
    QPushButton* addButton() const { return m_add; }
    // The note rows shown, newest first (tests).
    QList<QWidget*> noteRows() const;

private:
    void rebuild();
    void addNote();

    AppContext& m_context;
    Owner m_owner;
    QString m_ownerId;
    Query<QList<Note>> m_notes;
    QPlainTextEdit* m_input = nullptr;
    QPushButton* m_add = nullptr;
    QVBoxLayout* m_list = nullptr;
    ReadFailureView* m_listView = nullptr;
};

} // namespace zelvo
