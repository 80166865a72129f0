#pragma once

#include "BankStatement.h"

namespace zelvo {

// Empties every bank id that more than one entry of the file carries. Some banks put a fixed text or the
// counterparty's account where the entry's reference belongs ("nota", "OPH478"); an id shared by several entries
// identifies none of them, and matching on it would take one entry for another.
void clear_shared_bank_ids(QList<BankStatement>& statements);

} // namespace zelvo
