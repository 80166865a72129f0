#pragma once

#include "storage/ChangeSet.h"
#include "storage/Connection.h"
#include "storage/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvo {

// A company: the top level of the business; it groups products and owns the finance records.
struct Company {
    static constexpr const char* table = "companies";
    static constexpr const char* noun = "company";

    QString id;
    QString name;
    QString color;
    QString description;
    QString createdAt;
    QString updatedAt;
    QString logoPath;
    QString reportingCurrency;

    static constexpr auto columns()
    {
        return std::tuple{column("id", &Company::id),
                          column("name", &Company::name),
                          column("color", &Company::color),
                          column("description", &Company::description),
                          column("created_at", &Company::createdAt),
                          column("updated_at", &Company::updatedAt),
                          column("logo_path", &Company::logoPath),
                          column("reporting_currency", &Company::reportingCurrency)};
    }
};

// Every company, by name (code-point order).
QList<Company> list_companies(Connection& connection);
std::optional<Company> get_company(Connection& connection, const QString& id);
// Inserts name, color, logo_path, description and reporting_currency with a new id and timestamps. Create and
// update refuse (ArgumentError) a colour that is not #rrggbb in lower case and a reporting currency that is not one
// of the offered codes.
Company create_company(Connection& connection, const Company& input);
void update_company(Connection& connection, const QString& id, const ChangeSet<Company>& changes);
// Its products stay (unassigned); its tasks, assets and finance records go with it.
void delete_company(Connection& connection, const QString& id);

} // namespace zelvo
