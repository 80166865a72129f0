#include "ImportTexts.h"

namespace zelvo {

QString import_no_data_rows_text() { return QStringLiteral("That file has no data rows."); }

QString import_count_text(qsizetype keptRows, qsizetype dataRows)
{
    QString text = QStringLiteral("%1 of %2 rows will import").arg(keptRows).arg(dataRows);
    if (keptRows < dataRows)
        text += QStringLiteral(" (others are missing a date or amount)");
    return text + u'.';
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
