// The global search's term, as typed into the palette: the reads through the full-text indexes must give exactly
// what scanning the tables gives, for any term (wildcards, quotes, NUL, any length).
#include "FuzzInput.h"

#include "records/Search.h"
#include "storage/Connection.h"
#include "storage/Error.h"
#include "storage/Migrations.h"

#include <QTemporaryDir>

#include <cstdlib>

namespace {

std::unique_ptr<zelvo::Connection> seededDatabase(const QTemporaryDir& folder)
{
    auto connection = zelvo::Connection::open(folder.filePath(QStringLiteral("search.db")));
    zelvo::runMigrations(*connection, zelvo::builtinMigrations());
    connection->executeScript(
        "INSERT INTO companies (id, name, description) VALUES ('co', 'Acme 50% off', 'a_c \"quoted\" Café');"
        "INSERT INTO products (id, name, company_id) VALUES ('p', 'Launch kit 日本語', 'co');"
        "INSERT INTO tasks (id, title, notes) VALUES ('t1', 'Launch Day', 'aaaaaaaaaaaaaaaaaaaaaaaaaaaaab');"
        "INSERT INTO tasks (id, title) VALUES ('t2', 'emoji 🚀 rocket');"
        "INSERT INTO notes (id, product_id, body) VALUES ('n', 'p', 'O''Reilly naïve résumé');");
    return connection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    static QTemporaryDir folder;
    static const std::unique_ptr<Connection> connection = seededDatabase(folder);
    const QString term = fuzz::utf8Text(data, size);
    try {
        if (search_records(*connection, term) != search_records_by_scan(*connection, term))
            std::abort();
    } catch (const Error&) {
        std::abort(); // a term is never an error
    }
    return 0;
}
