/*
 * Finds how an OFX file's text is encoded and decodes that text. ofx_layout skips a UTF-8
 * byte-order mark and reads the OFX 1.x "KEY:VALUE" lines before the first '<'. Failing those, it
 * looks at the encoding of an XML declaration at the start of the markup. It also returns where
 * the markup begins and on which line. Unless Windows-1252 was declared, the bytes decide: valid
 * UTF-8 is read as UTF-8, anything else as Windows-1252. ofx_text then decodes a piece of raw text
 * with that charset and, unless it is literal, resolves character entities.
 */
#include "OfxText.h"

#include "finance/csv/StatementFile.h"

#include <QChar>
#include <QList>

#include <algorithm>
#include <optional>

namespace zelvo {

namespace {

enum class Declared { Nothing, Utf8, Windows1252 };

Declared declaredCharset(QByteArrayView value)
{
    // Names are compared after trimming and in upper case. Windows code-page numbers are accepted
    // beside the names; any other value gives Nothing.
    const QByteArray upper = value.trimmed().toByteArray().toUpper();
    if (upper == "UTF-8" || upper == "UTF8" || upper == "UNICODE" || upper == "65001")
        return Declared::Utf8;
    if (upper == "1252" || upper == "WINDOWS-1252" || upper == "CP1252" || upper == "ISO-8859-1" || upper == "8859-1" ||
        upper == "ISO8859-1" || upper == "LATIN1" || upper == "LATIN-1")
        return Declared::Windows1252;
    return Declared::Nothing;
}

// The value of `name="..."` inside an XML declaration or processing instruction.
QByteArrayView attribute(QByteArrayView instruction, QByteArrayView name)
{
    // Each place the name occurs is tried in turn until one is followed by "=" and a quoted value.
    // Only spaces are passed over around "=".
    qsizetype at = 0;
    while ((at = instruction.indexOf(name, at)) >= 0) {
        qsizetype i = at + name.size();
        while (i < instruction.size() && instruction[i] == ' ')
            ++i;
        if (i < instruction.size() && instruction[i] == '=') {
            ++i;
            while (i < instruction.size() && instruction[i] == ' ')
                ++i;
            if (i < instruction.size() && (instruction[i] == '"' || instruction[i] == '\'')) {
                // The value ends at the next quote of the same kind it opened with; with no
                // closing quote the search goes on past this place.
                const qsizetype end = instruction.indexOf(instruction[i], i + 1);
                if (end > i)
                    return instruction.sliced(i + 1, end - i - 1);
            }
        }
        at += name.size();
    }
    // An empty view, which declaredCharset maps to Nothing.
    return {};
}

std::optional<char32_t> numericEntity(QStringView digits)
{
    bool ok = false;
    const uint value =
        digits.startsWith(u'x') || digits.startsWith(u'X') ? digits.sliced(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
    // Zero, UTF-16 surrogate values and numbers beyond Unicode are no characters, so their
    // entities are left as written.
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return char32_t(value);
}

QString decodeEntities(const QString& text)
{
    // Without any '&' there is nothing to decode, and the text is returned as it is.
    if (!text.contains(u'&'))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // Entity names are short: only the next few characters are searched for the ';', so a long text of
        // ampersands costs no more than its length.
        constexpr qsizetype kLongestEntity = 10;
        // The semicolon's position is counted from the '&'. For "&amp;" it is 4: the name is the
        // three characters between, and i then moves on by 5.
        const qsizetype semicolon =
            c == u'&' ? QStringView(text).sliced(i, std::min(kLongestEntity + 1, text.size() - i)).indexOf(u';') : -1;
        if (semicolon < 0) {
            out += c;
            ++i;
            continue;
        }
        const QStringView name = QStringView(text).sliced(i + 1, semicolon - 1);
        std::optional<char32_t> value;
        if (name == u"amp")
            value = u'&';
        else if (name == u"lt")
            value = u'<';
        else if (name == u"gt")
            value = u'>';
        else if (name == u"quot")
            value = u'"';
        else if (name == u"apos")
            value = u'\'';
        else if (name == u"nbsp")
            value = 0xA0;
        else if (name.startsWith(u'#'))
            value = numericEntity(name.sliced(1));
        // An unknown or broken entity keeps its '&' and scanning goes on with the next character,
        // so "&foo;" stays in the text unchanged.
        if (!value) {
            out += c;
            ++i;
            continue;
        }
        const char32_t codePoint = *value;
        // fromUcs4 writes a surrogate pair for a code point above the 16-bit range.
        out += QString::fromUcs4(&codePoint, 1);
        i += semicolon + 1;
    }
    return out;
}

} // namespace

bool is_valid_utf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char byte = *p;
        if (byte < 0x80) {
            ++p;
            continue;
        }
        qsizetype length = 0;
        char32_t value = 0;
        // The lead byte gives the length and the first value bits. A lone continuation byte
        // (10xxxxxx) or a lead above 11110xxx fails.
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            value = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            value = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            value = byte & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is invalid.
        if (end - p < length)
            return false;
        for (qsizetype k = 1; k < length; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (p[k] & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are no UTF-8.
        static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length. C0 80 gives value 0, below 0x80, so that two-byte form
        // is overlong and refused.
        if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

OfxLayout ofx_layout(QByteArrayView bytes)
{
    OfxLayout layout;
    Declared declared = Declared::Nothing;
    qsizetype pos = 0;
    // A byte-order mark counts as a UTF-8 declaration and is skipped for the header scan.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        pos = 3;
        declared = Declared::Utf8;
    }
    // OFX 1.x: "KEY:VALUE" lines before the first '<'.
    const qsizetype markup = bytes.indexOf('<', pos);
    const QByteArrayView header = bytes.sliced(pos, (markup < 0 ? bytes.size() : markup) - pos);
    Declared encoding = Declared::Nothing;
    Declared charset = Declared::Nothing;
    // The header is a few short lines; a longer stretch before the markup is no header.
    const QByteArrayView headerLines = header.first(std::min<qsizetype>(header.size(), 4096));
    // A trailing '\r' on a line does not matter: the key and the value are both trimmed.
    for (const QByteArrayView line : QByteArray::fromRawData(headerLines.data(), headerLines.size()).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray key = line.first(colon).trimmed().toByteArray().toUpper();
        if (key == "ENCODING")
            encoding = declaredCharset(line.sliced(colon + 1));
        else if (key == "CHARSET")
            charset = declaredCharset(line.sliced(colon + 1));
    }
    if (declared == Declared::Nothing)
        declared = encoding == Declared::Utf8 ? Declared::Utf8 : charset;
    if (markup >= 0) {
        layout.bodyStart = markup;
        // The body's first line is one more than the line breaks before it, so token lines match
        // the file's lines. Bytes skipped for the byte-order mark hold no line break.
        layout.bodyLine = 1 + header.count('\n');
        // OFX 2.x: the XML declaration's encoding.
        const QByteArrayView body = bytes.sliced(markup);
        // Only when the header and the byte-order mark declared nothing; the declaration is
        // searched within at most 1024 bytes.
        if (declared == Declared::Nothing && body.startsWith("<?xml")) {
            const qsizetype end = body.indexOf("?>");
            constexpr qsizetype kLongestDeclaration = 1024;
            declared = declaredCharset(
                attribute(body.first(std::min(end < 0 ? body.size() : end, kLongestDeclaration)), "encoding"));
        }
    } else {
        // Without any markup the body is empty and the reader finds no statements.
        layout.bodyStart = bytes.size();
    }
    if (declared == Declared::Windows1252)
        layout.charset = OfxCharset::Windows1252;
    else
        layout.charset = is_valid_utf8(bytes.sliced(pos)) ? OfxCharset::Utf8 : OfxCharset::Windows1252;
    return layout;
}

QString ofx_text(QByteArrayView raw, OfxCharset charset, bool literal)
{
    QString text = charset == OfxCharset::Utf8 ? QString::fromUtf8(raw) : decode_windows1252(raw);
    // Literal text is taken as it stands, without entity decoding.
    return literal ? text : decodeEntities(text);
}

} // namespace zelvo
