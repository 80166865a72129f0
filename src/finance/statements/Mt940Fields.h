#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace zelvo {

// One field of an MT940 message: ":61:1902180218DR20,00N037NONREF" and the lines that continue it.
struct Mt940Field {
    // "20", "25", "28C", "60F", "61", "86", "62F", ...; "-" marks the end of a message.
    QString tag;
    // The first line after the tag, then each continuation line as written (empty lines left out).
    QStringList lines;
    // The line of the file on which the field begins (1-based).
    qsizetype line = 0;
};

// Hands the fields of an MT940 text to `visit` in order, each once it is complete; `visit` returns false to stop.
// SWIFT block headers ("{1:...}{2:...}{4:"), bank header lines before a message, control characters and empty
// lines are left out; "-" and "-}" lines end a message. Only one field is held at a time.
void for_each_mt940_field(const QString& text, const std::function<bool(const Mt940Field&)>& visit);

// Whether the start of a text holds an MT940 message: a ":20:" field followed by ":25:" and a balance or entry.
bool has_mt940_fields(const QString& head);

} // namespace zelvo
