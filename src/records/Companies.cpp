/*
 * Reads and writes company records through the shared record helpers, checking colour and
 * reporting currency before each create or update. The check runs over every column of the record
 * or change set, so a refused value stops the write before it starts.
 */
#include "Companies.h"

#include "records/HexColor.h"
#include "storage/ColumnChecks.h"
#include "storage/RecordWrites.h"
#include "values/Currencies.h"

#include <cstring>

namespace zelvo {

namespace {

// A colour the screens can draw and a currency the company's reports can be given in; null is left to the schema.
void checkCompanyColumn(const char* column, const SqlValue& value)
{
    // A null or non-text value returns early and is left to the schema's constraints.
    const QString* text = textOf(value);
    if (!text)
        return;
    // Column names are compared as C strings against the schema names; any other column passes.
    if (std::strcmp(column, "color") == 0)
        checkHexColor(*text);
    else if (std::strcmp(column, "reporting_currency") == 0)
        checkCurrencyCode(*text, u"reporting_currency");
}

} // namespace

QList<Company> list_companies(Connection& connection)
{
    return connection.selectAs<Company>("SELECT * FROM companies ORDER BY name");
}

std::optional<Company> get_company(Connection& connection, const QString& id)
{
    return getRecord<Company>(connection, id);
}

Company create_company(Connection& connection, const Company& input)
{
    checkColumns(input, checkCompanyColumn);
    return createRecord(connection, input);
}

void update_company(Connection& connection, const QString& id, const ChangeSet<Company>& changes)
{
    checkColumns(changes, checkCompanyColumn);
    updateRecord(connection, id, changes);
}

void delete_company(Connection& connection, const QString& id) { deleteRecord<Company>(connection, id); }

} // namespace zelvo
