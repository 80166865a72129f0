#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace zelvo {

// Text as rules and suggestions compare it: lower case, accents taken off (é → e, ß → ss, ł → l), so "CAFÉ"
// matches "cafe". Everything else stays, so a pattern can still name punctuation.
QString fold_text(QStringView text);

// The words a payee is recognised by: folded, split at everything that is not a letter, and without the parts a
// bank adds that change from one statement line to the next: numbers, dates, store and terminal numbers, card
// suffixes (every word holding a digit goes) and single letters. "AMZN MKTP US*2K4" gives amzn, mktp, us;
// "SPAR DANKT 4105 KORNEUBURG" gives spar, dankt, korneuburg. Kept in order, without repeats.
QStringList payee_tokens(QStringView payee);

} // namespace zelvo
