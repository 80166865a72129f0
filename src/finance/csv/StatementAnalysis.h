#pragma once

#include "ImportMapping.h"
#include "StatementTable.h"

#include <QList>
#include <QString>

namespace zelvo {

// What the analysis of a statement knows about the account it goes into.
struct ImportContext {
    // The account's currency: it decides the date order of a column whose dates never show it (USD month first,
    // other currencies day first).
    QString currency = QStringLiteral("USD");
    // A credit card or loan: a statement that lists most amounts as positive lists charges, which are expenses.
    bool liabilityAccount = false;
    // Two-digit years fall in the hundred years ending 20 years after this year.
    int referenceYear = 2000;
};

// What the values of one column say about it, from every data row.
struct ColumnProfile {
    qsizetype nonEmpty = 0;
    qsizetype dates = 0;
    qsizetype yearFirstDates = 0;
    qsizetype dottedDates = 0;
    qsizetype provesDayFirst = 0;
    qsizetype provesMonthFirst = 0;
    qsizetype ambiguousDates = 0;
    // The sum of day distances between consecutive rows when read day first and month first: the right order
    // gives the short steps of a list sorted by date.
    qint64 dayFirstSteps = 0;
    qint64 monthFirstSteps = 0;
    qsizetype amountsWithFullStop = 0;
    qsizetype amountsWithComma = 0;
    qsizetype fullStopEvidence = 0;
    qsizetype commaEvidence = 0;
    qsizetype negatives = 0;
    qsizetype positives = 0;
    qsizetype directionOut = 0;
    qsizetype directionIn = 0;
    qsizetype letterCells = 0;
    qsizetype totalLength = 0;
    // The first value of the column, and whether any other differs from it.
    QString firstValue;
    bool varies = false;

    // The date order of the column's dates (never Detected).
    DateOrder dateOrder = DateOrder::DayFirst;
    // The decimal separator of the column's amounts (never Detected).
    DecimalSeparator decimalSeparator = DecimalSeparator::FullStop;
    // How the date order and the separator were decided, for the dry run and the dialog: "a value proves it",
    // "from the order of the dates", "dates written with dots", "from the account's currency", "from the values".
    QString dateOrderReason;
    QString decimalReason;

    // A column named for the role needs most of its values to fit; one found by its content alone nine in ten.
    bool isDateColumn(bool named = false) const
    {
        return nonEmpty > 0 && (named ? dates * 2 >= nonEmpty : dates * 10 >= nonEmpty * 9);
    }
    bool isAmountColumn(bool named = false) const
    {
        const qsizetype amounts = std::max(amountsWithFullStop, amountsWithComma);
        return nonEmpty > 0 && (named ? amounts * 2 >= nonEmpty : amounts * 10 >= nonEmpty * 9) && dates * 2 < nonEmpty;
    }
    bool isDirectionColumn(bool named = false) const
    {
        const qsizetype marks = directionOut + directionIn;
        return nonEmpty > 0 && (named ? marks * 2 >= nonEmpty : marks * 10 >= nonEmpty * 9) && !isAmountColumn();
    }
    bool isTextColumn() const { return nonEmpty > 0 && letterCells * 2 >= nonEmpty && !isDateColumn(); }
    // The same value on every row that has one (three rows at least, as two payments to one shop are common): an
    // account's own name or currency, no payee.
    bool isConstant() const { return nonEmpty >= 3 && !varies; }
};

// The analysis of a statement table: a profile per column, and the mapping it proposes (with the date order and
// decimal separator left Detected: ColumnProfile says what they are for each column).
struct StatementAnalysis {
    QList<ColumnProfile> columns;
    ImportMapping mapping;
    // The file is this program's own export: the direction comes from its Type column.
    bool ownExport = false;
};

StatementAnalysis analyse_statement(const StatementTable& table, const ImportContext& context);

// The date order a mapping reads its date column with: the mapping's own choice, else the detected one.
DateOrder effective_date_order(const ImportMapping& mapping, const StatementAnalysis& analysis);
// The decimal separator a mapping reads a column with: the mapping's own choice, else the one detected for it.
DecimalSeparator effective_decimal_separator(const ImportMapping& mapping, const StatementAnalysis& analysis,
                                             std::optional<qsizetype> column);

// The currencies whose usual locale writes dates month first (the others write them day first).
bool is_month_first_currency(const QString& currency);

} // namespace zelvo
