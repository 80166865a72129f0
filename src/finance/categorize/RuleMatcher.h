#pragma once

#include "CategorizationRules.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// What a rule looks at in one row.
struct CategorizationInput {
    QString payee;
    // The row's description or notes.
    QString description;
    // Negative for an expense, positive for an income.
    double signedAmount = 0;
    QString accountId;
};

// One text condition, prepared once: the pattern folded (or compiled) so a row costs one fold and one comparison.
class TextCondition {
public:
    TextCondition() = default;
    TextCondition(const QString& match, const QString& pattern);

    bool isSet() const { return m_kind != Kind::None; }
    // The folded text against the condition. Only the first maxSubjectLength characters are searched by a regular
    // expression, which bounds its cost together with the pattern length limit.
    bool matches(const QString& foldedText) const;

    static constexpr qsizetype maxSubjectLength = 1000;

private:
    enum class Kind { None, Contains, StartsWith, Equals, Regex, Never };
    Kind m_kind = Kind::None;
    QString m_folded;
    QRegularExpression m_regex;
};

// A stored rule ready to be tried against many rows.
class RuleMatcher {
public:
    RuleMatcher(const CategorizationRule& rule, QStringList tagIds);

    // Whether every condition of the rule holds for the row, whose payee and description the caller folded once.
    bool matches(const CategorizationInput& input, const QString& foldedPayee, const QString& foldedDescription) const;

    const CategorizationRule& rule() const { return m_rule; }
    const QStringList& tagIds() const { return m_tagIds; }

private:
    CategorizationRule m_rule;
    QStringList m_tagIds;
    TextCondition m_payee;
    TextCondition m_description;
};

} // namespace zelvo
