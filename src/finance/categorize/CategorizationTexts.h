#pragma once

#include "CategorizationRules.h"

#include <QString>

namespace zelvo {

// The import's summary line of categorized rows: "12 categorized by a rule, 30 by a suggestion."; empty when
// neither categorized any.
QString import_categorized_text(qsizetype byRule, qsizetype bySuggestion);

// A rule in one line for the Rules list: its conditions, then an arrow and its actions, e.g.
// Payee contains "amzn" · Expense → Shopping · payee "Amazon" · tags Online.
QString categorization_rule_summary(const CategorizationRuleRow& rule);

// "contains", "starts with", "equals", "matches" for the match kinds.
QString rule_match_label(const QString& kind);

} // namespace zelvo
