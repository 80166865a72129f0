/*
 * Tracks the stored and current logo paths and deletes an image file once neither the record nor
 * the form needs it.
 */
#include "LogoDraft.h"

#include "records/Assets.h"

namespace zelvo {

void LogoDraft::open(const QString& stored)
{
    m_stored = stored;
    m_current = stored;
}

void LogoDraft::discardIfOwn(const QString& path) const
{
    // The record's own image is never deleted here: replacing stored a.png keeps a.png, while
    // replacing an imported b.png deletes b.png.
    if (!path.isEmpty() && path != m_stored)
        discard_logo_file(path);
}

void LogoDraft::replace(const QString& imported)
{
    discardIfOwn(m_current);
    m_current = imported;
}

void LogoDraft::remove()
{
    discardIfOwn(m_current);
    m_current.clear();
}

void LogoDraft::saved()
{
    if (!m_stored.isEmpty() && m_stored != m_current)
        discard_logo_file(m_stored);
    m_stored = m_current;
}

void LogoDraft::cancel()
{
    discardIfOwn(m_current);
    m_current = m_stored;
}

} // namespace zelvo
