#pragma once

#include "storage/Connection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvo {

// A category proposed for a payee from the company's own categorized transactions.
struct PayeeSuggestion {
    QString categoryId;
    // 0 to 1: how alike the payees are (1 for the same words) times the share of that payee's rows filed under
    // the category.
    double confidence = 0;
    // The learned payee it resembles most (as first stored), so a caller can show why.
    QString learnedPayee;
};

// What the company's categorized rows teach: for each payee (by payee_tokens) and direction, how many rows went to
// each category. Rows whose category is a suggestion not yet accepted teach nothing, so a wrong guess never
// confirms itself; the user's own categories, accepted suggestions and rule categories do. Transfers teach nothing.
//
// A payee is compared by its words weighted by rarity: the weight of a word is log(1 + payees / payees holding
// it), and the likeness of two payees the weight of the words they share over the weight of all words either has.
// "NETFLIX.COM LOS GATOS" and "NETFLIX.COM 866-579-7172" share the rare netflix (and com); "POS PURCHASE STORE A"
// and "POS PURCHASE STORE B" share only common words, and the rare ones they differ in keep them apart.
class PayeeIndex {
public:
    // Built once per import (one grouped read of the company's transactions).
    static PayeeIndex load(Connection& connection, const QString& companyId);

    // Adds rows of one payee (what load reads; tests and callers that build an index by hand).
    void learn(const QString& payee, const QString& type, const QString& categoryId, qint64 rows = 1);

    // The best category for a payee of a row of this type ("expense" or "income"), or none when no learned payee of
    // that type shares a word with it. Answers are remembered per payee words, since statements repeat merchants.
    std::optional<PayeeSuggestion> suggest(const QString& payee, const QString& type) const;

    qsizetype payeeCount() const { return m_entries.size(); }

private:
    struct Entry {
        QStringList tokens;
        QString type;
        QString firstPayee;
        QHash<QString, qint64> categoryRows;
        qint64 rows = 0;
    };

    double weight(const QString& token) const;

    QList<Entry> m_entries;
    // Payee words and type → entry.
    QHash<QString, qsizetype> m_byKey;
    // Token → entries holding it.
    QHash<QString, QList<qsizetype>> m_postings;
    mutable QHash<QString, std::optional<PayeeSuggestion>> m_answers;
};

} // namespace zelvo
