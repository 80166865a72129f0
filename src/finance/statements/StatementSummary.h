#pragma once

#include "BankStatement.h"

#include <QString>

namespace zelvo {

// What a statement holds, as the dry run and the import dialog list it.
struct StatementSummary {
    QString account;
    QString currency;
    qsizetype count = 0;
    // The sum of the signed amounts in the currency's smallest unit, each amount rounded to it first, so the sum
    // carries no floating-point error however many entries it adds.
    qint64 sumMinorUnits = 0;
    int fractionDigits = 2;
    // The earliest and latest entry dates (yyyy-MM-dd); empty without entries.
    QString first;
    QString last;
};

StatementSummary summarize_statement(const BankStatement& statement);

// The sum as an exact decimal text: "-13491.59", "0.00", "1200" for a currency without fraction digits.
QString statement_sum_text(const StatementSummary& summary);

// An amount rounded to a number of fraction digits, as exact decimal text ("-1234.50").
QString decimal_amount_text(double amount, int fractionDigits);

// "DE89 3704 0044 0532 0130 00 (EUR, 42 entries, 1 Jun 2016 – 27 Jun 2016)": one line for a list of statements.
QString statement_summary_line(const StatementSummary& summary);

// Whether a statement's account is the one a user names: the whole number (blanks and case ignored) or its last
// four characters.
bool statement_account_matches(const QString& statementAccount, const QString& named);

} // namespace zelvo
