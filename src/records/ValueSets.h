#pragma once

// The fixed value sets of the marketing records: the stored key of each value and its label, in the order every
// select, filter and board offers them. Colours belong to the widgets that draw them. The labels are English; the
// UI shows them translated under valueSetContext (ui/widgets/ValueLabels.h).

#include <QString>

#include <array>
#include <span>

namespace zelvo {

struct ValueOption {
    const char* key;
    const char* label;
};

using ValueSet = std::span<const ValueOption>;

// The translation context of the labels below (the one their QT_TRANSLATE_NOOP names).
inline constexpr char valueSetContext[] = "ValueSets";

inline constexpr std::array<ValueOption, 4> taskStatusOptions{{
    {"todo", QT_TRANSLATE_NOOP("ValueSets", "To do")},
    {"doing", QT_TRANSLATE_NOOP("ValueSets", "Doing")},
    {"blocked", QT_TRANSLATE_NOOP("ValueSets", "Blocked")},
    {"done", QT_TRANSLATE_NOOP("ValueSets", "Done")},
}};

inline constexpr std::array<ValueOption, 3> taskPriorityOptions{{
    {"low", QT_TRANSLATE_NOOP("ValueSets", "Low")},
    {"medium", QT_TRANSLATE_NOOP("ValueSets", "Medium")},
    {"high", QT_TRANSLATE_NOOP("ValueSets", "High")},
}};

inline constexpr std::array<ValueOption, 6> campaignStatusOptions{{
    {"idea", QT_TRANSLATE_NOOP("ValueSets", "Idea")},
    {"planned", QT_TRANSLATE_NOOP("ValueSets", "Planned")},
    {"in_progress", QT_TRANSLATE_NOOP("ValueSets", "In progress")},
    {"published", QT_TRANSLATE_NOOP("ValueSets", "Published")},
    {"measuring", QT_TRANSLATE_NOOP("ValueSets", "Measuring")},
    {"done", QT_TRANSLATE_NOOP("ValueSets", "Done")},
}};

inline constexpr std::array<ValueOption, 5> productTypeOptions{{
    {"software", QT_TRANSLATE_NOOP("ValueSets", "Software")},
    {"book", QT_TRANSLATE_NOOP("ValueSets", "Book")},
    {"course", QT_TRANSLATE_NOOP("ValueSets", "Course")},
    {"service", QT_TRANSLATE_NOOP("ValueSets", "Service")},
    {"other", QT_TRANSLATE_NOOP("ValueSets", "Other")},
}};

inline constexpr std::array<ValueOption, 3> productStatusOptions{{
    {"active", QT_TRANSLATE_NOOP("ValueSets", "Active")},
    {"paused", QT_TRANSLATE_NOOP("ValueSets", "Paused")},
    {"archived", QT_TRANSLATE_NOOP("ValueSets", "Archived")},
}};

// The values a new record's form starts at.
inline const QString defaultTaskStatus = QStringLiteral("todo");
inline const QString defaultTaskPriority = QStringLiteral("medium");
inline const QString defaultCampaignStatus = QStringLiteral("idea");
inline const QString defaultProductType = QStringLiteral("software");
inline const QString defaultProductStatus = QStringLiteral("active");
inline const QString doneStatus = QStringLiteral("done"); // the closing status of tasks and campaigns alike

// The label of a stored value; a value outside the set (a product type written by an older version, say) is
// shown as stored.
inline QString valueLabel(ValueSet set, QStringView key)
{
    for (const ValueOption& option : set) {
        if (key == QLatin1String(option.key))
            return QString::fromLatin1(option.label);
    }
    return key.toString();
}

inline bool isKnownValue(ValueSet set, QStringView key)
{
    for (const ValueOption& option : set) {
        if (key == QLatin1String(option.key))
            return true;
    }
    return false;
}

} // namespace zelvo
