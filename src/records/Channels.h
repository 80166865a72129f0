#pragma once

#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

namespace zelvo {

// A place where marketing happens. The twelve channels are seeded with the schema and never change.
struct Channel {
    static constexpr const char* table = "channels";

    QString id;
    QString name;
    QString type;
    QString createdAt;
    QString updatedAt;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Channel::id), column("name", &Channel::name), column("type", &Channel::type),
                          column("created_at", &Channel::createdAt), column("updated_at", &Channel::updatedAt)};
    }
};

// Every channel, by name.
QList<Channel> list_channels(Connection& connection);

} // namespace zelvo
