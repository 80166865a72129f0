#include "Mt940Reader.h"

#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

bool looks_like_mt940(QByteArrayView) { return false; }

QList<BankStatement> read_mt940(QByteArrayView)
{
    throw ArgumentError(QCoreApplication::translate("BankStatements", "This format cannot be read yet."));
}

} // namespace zelvo
