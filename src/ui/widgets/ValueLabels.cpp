/*
 * Turns the core's stored values and English labels into the user's language. A key is either
 * looked up in its set or mapped to its English label, then translated under the matching context.
 */
#include "ValueLabels.h"

#include "finance/Accounts.h"
#include "finance/Recurring.h"

#include <QCoreApplication>

namespace zelvo {

QString shownLabel(const ValueOption& option) { return QCoreApplication::translate(valueSetContext, option.label); }

QString shownValueLabel(ValueSet set, QStringView key)
{
    for (const ValueOption& option : set) {
        if (key == QLatin1String(option.key))
            return shownLabel(option);
    }
    // A key that no option matches comes back exactly as stored, untranslated.
    return key.toString();
}

QString shownCoreLabel(const char* context, const QString& english)
{
    return QCoreApplication::translate(context, english.toUtf8().constData());
}

QString shownAccountTypeLabel(const QString& key) { return shownCoreLabel(accountTypeContext, accountTypeLabel(key)); }

QString shownFrequencyLabel(const QString& key) { return shownCoreLabel(frequencyContext, frequencyLabel(key)); }

} // namespace zelvo
