#include "CamtReader.h"

#include "storage/Error.h"

#include <QCoreApplication>

namespace zelvo {

bool looks_like_camt053(QByteArrayView) { return false; }

QList<BankStatement> read_camt053(QByteArrayView)
{
    throw ArgumentError(QCoreApplication::translate("BankStatements", "This format cannot be read yet."));
}

} // namespace zelvo
