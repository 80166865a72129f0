#include "StatementFileBytes.h"

#include "finance/csv/StatementFile.h"
#include "storage/Error.h"
#include "storage/Logging.h"

#include <QFile>

namespace zelvo {

namespace {

[[noreturn]] void fail(const QString& path, const QString& reason)
{
    qCWarning(lcCsv) << "cannot read statement" << path << ":" << reason;
    throw CommandError(QStringLiteral("%1: %2").arg(path, reason));
}

} // namespace

QByteArray read_statement_bytes(const QString& path)
{
    check_statement_file(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    // Read no further than the limit, in case the file grew since it was looked at.
    QByteArray bytes = file.read(kMaxStatementFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
    if (bytes.size() > kMaxStatementFileBytes)
        fail(path, QStringLiteral("the file is larger than 200 MB, too large for a statement"));
    return bytes;
}

} // namespace zelvo
