#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The libFuzzer entry point every fuzz target defines; the corpus replay calls the same function.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace zelvo::fuzz {

// Fuzz bytes as the text a file or a network answer would give the program: decoded as UTF-8, invalid sequences
// becoming replacement characters, as QString::fromUtf8 does for every file the program reads.
inline QString utf8Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace zelvo::fuzz
