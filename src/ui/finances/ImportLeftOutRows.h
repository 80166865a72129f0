#pragma once

#include "finance/csv/ImportRows.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zelvo {

// "Show the rows left out": a toggle under the import preview that lists the rows the import leaves out, anywhere
// in the file, each with its line, the reason and its cells as the file holds them (the first kListedRows of them).
class ImportLeftOutRows : public QWidget {
    Q_OBJECT

public:
    static constexpr qsizetype kListedRows = 500;

    explicit ImportLeftOutRows(QWidget* parent = nullptr);

    // rows: the rows to list; total: every row left out, more than listed when the list is cut. Without any the
    // toggle is hidden.
    void setRows(const QList<ImportRow>& rows, qsizetype total);

    QPushButton* toggle() const { return m_toggle; }
    QTableWidget* table() const { return m_table; }
    QLabel* moreLine() const { return m_more; }

private:
    void showList(bool shown);

    QPushButton* m_toggle = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_more = nullptr;
};

} // namespace zelvo
