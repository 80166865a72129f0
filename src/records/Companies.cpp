#include "Companies.h"

#include "storage/RecordWrites.h"

namespace zelvo {

QList<Company> list_companies(Connection& connection)
{
    return connection.selectAs<Company>("SELECT * FROM companies ORDER BY name");
}

std::optional<Company> get_company(Connection& connection, const QString& id)
{
    return getRecord<Company>(connection, id);
}

Company create_company(Connection& connection, const Company& input) { return createRecord(connection, input); }

void update_company(Connection& connection, const QString& id, const ChangeSet<Company>& changes)
{
    updateRecord(connection, id, changes);
}

void delete_company(Connection& connection, const QString& id) { deleteRecord<Company>(connection, id); }

} // namespace zelvo
