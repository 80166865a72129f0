#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

namespace zelvo {

class Connection;

// What happens to the files that rows of a step name (asset files, logos) when the step is applied again or leaves
// the history. Implemented beside the file commands; the history only tells it when.
class UndoFileHooks {
public:
    virtual ~UndoFileHooks() = default;
    // A step entered the history.
    virtual void recorded(Connection& connection, const QByteArray& changeset) = 0;
    // A step's changes (or their inverse) were applied: files the rows name again come back, files no row names
    // any more go aside.
    virtual void applied(Connection& connection, const QByteArray& applied) = 0;
    // A step left the history for good (dropped as the oldest, discarded by a new change after it was undone, or
    // the history was cleared): nothing can bring back what only it kept.
    virtual void dropped(const QByteArray& changeset) = 0;
};

// The steps the user can take back, and those taken back that can be made again, for one run of the program on one
// database. Each step is one write made in the window: a label and the changeset of every row it changed. Kept in
// memory only, never in the database. Lives on the database thread: every call comes from there.
class UndoHistory {
public:
    static constexpr int defaultMaxSteps = 100;
    static constexpr qint64 defaultMaxBytes = qint64(64) * 1024 * 1024;

    struct Step {
        QString label;
        QByteArray changeset; // forward: from before the write to after it
    };

    // The outcome of an undo or redo: which step and the tables it changed (to refresh what shows them).
    struct Applied {
        QString label;
        QStringList tables;
    };

    explicit UndoHistory(int maxSteps = defaultMaxSteps, qint64 maxBytes = defaultMaxBytes)
        : m_maxSteps(maxSteps)
        , m_maxBytes(maxBytes)
    {}
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    void setFileHooks(UndoFileHooks* hooks) { m_files = hooks; }

    // A new step: the steps that were undone can no longer be redone, and the oldest steps go beyond the most steps
    // or bytes kept (the newest step always stays, however large). An empty changeset is no step: false.
    bool record(Connection& connection, QString label, QByteArray changeset);

    bool canUndo() const { return !m_done.empty(); }
    bool canRedo() const { return !m_undone.empty(); }
    QString undoLabel() const { return canUndo() ? m_done.back().label : QString(); }
    QString redoLabel() const { return canRedo() ? m_undone.back().label : QString(); }
    int undoCount() const { return static_cast<int>(m_done.size()); }
    qint64 byteCount() const { return m_bytes; }

    // Takes the newest step back, exactly or not at all (ChangedSinceError when its rows changed since; the step
    // stays then). Throws Error when there is nothing to undo.
    Applied undo(Connection& connection);
    // Makes the newest undone step again, under the same rule.
    Applied redo(Connection& connection);

    // Forgets every step (the database was replaced by a restore, or the program closes).
    void clear();

private:
    void drop(const Step& step);

    std::deque<Step> m_done;
    std::deque<Step> m_undone;
    int m_maxSteps;
    qint64 m_maxBytes;
    qint64 m_bytes = 0;
    UndoFileHooks* m_files = nullptr;
};

} // namespace zelvo
