#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace zelvo {

// What the :86: information of an entry says about it.
struct Mt940Details {
    QString payee;
    QString description;
};

// Reads the :86: fields that follow one :61: entry (each the first line after its tag, then its continuation
// lines). Three shapes are told apart:
// - German banks' structured subfields: a three-digit business code, then "?00" booking text, "?20".."?29" and
//   "?60".."?63" purpose (with SEPA keys such as "SVWZ+"), "?32"/"?33" the counterparty's name;
// - the Dutch and SWIFT keyed form: "/NAME/" the counterparty, "/REMI/" the remittance information;
// - anything else is free text: the description, with no payee.
Mt940Details read_mt940_details(const QList<QStringList>& fields);

} // namespace zelvo
