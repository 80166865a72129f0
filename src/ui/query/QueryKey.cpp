/*
 * Builds query keys as JSON arrays, matches prefixes element by element, and hashes a key through
 * its compact JSON text so that keys can index a QHash.
 */
#include "QueryKey.h"

#include <QHash>
#include <QJsonDocument>

namespace zelvo {

QueryKey::QueryKey(std::initializer_list<QJsonValue> parts)
{
    for (const QJsonValue& part : parts)
        m_parts.append(part);
}

QueryKey::QueryKey(QJsonArray parts)
    : m_parts(std::move(parts))
{}

QueryKey& QueryKey::append(const QJsonValue& part)
{
    m_parts.append(part);
    return *this;
}

bool QueryKey::startsWith(const QueryKey& prefix) const
{
    // A longer prefix never matches, while an empty prefix skips the loop and so matches every
    // key.
    if (prefix.m_parts.size() > m_parts.size())
        return false;
    for (qsizetype i = 0; i < prefix.m_parts.size(); ++i) {
        if (m_parts.at(i) != prefix.m_parts.at(i))
            return false;
    }
    return true;
}

QString QueryKey::toString() const { return QString::fromUtf8(QJsonDocument(m_parts).toJson(QJsonDocument::Compact)); }

size_t qHash(const QueryKey& key, size_t seed) { return qHash(key.toString(), seed); }

} // namespace zelvo
