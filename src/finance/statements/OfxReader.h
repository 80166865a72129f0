#pragma once

#include "BankStatement.h"

namespace zelvo {

// OFX 1.x (SGML) and 2.x (XML) statements, Quicken's QFX included: bank and credit-card statements.
// Whether the bytes look like this format (a sniff of the start of the file, not a full read).
bool looks_like_ofx(QByteArrayView bytes);

// Reads every statement in the file. Entries that cannot be read unambiguously are left out with their reason in
// the statement's skipped list. Throws ArgumentError when the file is not of this format at all.
QList<BankStatement> read_ofx(QByteArrayView bytes);

} // namespace zelvo
