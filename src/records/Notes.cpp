/*
 * Lists, creates and deletes notes: filters become an optional WHERE clause, a new note's body is
 * trimmed and checked before the generic insert, and deletion goes by id.
 */
#include "Notes.h"

#include "storage/RecordWrites.h"
#include "storage/WhereClause.h"

namespace zelvo {

QList<Note> list_notes(Connection& connection, const NoteFilter& filter)
{
    WhereClause where;
    where.whenPresent(filter.productId, "product_id = ?").whenPresent(filter.campaignId, "campaign_id = ?");
    return connection.selectAs<Note>("SELECT * FROM notes" + where.sql() + " ORDER BY updated_at DESC", where.values());
}

Note create_note(Connection& connection, const Note& input)
{
    Note note = input;
    // Trimming comes before the emptiness check, so a body of only spaces is refused.
    note.body = input.body.trimmed();
    if (note.body.isEmpty())
        throw ArgumentError(QStringLiteral("a note needs some text"));
    return createRecord(connection, note);
}

void delete_note(Connection& connection, const QString& id) { deleteRecord<Note>(connection, id); }

} // namespace zelvo
