/*
 * Splits the bytes of an OFX body into open-tag, close-tag and text tokens, each carrying the line
 * it starts on. Callers call next repeatedly; m_pos and m_line move only together through advance,
 * so a token's line counts every newline consumed before it, from startLine on. Comments,
 * declarations and processing instructions are consumed without a token, a tag with no closing '>'
 * ends the input, and once the bytes run out next returns a token with only its line set.
 */
#include "SgmlTokenizer.h"

#include <algorithm>

namespace zelvo {

namespace {

// ASCII only, so a byte of a multi-byte UTF-8 letter starts no name and "<é" reads as text.
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == ':'; }

// Whether a tag begins at `pos` (which holds '<').
bool startsTag(QByteArrayView bytes, qsizetype pos)
{
    // A '<' as the last byte, or followed by a blank or a digit, starts no tag: "a < 5" is one
    // text token.
    if (pos + 1 >= bytes.size())
        return false;
    const char c = bytes[pos + 1];
    return isNameStart(c) || c == '/' || c == '!' || c == '?';
}

} // namespace

SgmlTokenizer::SgmlTokenizer(QByteArrayView bytes, qsizetype startLine)
    : m_bytes(bytes)
    , m_line(startLine)
{}

void SgmlTokenizer::advance(qsizetype to)
{
    // A target past the end stops at the end.
    to = std::min(to, m_bytes.size());
    // Counting only the newlines between the old and the new position keeps the line exact without
    // rescanning from the start.
    m_line += std::count(m_bytes.data() + m_pos, m_bytes.data() + to, '\n');
    m_pos = to;
}

void SgmlTokenizer::skipPast(QByteArrayView marker)
{
    const qsizetype found = m_bytes.indexOf(marker, m_pos);
    advance(found < 0 ? m_bytes.size() : found + marker.size());
}

SgmlToken SgmlTokenizer::next()
{
    while (m_pos < m_bytes.size()) {
        SgmlToken token;
        token.line = m_line;
        if (m_bytes[m_pos] != '<' || !startsTag(m_bytes, m_pos)) {
            // Text runs to the next '<' that starts a tag.
            qsizetype end = m_pos + 1;
            while (true) {
                end = m_bytes.indexOf('<', end);
                if (end < 0 || startsTag(m_bytes, end))
                    break;
                // A '<' that starts no tag, as in "a<1", belongs to the text, and the search goes
                // on after it.
                ++end;
            }
            if (end < 0)
                end = m_bytes.size();
            token.kind = SgmlToken::Kind::Text;
            token.value = m_bytes.sliced(m_pos, end - m_pos);
            advance(end);
            return token;
        }
        const QByteArrayView rest = m_bytes.sliced(m_pos);
        if (rest.startsWith("<!--")) {
            advance(m_pos + 4);
            // An unclosed comment runs to the end of the input.
            skipPast("-->");
            continue;
        }
        if (rest.startsWith("<![CDATA[")) {
            const qsizetype start = m_pos + 9;
            // An unterminated CDATA section takes the rest of the input; `literal` tells ofx_text
            // to leave its entities as they are.
            const qsizetype end = m_bytes.indexOf("]]>", start);
            token.kind = SgmlToken::Kind::Text;
            token.literal = true;
            token.value = m_bytes.sliced(start, (end < 0 ? m_bytes.size() : end) - start);
            advance(end < 0 ? m_bytes.size() : end + 3);
            return token;
        }
        // rest[1] exists because startsTag checked the byte after '<'.
        if (rest[1] == '!' || rest[1] == '?') {
            // A declaration or processing instruction (<!DOCTYPE ...>, <?xml ...?>, <?OFX ...?>).
            skipPast(">");
            continue;
        }
        const bool closing = rest[1] == '/';
        qsizetype nameStart = m_pos + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        // Only the name becomes the token's value; attributes and anything else up to '>' are
        // skipped.
        while (nameEnd < m_bytes.size() && isNameChar(m_bytes[nameEnd]))
            ++nameEnd;
        const qsizetype tagEnd = m_bytes.indexOf('>', nameEnd);
        if (tagEnd < 0) {
            // A tag cut short at the end of the input: nothing more can be read.
            advance(m_bytes.size());
            break;
        }
        token.kind = closing ? SgmlToken::Kind::Close : SgmlToken::Kind::Open;
        token.value = m_bytes.sliced(nameStart, nameEnd - nameStart);
        // The byte before '>' decides, so "<BR/>" is self-closing; with "<A>" the name ends at '>'
        // and nothing is checked.
        token.selfClosing = !closing && tagEnd > nameEnd && m_bytes[tagEnd - 1] == '/';
        advance(tagEnd + 1);
        // A tag with no name, such as "</ A>" where a blank follows the slash, gives no token.
        if (token.value.isEmpty())
            continue; // "</>" and the like
        return token;
    }
    SgmlToken end;
    end.line = m_line;
    return end;
}

} // namespace zelvo
