#pragma once

#include "CliApplication.h"
#include "host/AppPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTextStream>

namespace zelvo::test {

// What one in-process run of zelvo-cli printed, and its exit status.
struct CliRun {
    int status;
    QString out;
    QString err;

    // The printed result as JSON (a scalar, object or list).
    QJsonValue json() const { return QJsonDocument::fromJson(("[" + out + "]").toUtf8()).array().at(0); }
};

// Runs zelvo-cli in this process on a data directory, with `input` as its standard input. The data directory the
// run installs is reset afterwards.
inline CliRun runCli(const QString& dataDir, QStringList arguments, QString input = {})
{
    arguments.prepend(dataDir);
    arguments.prepend(QStringLiteral("--data-dir"));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    QTextStream inStream(&input);
    cli::CliApplication application(outStream, errStream, inStream);
    const int status = application.run(arguments);
    outStream.flush();
    errStream.flush();
    AppPaths::setDataDirOverride({});
    return {status, out, err};
}

} // namespace zelvo::test
