#pragma once

// The labels of the core's fixed values in the user's language. The core keeps them in English, marked for
// translation under a context of its own (valueSetContext, accountTypeContext, frequencyContext,
// netWorthRangeContext); every place the UI shows one goes through here.

#include "records/ValueSets.h"

#include <QString>

namespace zelvo {

QString shownLabel(const ValueOption& option);
// The label of a stored value of a set; a value outside the set is shown as stored.
QString shownValueLabel(ValueSet set, QStringView key);
// The translated form of an English label of the core under its context; a text without a translation (a key
// the program does not know, shown as stored) comes back unchanged.
QString shownCoreLabel(const char* context, const QString& english);

QString shownAccountTypeLabel(const QString& key);
QString shownFrequencyLabel(const QString& key);

} // namespace zelvo
