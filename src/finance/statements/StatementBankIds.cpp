/*
 * Counts each non-empty bank id across every statement in one pass, then clears in a second pass
 * each id that was counted more than once.
 */
#include "StatementBankIds.h"

#include <QHash>

namespace zelvo {

void clear_shared_bank_ids(QList<BankStatement>& statements)
{
    QHash<QString, int> uses;
    for (const BankStatement& statement : statements) {
        for (const BankStatementEntry& entry : statement.entries) {
            // Empty ids are never counted, so they can never reach 2.
            if (!entry.bankId.isEmpty())
                ++uses[entry.bankId];
        }
    }
    for (BankStatement& statement : statements) {
        for (BankStatementEntry& entry : statement.entries) {
            if (!entry.bankId.isEmpty() && uses.value(entry.bankId) > 1)
                entry.bankId.clear();
        }
    }
}

} // namespace zelvo
