#pragma once

#include "BankStatement.h"

#include <QStringList>

#include <variant>

namespace zelvo {

// The texts of one TxDtls of a CAMT entry, as written (whitespace not yet normalised).
struct CamtTransactionParts {
    QString accountServicerReference; // Refs/AcctSvcrRef
    QString endToEndId;               // Refs/EndToEndId
    QString amount;                   // Amt, else AmtDtls/TxAmt/Amt
    QString creditorName;             // RltdPties/Cdtr/Nm or Cdtr/Pty/Nm
    QString debtorName;               // RltdPties/Dbtr/Nm or Dbtr/Pty/Nm
    QString ultimateCreditorName;
    QString ultimateDebtorName;
    QStringList unstructured;       // RmtInf/Ustrd
    QStringList creditorReferences; // RmtInf/Strd/CdtrRefInf/Ref
    QString additionalInfo;         // AddtlTxInf
};

// The texts of one Ntry, as written. An element that should occur once but occurs again marks the entry as
// ambiguous: which of the two counts cannot be told.
struct CamtEntryParts {
    qsizetype line = 0;
    QString amount;
    QString currency;  // the Ccy attribute of Amt
    QString indicator; // CdtDbtInd
    QString reversal;  // RvslInd
    QString status;    // Sts or Sts/Cd
    QString bookingDate;
    QString valueDate;
    QString accountServicerReference;
    QString entryReference;
    QString additionalInfo; // AddtlNtryInf
    QList<CamtTransactionParts> transactions;
    QString repeatedElement; // the first single element given twice, if any
};

// A balance of a CAMT statement (Bal), as written.
struct CamtBalanceParts {
    QString code; // Tp/CdOrPrtry/Cd
    QString amount;
    QString currency;
    QString indicator;
    QString date; // Dt/Dt or Dt/DtTm
};

// An entry as the account holder sees it, and the currency its amount is stated in (checked against the
// statement's currency by the caller).
struct CamtEntryRead {
    BankStatementEntry entry;
    QString currency;
};

// The booked entry the parts describe, or the reason it is left out.
std::variant<CamtEntryRead, QString> camt_entry_from_parts(const CamtEntryParts& parts);

// The calendar date of an ISO date or date-time as written ("2017-04-01", "2017-04-01+02:00",
// "2015-12-31T01:12:39"), never shifted into another time zone; empty when it is not one.
QString camt_calendar_date(const QString& text);

// A CAMT amount ("474.4", "1000.00"): never negative, at most 5 decimals.
std::optional<double> camt_amount(const QString& text);

} // namespace zelvo
