#include "QifReader.h"

#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

bool looks_like_qif(QByteArrayView) { return false; }

QList<BankStatement> read_qif(QByteArrayView)
{
    throw ArgumentError(QCoreApplication::translate("BankStatements", "This format cannot be read yet."));
}

} // namespace zelvo
