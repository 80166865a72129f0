/*
 * Prepares a stored rule's text conditions once, then tests rows against the rule's account,
 * direction, amount range and both text conditions. TextCondition chooses its kind when it is
 * built, folding or compiling the pattern, so matches reduces to a switch. RuleMatcher::matches
 * checks the account, sign and amount before either text condition.
 */
#include "RuleMatcher.h"

#include "TextFolding.h"

#include <cmath>

namespace zelvo {

namespace {

// Rules compare money to the cent: 12.3 stored as 12.299999 still equals 12.30.
constexpr double centTolerance = 0.005;

// A pattern's accents come off as the text's do; its case stays, since \D and \W differ from \d and \w, and the
// expression ignores case instead.
QString withoutAccents(const QString& pattern)
{
    QString out;
    // Unlike fold_text, this does not lower the case or replace ß, ł, ø or æ.
    for (const QChar c : pattern.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    }
    return out;
}

} // namespace

TextCondition::TextCondition(const QString& match, const QString& pattern)
{
    // An empty match leaves the kind None, which matches any text, so the rule does not filter on
    // this field.
    if (match.isEmpty())
        return;
    if (pattern.isEmpty() || pattern.size() > maxRulePatternLength) {
        // Refused on save; a stored one from another writer matches nothing rather than everything.
        m_kind = Kind::Never;
        return;
    }
    if (match == ruleMatchRegex) {
        m_regex = QRegularExpression(withoutAccents(pattern), QRegularExpression::CaseInsensitiveOption |
                                                                  QRegularExpression::UseUnicodePropertiesOption);
        // A pattern that does not compile matches nothing.
        m_kind = m_regex.isValid() ? Kind::Regex : Kind::Never;
        if (m_kind == Kind::Regex)
            m_regex.optimize();
        return;
    }
    // An unknown match name folds the pattern but still ends as Never.
    m_folded = fold_text(pattern);
    if (match == ruleMatchContains)
        m_kind = Kind::Contains;
    else if (match == ruleMatchStartsWith)
        m_kind = Kind::StartsWith;
    else if (match == ruleMatchEquals)
        m_kind = Kind::Equals;
    else
        m_kind = Kind::Never;
}

bool TextCondition::matches(const QString& foldedText) const
{
    switch (m_kind) {
    case Kind::None:
        return true;
    case Kind::Contains:
        return foldedText.contains(m_folded);
    case Kind::StartsWith:
        // StartsWith trims only the text; Equals trims both the text and the pattern.
        return foldedText.trimmed().startsWith(m_folded);
    case Kind::Equals:
        return foldedText.trimmed() == m_folded.trimmed();
    case Kind::Regex:
        // Only the first 1000 characters are searched.
        return m_regex.match(QStringView(foldedText).left(maxSubjectLength)).hasMatch();
    case Kind::Never:
        return false;
    }
    return false;
}

RuleMatcher::RuleMatcher(const CategorizationRule& rule, QStringList tagIds)
    : m_rule(rule)
    , m_tagIds(std::move(tagIds))
    , m_payee(rule.payeeMatch, rule.payeePattern)
    , m_description(rule.notesMatch, rule.notesPattern)
{}

bool RuleMatcher::matches(const CategorizationInput& input, const QString& foldedPayee,
                          const QString& foldedDescription) const
{
    if (!m_rule.accountId.isEmpty() && input.accountId != m_rule.accountId)
        return false;
    // An expense rule needs a strictly negative amount, so a zero amount passes only rules for
    // income or either direction.
    if (m_rule.amountSign == u"expense" && !(input.signedAmount < 0))
        return false;
    if (m_rule.amountSign == u"income" && input.signedAmount < 0)
        return false;
    const double amount = std::fabs(input.signedAmount);
    // With a minimum of 12.30, a stored 12.299999 is not below 12.295, so it passes.
    if (m_rule.amountMin && amount < *m_rule.amountMin - centTolerance)
        return false;
    if (m_rule.amountMax && amount > *m_rule.amountMax + centTolerance)
        return false;
    return m_payee.matches(foldedPayee) && m_description.matches(foldedDescription);
}

} // namespace zelvo
