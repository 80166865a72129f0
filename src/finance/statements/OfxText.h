#pragma once

#include <QByteArrayView>
#include <QString>

namespace zelvo {

// The character set the text of an OFX file is decoded with.
enum class OfxCharset { Utf8, Windows1252 };

// Where the markup of an OFX file begins and how its text is decoded.
struct OfxLayout {
    OfxCharset charset = OfxCharset::Utf8;
    // The first byte after a UTF-8 byte-order mark and the OFX 1.x header lines.
    qsizetype bodyStart = 0;
    // The line on which the body begins (1-based).
    qsizetype bodyLine = 1;
};

// Reads the header of an OFX file. The OFX 1.x header's ENCODING and CHARSET, or the XML declaration's encoding,
// decide: UTF-8 when declared (or when the file has a byte-order mark), Windows-1252 for 1252 and ISO-8859-1 (it
// reads Latin-1 alike). Where nothing says (USASCII, NONE, no declaration), or UTF-8 is declared but the bytes are
// no UTF-8, the text is UTF-8 when the bytes are valid UTF-8 and Windows-1252 otherwise.
OfxLayout ofx_layout(QByteArrayView bytes);

// The text of an element: decoded in the file's character set, the SGML/XML entities (&amp; &lt; &gt; &quot;
// &apos; &nbsp; and numeric ones) replaced unless `literal` (CDATA).
QString ofx_text(QByteArrayView raw, OfxCharset charset, bool literal = false);

// Whether the bytes are valid UTF-8 throughout.
bool is_valid_utf8(QByteArrayView bytes);

} // namespace zelvo
