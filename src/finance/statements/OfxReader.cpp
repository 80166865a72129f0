#include "OfxReader.h"

#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

bool looks_like_ofx(QByteArrayView) { return false; }

QList<BankStatement> read_ofx(QByteArrayView)
{
    throw ArgumentError(QCoreApplication::translate("BankStatements", "This format cannot be read yet."));
}

} // namespace zelvo
