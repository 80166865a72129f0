#include "finance/statements/RememberedStatementAccounts.h"
#include "core/csv/QStringPrinter.h"
#include "storage/Error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvo;

TEST(RememberedStatementAccounts, ProposesTheAccountChosenLastForAnAccountNumber)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("import-statement-accounts.json"));
    const RememberedStatementAccounts memory(path);
    EXPECT_TRUE(memory.find(QStringLiteral("DE89 3704 0044 0532 0130 00")).isEmpty());

    memory.remember(QStringLiteral("DE89 3704 0044 0532 0130 00"), QStringLiteral("acc-1"));
    memory.remember(QStringLiteral("GB29NWBK60161331926819"), QStringLiteral("acc-2"));
    // Blanks and case of the number do not count; a later choice replaces the earlier one.
    EXPECT_EQ(memory.find(QStringLiteral("de89370400440532013000")), QStringLiteral("acc-1"));
    memory.remember(QStringLiteral("DE89370400440532013000"), QStringLiteral("acc-3"));
    EXPECT_EQ(RememberedStatementAccounts(path).find(QStringLiteral("DE89 3704 0044 0532 0130 00")),
              QStringLiteral("acc-3"));
    EXPECT_EQ(memory.find(QStringLiteral("GB29NWBK60161331926819")), QStringLiteral("acc-2"));

    // A statement without an account number is never remembered.
    memory.remember(QString(), QStringLiteral("acc-4"));
    EXPECT_TRUE(memory.find(QString()).isEmpty());

    // A damaged file proposes nothing, and the next choice replaces it.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{not json");
    }
    EXPECT_TRUE(memory.find(QStringLiteral("GB29NWBK60161331926819")).isEmpty());
    memory.remember(QStringLiteral("GB29NWBK60161331926819"), QStringLiteral("acc-2"));
    EXPECT_EQ(memory.find(QStringLiteral("GB29NWBK60161331926819")), QStringLiteral("acc-2"));

    // A file that cannot be written says so.
    const RememberedStatementAccounts nowhere(dir.filePath(QStringLiteral("missing-folder/accounts.json")));
    EXPECT_THROW(nowhere.remember(QStringLiteral("1234"), QStringLiteral("acc-1")), CommandError);
}
