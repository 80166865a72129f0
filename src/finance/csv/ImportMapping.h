#pragma once

#include "ImportAmount.h"
#include "ImportDate.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// Which column of the imported file feeds each transaction field, and how the columns are read. A column is an
// index into the table's columns; none leaves the field unmapped. One column may feed two fields.
//
// The amount comes from one of three shapes: a signed `amount` column; an unsigned `amount` with a `direction`
// column (D/C, Debit/Credit, Af/Bij, S/H, Soll/Haben, In/Out, or the program's own Type); or `debit` and `credit`
// columns (money out and money in, either may be empty). With debit or credit mapped, `amount` is not read.
struct ImportMapping {
    std::optional<qsizetype> date;
    std::optional<qsizetype> payee;
    std::optional<qsizetype> amount;
    std::optional<qsizetype> notes;
    std::optional<qsizetype> debit;
    std::optional<qsizetype> credit;
    std::optional<qsizetype> direction;
    // A category by name (the program's own export): the category of that name, when one exists.
    std::optional<qsizetype> category;
    // Detected stands for what the analysis found for the mapped column.
    DateOrder dateOrder = DateOrder::Detected;
    DecimalSeparator decimalSeparator = DecimalSeparator::Detected;
    // Positive amounts are expenses (card statements that list charges as positive amounts).
    bool reverseSign = false;

    bool operator==(const ImportMapping&) const = default;

    // Whether the amount is read from debit and credit columns.
    bool usesDebitCredit() const { return debit.has_value() || credit.has_value(); }
    // Whether the mapping names a date and something to read an amount from.
    bool isComplete() const { return date.has_value() && (amount.has_value() || usesDebitCredit()); }
};

// The labels the mapping step shows for its fields, in order.
struct ImportFieldLabel {
    const char* key;   // the CLI's name: date, payee, amount, notes, debit, credit, direction, category
    const char* label; // the dialog's label
    std::optional<qsizetype> ImportMapping::*column;
};
inline constexpr ImportFieldLabel kImportFields[] = {
    {"date", "Date *", &ImportMapping::date},
    {"payee", "Payee / description", &ImportMapping::payee},
    {"amount", "Amount *", &ImportMapping::amount},
    {"notes", "Notes", &ImportMapping::notes},
    {"debit", "Debit", &ImportMapping::debit},
    {"credit", "Credit", &ImportMapping::credit},
    {"direction", "Direction", &ImportMapping::direction},
    {"category", "Category", &ImportMapping::category},
};

// The text of a header cell as the keyword match sees it: lower case, accents removed, every run of characters
// other than letters and digits one blank ("Betrag (€)" is "betrag", "Date opération" is "date operation").
QString normalised_header(QStringView cell);

// How well a header cell names one of the keywords (normalised): 0 when it names none; an exact name scores above
// any name that merely contains a keyword as whole words, and within each an earlier keyword above a later one.
int header_match_score(QStringView cell, const QStringList& keywords);

// The index of the header cell that names one of the keywords best (header_match_score), the leftmost on a tie;
// none when no cell does.
std::optional<qsizetype> find_column(const QStringList& headerCells, const QStringList& keywords);

// The name a column goes by in the mapping selects: its header text, or "Column " and its position counted from
// 1 when the header cell is empty.
QString import_column_label(const QString& headerCell, qsizetype index);

// The program's own export header: "Date", "Type", "Account", "Category", "Payee", "Amount", "Currency", "Notes".
bool is_own_export_header(const QStringList& headerCells);

// The direction a cell of a direction column gives: -1 for money out (D, DR, Debit, Af, S, Soll, Out, expense…),
// +1 for money in (C, CR, Credit, Bij, H, Haben, In, income…), 0 for anything else.
int direction_of(QStringView cell);

} // namespace zelvo
