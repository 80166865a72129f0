#pragma once

#include "BankStatement.h"

#include <optional>

namespace zelvo {

// The format of a statement file, from its content (never its name): OFX/QFX, CAMT.053, MT940 and QIF by their
// own markers, anything else as CSV.
StatementFormat detect_statement_format(QByteArrayView bytes);

// Reads a statement file of a structured format (not CSV), detected or forced. Throws ArgumentError when the file
// holds no statement at all ("This file holds no bank statement.") or when a forced format does not fit.
BankStatementFile read_bank_statements(QByteArrayView bytes, std::optional<StatementFormat> forced = std::nullopt);

} // namespace zelvo
