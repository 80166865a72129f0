#include "ImportTexts.h"

namespace zelvo {

QString import_no_data_rows_text() { return QStringLiteral("That file has no data rows."); }

QString import_count_text(qsizetype keptRows, qsizetype dataRows)
{
    return import_count_text(keptRows, dataRows, dataRows - keptRows);
}

QString import_count_text(qsizetype keptRows, qsizetype dataRows, qsizetype leftOutRows)
{
    QString text = QStringLiteral("%1 of %2 rows will import").arg(keptRows).arg(dataRows);
    if (leftOutRows > 0)
        text += QStringLiteral(" (others are missing a date or amount)");
    return text + u'.';
}

QString import_already_imported_text(qsizetype rows)
{
    return QStringLiteral("%1 rows are already in the account and will be skipped.").arg(rows);
}

QString import_skipped_text(qsizetype rows)
{
    return QStringLiteral("Skipped %1 rows already in the account.").arg(rows);
}

QString import_button_text(qsizetype keptRows) { return QStringLiteral("Import %1 transactions").arg(keptRows); }

QString import_result_text(qsizetype imported, qsizetype failed)
{
    QString text = QStringLiteral("Imported %1 transactions").arg(imported);
    if (failed > 0)
        text += QStringLiteral(", %1 failed").arg(failed);
    return text + u'.';
}

} // namespace zelvo
