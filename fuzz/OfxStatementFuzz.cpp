// The OFX/QFX reader from a file's bytes: the sniff, the read, and the checks every statement must pass.
#include "FuzzInput.h"
#include "StatementChecks.h"

#include "finance/statements/OfxReader.h"
#include "storage/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!looks_like_ofx(bytes))
        return 0;
    try {
        fuzz::checkStatements(read_ofx(bytes));
    } catch (const ArgumentError&) {
        // A UTF-16 file that is none: refused with its reason.
    }
    return 0;
}
