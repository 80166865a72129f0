/*
 * Checks two rules of Connection's statement handling. A text holding a second statement is
 * refused before any part of it runs, while trailing semicolons, blanks and comments are accepted.
 * A prepared statement still being stepped stays usable while many other statements pass through
 * the bounded statement cache.
 */
#include "storage/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace zelvo;

TEST(Statements, ATextHoldingASecondStatementIsRefusedAndNothingRuns)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    c.execute("INSERT INTO tags (id, name) VALUES ('t1', 'kept')");

    const struct {
        const char* sql;
        bool accepted;
    } cases[] = {
        {"SELECT count(*) FROM tags", true},
        {"SELECT count(*) FROM tags;", true},
        {"SELECT count(*) FROM tags; ;\n  -- a closing comment\n", true},
        {"SELECT count(*) FROM tags /* a comment */ ; /* another", true},
        {"SELECT count(*) FROM tags; DELETE FROM tags", false},
        {"SELECT count(*) FROM tags; -- c\n DELETE FROM tags", false},
        {"SELECT count(*) FROM tags /* c */; x", false},
    };
    // Accepted texts count the single tag t1, so each must return 1.
    for (const auto& entry : cases) {
        if (entry.accepted) {
            EXPECT_EQ(c.selectValue<qint64>(entry.sql), 1) << entry.sql;
        } else {
            try {
                // A refused text must throw DatabaseError with the one-statement message. If it
                // ran instead, the DELETE in some cases would empty the table.
                c.select(entry.sql);
                ADD_FAILURE() << "accepted: " << entry.sql;
            } catch (const DatabaseError& error) {
                EXPECT_TRUE(error.message().startsWith(u"a statement text must hold one statement")) << entry.sql;
            }
        }
    }
    EXPECT_EQ(c.selectValue<qint64>("SELECT count(*) FROM tags"), 1); // the DELETE never ran
}

TEST(Statements, TheCacheStaysBoundedAndNeverDropsAStatementBeingRead)
{
    test::TestDatabase db;
    Connection& c = db.connection();
    // The ids are "0" to "19", so their integer sum is 190.
    for (int i = 0; i < 20; ++i)
        c.execute("INSERT INTO tags (id, name) VALUES (?, ?)", {QString::number(i), QStringLiteral("tag %1").arg(i)});

    // While one read steps through its rows, many other distinct statements pass through the cache.
    int rows = 0;
    qint64 sum = 0;
    {
        // reading holds the prepared statement for this block while its rows are stepped.
        StatementUse reading(c.prepared("SELECT CAST(id AS INTEGER) FROM tags ORDER BY CAST(id AS INTEGER)"));
        while (reading->step()) {
            sum += std::get<qint64>(reading->column(0));
            for (int k = 0; k < 20; ++k)
                c.selectValue<qint64>(QByteArray("SELECT ") + QByteArray::number(rows * 20 + k));
            ++rows;
        }
    }
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(sum, 190);
    EXPECT_LE(c.cachedStatementCount(), Connection::statementCacheSize);
    // The cache still holds at least half its capacity, so it keeps statements rather than
    // dropping them all.
    EXPECT_GE(c.cachedStatementCount(), Connection::statementCacheSize / 2); // still a cache
}
