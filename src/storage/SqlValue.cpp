/*
 * Converts between SqlValue and JSON for the bridge, maps null text to SQL NULL, and finds a row's
 * value by column name.
 */
#include "SqlValue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelvo {

SqlValue textValue(const QString& text)
{
    // Null and empty text differ here: QString() binds NULL, while QString("") binds an empty
    // TEXT.
    if (text.isNull())
        return std::monostate{};
    return text;
}

SqlValue sqlValueFromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::monostate{};
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // Every JSON number arrives as a double, so 3 binds as REAL 3.0 rather than INTEGER.
        return value.toDouble();
    case QJsonValue::Bool:
        // Booleans bind as the text "true" or "false", not as 1 or 0.
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        // Lists and objects bind as compact JSON text, so [1, 2] is stored as "[1,2]".
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::monostate{};
}

QJsonValue sqlValueToJson(const SqlValue& value)
{
    struct Visitor {
        QJsonValue operator()(std::monostate) const { return QJsonValue::Null; }
        QJsonValue operator()(qint64 v) const { return QJsonValue(v); }
        QJsonValue operator()(double v) const { return QJsonValue(v); }
        QJsonValue operator()(const QString& v) const { return QJsonValue(v); }
        QJsonValue operator()(const QByteArray& v) const
        {
            QJsonArray bytes;
            // Each byte is cast to unsigned char first so bytes above 0x7F give 128 to 255 instead
            // of negative numbers; byte 0xFF becomes 255.
            for (char c : v)
                bytes.append(static_cast<int>(static_cast<unsigned char>(c)));
            return bytes;
        }
    };
    return std::visit(Visitor{}, value);
}

const SqlValue* SqlRow::value(QStringView column) const
{
    // A row built without column names answers every lookup with nullptr.
    if (!columns)
        return nullptr;
    for (qsizetype i = 0; i < columns->size(); ++i) {
        // The search is linear, and with duplicate names the first column wins; it assumes values
        // line up with the names.
        if (columns->at(i) == column)
            return &values[i];
    }
    return nullptr;
}

} // namespace zelvo
