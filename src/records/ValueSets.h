#pragma once

// The fixed value sets of the marketing records: the stored key of each value and its label, in the order every
// select, filter and board offers them. Colours belong to the widgets that draw them.

#include <QString>

#include <array>
#include <span>

namespace zelvo {

struct ValueOption {
    const char* key;
    const char* label;
};

using ValueSet = std::span<const ValueOption>;

inline constexpr std::array<ValueOption, 4> taskStatusOptions{{
    {"todo", "To do"},
    {"doing", "Doing"},
    {"blocked", "Blocked"},
    {"done", "Done"},
}};

inline constexpr std::array<ValueOption, 3> taskPriorityOptions{{
    {"low", "Low"},
    {"medium", "Medium"},
    {"high", "High"},
}};

inline constexpr std::array<ValueOption, 6> campaignStatusOptions{{
    {"idea", "Idea"},
    {"planned", "Planned"},
    {"in_progress", "In progress"},
    {"published", "Published"},
    {"measuring", "Measuring"},
    {"done", "Done"},
}};

inline constexpr std::array<ValueOption, 5> productTypeOptions{{
    {"software", "Software"},
    {"book", "Book"},
    {"course", "Course"},
    {"service", "Service"},
    {"other", "Other"},
}};

inline constexpr std::array<ValueOption, 3> productStatusOptions{{
    {"active", "Active"},
    {"paused", "Paused"},
    {"archived", "Archived"},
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
