#pragma once

#include <QJsonObject>
#include <QString>

namespace zelvo {

// Which of the program's accounts the user imported a bank account's statements into, so the next statement of
// that bank account is proposed for the same one. They live in one JSON file of the application data directory
// ("import-statement-accounts.json": statement account number, blanks removed and upper case → account id), as the
// CSV importer keeps its mappings. A remembered account that no longer exists or is archived is not proposed
// (the caller checks it against the accounts it offers).
class RememberedStatementAccounts {
public:
    explicit RememberedStatementAccounts(QString filePath);
    // "import-statement-accounts.json" in the application data directory (created when missing); throws
    // CommandError when the directory cannot be made.
    static QString defaultFilePath();

    // The account chosen last for the statement account number; empty when none (or the number is empty, or the
    // file cannot be read).
    QString find(const QString& statementAccount) const;
    // Stores the choice, replacing an earlier one. Throws CommandError when the file cannot be written (the file is
    // replaced whole or not at all). An empty statement account number is not remembered.
    void remember(const QString& statementAccount, const QString& accountId) const;

private:
    QJsonObject load() const;

    QString m_filePath;
};

} // namespace zelvo
