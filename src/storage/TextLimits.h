#pragma once

// How long a text a record keeps may be. The limits are far beyond what a person types or pastes, so they never
// get in the way, but they keep a script or a damaged import from storing megabytes in a name that every list
// then has to carry and draw.

#include "SqlValue.h"

#include <QString>
#include <QStringView>

#include <string_view>

namespace zelvo {

inline constexpr qsizetype maxNameLength = 500;        // names, titles, labels, payees and every other short text
inline constexpr qsizetype maxTagNameLength = 100;     // tag names, shown as chips
inline constexpr qsizetype maxAddressLength = 8000;    // web addresses and file paths
inline constexpr qsizetype maxLongTextLength = 100000; // notes, descriptions, goals, note bodies

// The limit of one column: long texts (notes, description, body, goal, target_audience, links_json), addresses
// (url, link, file_path, logo_path), the name of a tag, or the name limit for every other text.
qsizetype textLimit(std::string_view table, std::string_view column);

// Empty when the text fits; otherwise the message, naming the field: too long, holding a NUL character (which
// would cut the text short wherever it is read as a C string), or not valid Unicode (a lone surrogate, which UTF-8
// cannot hold).
QString textProblem(const QString& text, qsizetype limit, QStringView field);
// Throws ArgumentError with textProblem's message.
void checkText(const QString& text, qsizetype limit, QStringView field);

// The check every record write applies to each text value of a column (other values pass).
void checkTextColumn(std::string_view table, const char* column, const SqlValue& value);

} // namespace zelvo
