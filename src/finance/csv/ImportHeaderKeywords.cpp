/*
 * Holds the keyword lists that header detection scores a statement's columns against, one list per
 * column role, plus two tests that rule a header out of a role. Each list is a function-local
 * static, built on first call and returned by reference, so all callers share one list. The lists
 * feed header_match_score and find_column, where a keyword's position is its rank: an earlier
 * keyword outscores a later one, and any exact name outscores any name that only contains a
 * keyword. Keywords are compared with normalised_header output as they stand, so each must already
 * be lower case, unaccented, with single blanks between words.
 */
#include "ImportHeaderKeywords.h"

#include "ImportMapping.h"

namespace zelvo {

// The specific dates lead: with 47 keywords, an exact "Booking Date" scores 95 and an exact "Date"
// 89, while an exact "Value Date" scores only 57, so in a file with both "Date" and "Value Date"
// find_column picks "Date".
const QStringList& date_header_keywords()
{
    // A header that merely contains one of these as whole words scores the keyword count minus
    // that keyword's rank: "Date of Transaction" contains "date" (rank 6) and scores 41, below
    // every exact name in the list.
    static const QStringList words = {QStringLiteral("booking date"),
                                      QStringLiteral("transaction date"),
                                      QStringLiteral("posting date"),
                                      QStringLiteral("posted date"),
                                      QStringLiteral("date posted"),
                                      QStringLiteral("trans date"),
                                      QStringLiteral("date"),
                                      QStringLiteral("buchungstag"),
                                      QStringLiteral("buchungsdatum"),
                                      QStringLiteral("boekdatum"),
                                      QStringLiteral("transactiedatum"),
                                      QStringLiteral("datum"),
                                      QStringLiteral("fecha"),
                                      QStringLiteral("data"),
                                      QStringLiteral("dato"),
                                      QStringLiteral("date operation"),
                                      QStringLiteral("fecha operacion"),
                                      QStringLiteral("data operacji"),
                                      QStringLiteral("data ksiegowania"),
                                      QStringLiteral("data transakcji"),
                                      QStringLiteral("data operazione"),
                                      QStringLiteral("data contabile"),
                                      QStringLiteral("konyvelesi datum"),
                                      QStringLiteral("konyveles datuma"),
                                      QStringLiteral("konyveles napja"),
                                      QStringLiteral("tranzakcio datuma"),
                                      QStringLiteral("datum transakce"),
                                      QStringLiteral("bokforingsdag"),
                                      QStringLiteral("bokforingsdatum"),
                                      QStringLiteral("transaktionsdatum"),
                                      QStringLiteral("kirjauspaiva"),
                                      QStringLiteral("completed date"),
                                      QStringLiteral("started date"),
                                      QStringLiteral("created"),
                                      QStringLiteral("date time"),
                                      QStringLiteral("datetime"),
                                      QStringLiteral("timestamp"),
                                      QStringLiteral("time"),
                                      QStringLiteral("value date"),
                                      QStringLiteral("valutadatum"),
                                      QStringLiteral("valuta"),
                                      QStringLiteral("wertstellung"),
                                      QStringLiteral("rentedatum"),
                                      QStringLiteral("fecha valor"),
                                      QStringLiteral("date de valeur"),
                                      QStringLiteral("data valuta"),
                                      QStringLiteral("erteknap")};
    return words;
}

// Generic words sit last: "value" has rank 21 of 22, so a header such as "Value Date" scores just
// 1 here, the lowest score that still counts, and becomes the amount column only when no other
// header scores higher.
const QStringList& amount_header_keywords()
{
    // Matching is by whole words, so "umsatz" here does not claim an "Umsatztyp" column, which the
    // direction list names exactly.
    static const QStringList words = {QStringLiteral("amount"),  QStringLiteral("transaction amount"),
                                      QStringLiteral("betrag"),  QStringLiteral("bedrag"),
                                      QStringLiteral("montant"), QStringLiteral("importe"),
                                      QStringLiteral("importo"), QStringLiteral("kwota"),
                                      QStringLiteral("osszeg"),  QStringLiteral("belopp"),
                                      QStringLiteral("belob"),   QStringLiteral("belop"),
                                      QStringLiteral("valor"),   QStringLiteral("castka"),
                                      QStringLiteral("suma"),    QStringLiteral("summe"),
                                      QStringLiteral("summa"),   QStringLiteral("umsatz"),
                                      QStringLiteral("gross"),   QStringLiteral("total"),
                                      QStringLiteral("net"),     QStringLiteral("value")};
    return words;
}

// A header such as "Debit (EUR)" normalises to "debit eur" and scores 30 here by containing
// "debit", half of the 61 an exact "Debit" gets from this list of 30.
const QStringList& debit_header_keywords()
{
    // Keywords appear without diacritics ("obciazenia", "terheles") because normalised_header
    // strips the marks from the header before comparison; a keyword written with an accent would
    // never match.
    static const QStringList words = {QStringLiteral("debit"),         QStringLiteral("debit amount"),
                                      QStringLiteral("debits"),        QStringLiteral("paid out"),
                                      QStringLiteral("money out"),     QStringLiteral("withdrawal"),
                                      QStringLiteral("withdrawals"),   QStringLiteral("withdrawal amount"),
                                      QStringLiteral("outflow"),       QStringLiteral("spent"),
                                      QStringLiteral("charge"),        QStringLiteral("charges"),
                                      QStringLiteral("soll"),          QStringLiteral("belastung"),
                                      QStringLiteral("ausgang"),       QStringLiteral("ausgaben"),
                                      QStringLiteral("debet"),         QStringLiteral("uitgaven"),
                                      QStringLiteral("cargo"),         QStringLiteral("cargos"),
                                      QStringLiteral("debito"),        QStringLiteral("addebiti"),
                                      QStringLiteral("addebito"),      QStringLiteral("obciazenia"),
                                      QStringLiteral("wydatki"),       QStringLiteral("terheles"),
                                      QStringLiteral("uttag"),         QStringLiteral("debet bedrag"),
                                      QStringLiteral("montant debit"), QStringLiteral("sortie")};
    return words;
}

const QStringList& credit_header_keywords()
{
    // Several of these ("haben", "eingang", "abono") are also direction_of cell tokens; here they
    // name a whole column of money in rather than a single cell's direction.
    static const QStringList words = {
        QStringLiteral("credit"),        QStringLiteral("credit amount"),  QStringLiteral("credits"),
        QStringLiteral("paid in"),       QStringLiteral("money in"),       QStringLiteral("deposit"),
        QStringLiteral("deposits"),      QStringLiteral("deposit amount"), QStringLiteral("inflow"),
        QStringLiteral("received"),      QStringLiteral("haben"),          QStringLiteral("gutschrift"),
        QStringLiteral("eingang"),       QStringLiteral("einnahmen"),      QStringLiteral("inkomsten"),
        QStringLiteral("abono"),         QStringLiteral("abonos"),         QStringLiteral("credito"),
        QStringLiteral("accrediti"),     QStringLiteral("accredito"),      QStringLiteral("uznania"),
        QStringLiteral("wplywy"),        QStringLiteral("jovairas"),       QStringLiteral("insattning"),
        QStringLiteral("credit bedrag"), QStringLiteral("montant credit"), QStringLiteral("entree")};
    return words;
}

const QStringList& direction_header_keywords()
{
    // Pairs written with a slash are listed as normalised_header makes them: "D/C" becomes "d c",
    // "Dr/Cr" "dr cr", "S/H" "s h", "Af/Bij" "af bij"; "DC" written without a separator needs its
    // own "dc". With 21 keywords, an exact "Type" scores 27, while any header containing "type" as
    // a word, such as "Payment Type", scores 5 through the contains rule.
    static const QStringList words = {QStringLiteral("debit credit"),  QStringLiteral("credit debit"),
                                      QStringLiteral("d c"),           QStringLiteral("dc"),
                                      QStringLiteral("dr cr"),         QStringLiteral("cr dr"),
                                      QStringLiteral("af bij"),        QStringLiteral("bij af"),
                                      QStringLiteral("soll haben"),    QStringLiteral("s h"),
                                      QStringLiteral("direction"),     QStringLiteral("in out"),
                                      QStringLiteral("sens"),          QStringLiteral("richtung"),
                                      QStringLiteral("umsatztyp"),     QStringLiteral("transaction type"),
                                      QStringLiteral("type"),          QStringLiteral("typ"),
                                      QStringLiteral("tipo"),          QStringLiteral("bevetel kiadas"),
                                      QStringLiteral("inflow outflow")};
    return words;
}

const QStringList& payee_name_header_keywords()
{
    // "name" has rank 8, so any header containing it as a word ("Account Name", "Bank Name")
    // scores here; names_own_account returns true for the first kind. Compound headers are listed
    // whole, and both the "ue" spelling and the stripped "u" form of "Begünstigter" appear,
    // because normalising only drops the umlaut.
    static const QStringList words = {QStringLiteral("payee"),
                                      QStringLiteral("payee name"),
                                      QStringLiteral("merchant"),
                                      QStringLiteral("merchant name"),
                                      QStringLiteral("counterparty"),
                                      QStringLiteral("counterparty name"),
                                      QStringLiteral("beneficiary"),
                                      QStringLiteral("recipient"),
                                      QStringLiteral("name"),
                                      QStringLiteral("beguenstigter zahlungspflichtiger"),
                                      QStringLiteral("begunstigter zahlungspflichtiger"),
                                      QStringLiteral("auftraggeber begunstigter"),
                                      QStringLiteral("auftraggeber empfanger"),
                                      QStringLiteral("name zahlungsbeteiligter"),
                                      QStringLiteral("zahlungsbeteiligter"),
                                      QStringLiteral("zahlungsempfanger"),
                                      QStringLiteral("empfanger"),
                                      QStringLiteral("auftraggeber"),
                                      QStringLiteral("naam tegenpartij"),
                                      QStringLiteral("tegenpartij"),
                                      QStringLiteral("naam omschrijving"),
                                      QStringLiteral("naam"),
                                      QStringLiteral("beneficiaire"),
                                      QStringLiteral("tiers"),
                                      QStringLiteral("beneficiario"),
                                      QStringLiteral("destinatario"),
                                      QStringLiteral("kontrahent"),
                                      QStringLiteral("nadawca odbiorca"),
                                      QStringLiteral("odbiorca"),
                                      QStringLiteral("partner neve"),
                                      QStringLiteral("partner"),
                                      QStringLiteral("tegenrekeninghouder"),
                                      QStringLiteral("naam tegenrekeninghouder"),
                                      QStringLiteral("handelaar"),
                                      QStringLiteral("nazwa nadawcy odbiorcy"),
                                      QStringLiteral("ellenoldali szamla tulajdonosa"),
                                      QStringLiteral("partner name")};
    return words;
}

const QStringList& description_header_keywords()
{
    // Whole-word matching means "buchungstext" has to be listed itself: the keyword "text" does
    // not match inside it.
    static const QStringList words = {QStringLiteral("description"),
                                      QStringLiteral("transaction description"),
                                      QStringLiteral("details"),
                                      QStringLiteral("narrative"),
                                      QStringLiteral("omschrijving"),
                                      QStringLiteral("libelle"),
                                      QStringLiteral("libelle operation"),
                                      QStringLiteral("descripcion"),
                                      QStringLiteral("concepto"),
                                      QStringLiteral("descrizione"),
                                      QStringLiteral("opis"),
                                      QStringLiteral("opis transakcji"),
                                      QStringLiteral("megnevezes"),
                                      QStringLiteral("beschreibung"),
                                      QStringLiteral("buchungstext"),
                                      QStringLiteral("text"),
                                      QStringLiteral("particulars")};
    return words;
}

const QStringList& notes_header_keywords()
{
    // With 20 keywords, a header such as "Payment Reference" scores 13 here by containing
    // "reference" (rank 7).
    static const QStringList words = {QStringLiteral("notes"),          QStringLiteral("note"),
                                      QStringLiteral("memo"),           QStringLiteral("verwendungszweck"),
                                      QStringLiteral("mededelingen"),   QStringLiteral("communication"),
                                      QStringLiteral("communicatie"),   QStringLiteral("reference"),
                                      QStringLiteral("referencia"),     QStringLiteral("riferimento"),
                                      QStringLiteral("causale"),        QStringLiteral("tytul"),
                                      QStringLiteral("tytul operacji"), QStringLiteral("kozlemeny"),
                                      QStringLiteral("message"),        QStringLiteral("remarks"),
                                      QStringLiteral("comment"),        QStringLiteral("comments"),
                                      QStringLiteral("purpose"),        QStringLiteral("zweck")};
    return words;
}

// Names of columns that hold a running balance or a fee: never the amount.
bool names_balance(const QString& header)
{
    // A header containing any of these as a word, such as "Running Balance" or "Fee Amount", makes
    // the test true; "running" alone suffices, so "Running Total" counts as a balance too.
    static const QStringList words = {
        QStringLiteral("balance"), QStringLiteral("saldo"),    QStringLiteral("kontostand"),
        QStringLiteral("solde"),   QStringLiteral("egyenleg"), QStringLiteral("running"),
        QStringLiteral("fee"),     QStringLiteral("fees"),     QStringLiteral("gebuhr")};
    // Only whether the score is positive matters, so the order of these words has no effect.
    return header_match_score(header, words) > 0;
}

bool names_own_account(const QString& header)
{
    // A header containing any of these as a whole word, such as "Account Name", "Card holder" or
    // "Konto", counts as the account's own unless the other-party list also matches it.
    static const QStringList own = {
        QStringLiteral("account"),       QStringLiteral("konto"),       QStringLiteral("rekening"),
        QStringLiteral("card"),          QStringLiteral("karte"),       QStringLiteral("kaart"),
        QStringLiteral("cardholder"),    QStringLiteral("kaarthouder"), QStringLiteral("kontoinhaber"),
        QStringLiteral("auftragskonto"), QStringLiteral("szamla"),      QStringLiteral("rachunek"),
        QStringLiteral("compte"),        QStringLiteral("cuenta"),      QStringLiteral("conto")};
    // These words overrule the own-account ones, so "Counterparty Account" and "Partner Konto"
    // give false despite containing "account" and "konto".
    static const QStringList otherParty = {QStringLiteral("counterparty"), QStringLiteral("tegenpartij"),
                                           QStringLiteral("partner"),      QStringLiteral("beneficiary"),
                                           QStringLiteral("payee"),        QStringLiteral("recipient"),
                                           QStringLiteral("merchant"),     QStringLiteral("zahlungsbeteiligter"),
                                           QStringLiteral("empfanger"),    QStringLiteral("ellenoldali"),
                                           QStringLiteral("nadawcy"),      QStringLiteral("odbiorcy"),
                                           QStringLiteral("tiers"),        QStringLiteral("beneficiaire"),
                                           QStringLiteral("beneficiario")};
    // Both scores use whole-word matching, so a header with words from neither list, like "Payee",
    // gives false.
    return header_match_score(header, own) > 0 && header_match_score(header, otherParty) == 0;
}

} // namespace zelvo
