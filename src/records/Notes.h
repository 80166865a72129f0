#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

namespace zelvo {

// A short free text kept on a product page or a campaign page. Notes are never edited.
struct Note {
    static constexpr const char* table = "notes";

    QString id;
    QString productId;
    QString campaignId;
    QString body;
    QString createdAt;
    QString updatedAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Note::id),
                          column("product_id", &Note::productId),
                          column("campaign_id", &Note::campaignId),
                          column("body", &Note::body),
                          column("created_at", &Note::createdAt),
                          column("updated_at", &Note::updatedAt)};
    }
};

struct NoteFilter {
    QString productId{};
    QString campaignId{};

    static constexpr auto columns()
    {
        return std::tuple{column("productId", &NoteFilter::productId), column("campaignId", &NoteFilter::campaignId)};
    }
};

// The notes matching every given filter member, most recently updated first.
QList<Note> list_notes(Connection& connection, const NoteFilter& filter = {});
// Inserts product_id, campaign_id and the body trimmed (inner line breaks stay). A body that is blank after
// trimming is an ArgumentError and stores nothing.
Note create_note(Connection& connection, const Note& input);
void delete_note(Connection& connection, const QString& id);

} // namespace zelvo
