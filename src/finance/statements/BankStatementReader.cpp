/*
 * Picks the reader for a structured bank statement and runs it. detect_statement_format tests
 * content markers in a fixed order and falls back to CSV. read_bank_statements uses the forced
 * format when one is given, else the detected one, and refuses CSV and files without statements.
 */
#include "BankStatementReader.h"

#include "CamtReader.h"
#include "Mt940Reader.h"
#include "OfxReader.h"
#include "QifReader.h"

#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

StatementFormat detect_statement_format(QByteArrayView bytes)
{
    // XML and SGML first: a CAMT or OFX file may quote text that looks like MT940 fields or QIF headers.
    if (looks_like_ofx(bytes))
        return StatementFormat::Ofx;
    if (looks_like_camt053(bytes))
        return StatementFormat::Camt053;
    if (looks_like_mt940(bytes))
        return StatementFormat::Mt940;
    if (looks_like_qif(bytes))
        return StatementFormat::Qif;
    return StatementFormat::Csv;
}

BankStatementFile read_bank_statements(QByteArrayView bytes, std::optional<StatementFormat> forced)
{
    BankStatementFile file;
    // value_or evaluates its argument, so detection runs even when a format is forced.
    file.format = forced.value_or(detect_statement_format(bytes));
    switch (file.format) {
    case StatementFormat::Ofx:
        file.statements = read_ofx(bytes);
        break;
    case StatementFormat::Qif:
        file.statements = read_qif(bytes);
        break;
    case StatementFormat::Camt053:
        file.statements = read_camt053(bytes);
        break;
    case StatementFormat::Mt940:
        file.statements = read_mt940(bytes);
        break;
    // CSV, whether detected or forced, is refused here: it is read through the column mapping
    // instead.
    case StatementFormat::Csv:
        throw ArgumentError(QCoreApplication::translate("BankStatements", "This file is a CSV file, not a bank "
                                                                          "statement of a structured format."));
    }
    // Refusing an empty result means a returned file holds at least one statement.
    if (file.statements.isEmpty())
        throw ArgumentError(QCoreApplication::translate("BankStatements", "This file holds no bank statement."));
    return file;
}

} // namespace zelvo
