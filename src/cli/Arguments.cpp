/*
 * Typed getters over one operation's JSON arguments. Each required getter goes through required(),
 * which throws ArgumentError for a missing key, then checks the JSON type and throws through
 * mistyped() with the key and the kind it expected. The optional getters treat a missing key and
 * an explicit null alike, and return a null QString, std::nullopt or the fallback.
 */
#include "Arguments.h"

namespace zelvo::cli {

namespace {

// Never returns; the message reads, for example, "argument amount must be a number".
[[noreturn]] void mistyped(const QString& key, const char* expected)
{
    throw ArgumentError(QStringLiteral("argument %1 must be %2").arg(key, QLatin1String(expected)));
}

} // namespace

QJsonValue Arguments::required(const QString& key) const
{
    // A key that is present but null passes here, and the caller's type check then rejects it, so
    // a required argument can never be null.
    if (!m_json.contains(key))
        throw ArgumentError(QStringLiteral("missing argument: %1").arg(key));
    return m_json.value(key);
}

QString Arguments::text(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isString())
        mistyped(key, "text");
    return value.toString();
}

QString Arguments::optionalText(const QString& key) const
{
    // value() of a missing key is Undefined, so a missing key and null take the same branch.
    const QJsonValue value = m_json.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString())
        mistyped(key, "text");
    return value.toString();
}

double Arguments::number(const QString& key) const
{
    const QJsonValue value = required(key);
    // isDouble() is true for every JSON number, whole numbers included, since QJsonValue holds
    // numbers as double.
    if (!value.isDouble())
        mistyped(key, "a number");
    return value.toDouble();
}

std::optional<double> Arguments::optionalNumber(const QString& key) const
{
    const QJsonValue value = m_json.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        mistyped(key, "a number");
    return value.toDouble();
}

bool Arguments::flag(const QString& key, bool fallback) const
{
    const QJsonValue value = m_json.value(key);
    if (value.isUndefined() || value.isNull())
        return fallback;
    if (!value.isBool())
        mistyped(key, "true or false");
    return value.toBool();
}

QStringList Arguments::textList(const QString& key) const
{
    QStringList list;
    // array() rejects a missing key or a non-list, and the first non-text item fails the whole
    // list; an empty list gives an empty QStringList.
    for (const QJsonValue& item : array(key)) {
        if (!item.isString())
            mistyped(key, "a list of texts");
        list.append(item.toString());
    }
    return list;
}

QJsonObject Arguments::object(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isObject())
        mistyped(key, "an object");
    return value.toObject();
}

QJsonArray Arguments::array(const QString& key) const
{
    const QJsonValue value = required(key);
    if (!value.isArray())
        mistyped(key, "a list");
    return value.toArray();
}

} // namespace zelvo::cli
