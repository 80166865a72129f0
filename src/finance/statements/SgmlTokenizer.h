#pragma once

#include <QByteArrayView>

namespace zelvo {

// One piece of SGML or XML markup: an opening tag, a closing tag, or the text between tags.
struct SgmlToken {
    enum class Kind { Open, Close, Text, End };
    Kind kind = Kind::End;
    // The tag's name (Open, Close) or the raw text, entities not yet decoded (Text).
    QByteArrayView value;
    // The text came from a CDATA section: taken literally, no entities.
    bool literal = false;
    // An opening tag written as <NAME/>: it has no content and no closing tag.
    bool selfClosing = false;
    // The line on which the token begins (1-based).
    qsizetype line = 1;
};

// Splits OFX markup into tags and text in one forward pass over the bytes, tolerant of SGML's unclosed elements
// and of anything malformed: comments, processing instructions and declarations are skipped, attributes are
// ignored, a '<' that starts no tag is text, and an unfinished tag at the end ends the input. The work is linear in
// the input and nothing is copied; the bytes must outlive the tokenizer.
class SgmlTokenizer {
public:
    explicit SgmlTokenizer(QByteArrayView bytes, qsizetype startLine = 1);

    SgmlToken next();

private:
    // Moves to `to`, counting the line breaks passed.
    void advance(qsizetype to);
    // Skips past the next occurrence of `marker`, or to the end.
    void skipPast(QByteArrayView marker);

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    qsizetype m_line = 1;
};

} // namespace zelvo
