#pragma once

#include "BankStatement.h"

namespace zelvo {

// SWIFT MT940 customer statements, one or several per file.
// Whether the bytes look like this format (a sniff of the start of the file, not a full read).
bool looks_like_mt940(QByteArrayView bytes);

// Reads every statement in the file. Entries that cannot be read unambiguously are left out with their reason in
// the statement's skipped list. Throws ArgumentError when the file is not of this format at all.
QList<BankStatement> read_mt940(QByteArrayView bytes);

} // namespace zelvo
