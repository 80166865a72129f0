/*
 * Lists every channel row ordered by name, with no filter.
 */
#include "Channels.h"

namespace zelvo {

QList<Channel> list_channels(Connection& connection)
{
    return connection.selectAs<Channel>("SELECT * FROM channels ORDER BY name");
}

} // namespace zelvo
