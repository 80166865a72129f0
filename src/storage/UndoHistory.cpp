/*
 * Keeps two stacks of steps: record pushes onto m_done and empties m_undone, undo applies the
 * inverse of the newest done step and moves it to m_undone, and redo applies it forward and moves
 * it back. Every step leaves through drop, which takes its size off m_bytes and tells the file
 * hooks.
 */
#include "UndoHistory.h"

#include "Changesets.h"
#include "Error.h"

namespace zelvo {

UndoHistory::~UndoHistory() { clear(); }

bool UndoHistory::record(Connection& connection, QString label, QByteArray changeset)
{
    if (changeset.isEmpty()) {
        // Files kept aside while a write ran that then changed nothing are not coming back.
        if (m_files)
            m_files->recorded(connection, changeset);
        return false;
    }
    while (!m_undone.empty()) {
        drop(m_undone.back());
        m_undone.pop_back();
    }
    m_bytes += changeset.size();
    m_done.push_back(Step{std::move(label), std::move(changeset)});
    if (m_files)
        m_files->recorded(connection, m_done.back().changeset);
    // The size() > 1 test keeps the newest step even when it alone passes m_maxBytes; with 100
    // steps allowed, the 101st record drops the oldest.
    while (m_done.size() > 1 && (m_done.size() > size_t(m_maxSteps) || m_bytes > m_maxBytes)) {
        drop(m_done.front());
        m_done.pop_front();
    }
    return true;
}

UndoHistory::Applied UndoHistory::undo(Connection& connection)
{
    if (m_done.empty())
        throw Error(QStringLiteral("There is nothing to undo."));
    const Step& step = m_done.back();
    const QByteArray inverse = invertChangeset(step.changeset);
    // If this throws, nothing below runs: the step stays on m_done and the hooks are not told.
    applyChangesetExactly(connection, inverse);
    if (m_files)
        m_files->applied(connection, inverse);
    // Applied is built before the move, because step refers to m_done.back(), which is moved from
    // and popped next.
    Applied applied{step.label, changesetTables(step.changeset)};
    m_undone.push_back(std::move(m_done.back()));
    m_done.pop_back();
    return applied;
}

UndoHistory::Applied UndoHistory::redo(Connection& connection)
{
    if (m_undone.empty())
        throw Error(QStringLiteral("There is nothing to redo."));
    const Step& step = m_undone.back();
    applyChangesetExactly(connection, step.changeset);
    if (m_files)
        m_files->applied(connection, step.changeset);
    Applied applied{step.label, changesetTables(step.changeset)};
    m_done.push_back(std::move(m_undone.back()));
    m_undone.pop_back();
    return applied;
}

void UndoHistory::clear()
{
    while (!m_undone.empty()) {
        drop(m_undone.back());
        m_undone.pop_back();
    }
    while (!m_done.empty()) {
        drop(m_done.back());
        m_done.pop_back();
    }
}

void UndoHistory::drop(const Step& step)
{
    m_bytes -= step.changeset.size();
    if (m_files)
        m_files->dropped(step.changeset);
}

} // namespace zelvo
