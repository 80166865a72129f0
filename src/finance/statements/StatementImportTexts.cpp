/*
 * Builds the import report line by line from a TransactionImportResult and joins the lines with
 * newlines.
 */
#include "StatementImportTexts.h"

#include "finance/csv/ImportTexts.h"

#include <QCoreApplication>

namespace zelvo {

QString statement_import_result_text(const TransactionImportResult& result)
{
    QStringList lines;
    // This holds only when nothing was stored or refused and at least one entry was a duplicate;
    // otherwise the usual imported/failed line comes first.
    if (result.imported == 0 && result.failed == 0 && result.alreadyImported > 0)
        lines.append(
            QCoreApplication::translate("BankStatements", "Nothing imported: every entry is already in the account."));
    else
        lines.append(import_result_text(result.imported, result.failed));
    if (result.alreadyImported > 0)
        lines.append(import_skipped_text(result.alreadyImported));
    // Singular and plural are separate translatable strings: 1 picks the first, and 3 gives "Left
    // out 3 entries …".
    if (result.leftOut > 0)
        lines.append(
            result.leftOut == 1
                ? QCoreApplication::translate("BankStatements", "Left out 1 entry without a usable date or amount.")
                : QCoreApplication::translate("BankStatements", "Left out %1 entries without a usable date or amount.")
                      .arg(result.leftOut));
    return lines.join(u'\n');
}

} // namespace zelvo
