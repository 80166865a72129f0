#pragma once

#include "BankStatement.h"

namespace zelvo {

// ISO 20022 CAMT.053 bank-to-customer statements (any version), read with QXmlStreamReader; no external entity is ever
// resolved. Whether the bytes look like this format (a sniff of the start of the file, not a full read).
bool looks_like_camt053(QByteArrayView bytes);

// Reads every statement in the file. Entries that cannot be read unambiguously are left out with their reason in
// the statement's skipped list. Throws ArgumentError when the file is not of this format at all.
QList<BankStatement> read_camt053(QByteArrayView bytes);

} // namespace zelvo
