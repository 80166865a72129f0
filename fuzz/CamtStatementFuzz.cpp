// The CAMT.053 reader from a file's bytes: detection, then the streamed read. It may refuse the bytes with an
// ArgumentError, never crash or hang; every statement it returns is sound.
#include "FuzzInput.h"
#include "StatementFuzzChecks.h"

#include "finance/statements/CamtReader.h"
#include "storage/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    looks_like_camt053(bytes);
    try {
        fuzz::checkStatements(read_camt053(bytes));
    } catch (const ArgumentError&) {
    }
    return 0;
}
