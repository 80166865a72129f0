// zelvo-cli's `call OPERATION JSON`: the input's first line names a database operation, the rest is the JSON
// argument text. Each input runs on a fresh copy of a migrated database, so inputs do not depend on each other.
// Operations that touch files or the network (kind Other) and open_asset, which hands a file to the desktop, are
// left out: fuzz input must not pick their paths.
#include "FuzzInput.h"

#include "cli/CliApplication.h"
#include "cli/CliDatabase.h"
#include "host/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct CliFuzzEnvironment {
    QTemporaryDir root;
    QString templateFile;
    QString dataDir;
    QStringList operations;

    CliFuzzEnvironment()
    {
        QDir(root.path()).mkpath(QStringLiteral("template"));
        zelvo::AppPaths::setDataDirOverride(root.filePath(QStringLiteral("template")));
        {
            zelvo::cli::CliDatabase migrated;
        }
        templateFile = root.filePath(QStringLiteral("template/zelvo.db"));
        dataDir = root.filePath(QStringLiteral("data"));

        QString none;
        QTextStream out(&none), err(&none), in(&none);
        zelvo::cli::CliApplication cli(out, err, in);
        for (const zelvo::cli::Operation* operation : cli.registry().all()) {
            if (operation->kind != zelvo::cli::Operation::Kind::Other && operation->name != u"open_asset")
                operations.append(operation->name);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_cli_arguments";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static CliFuzzEnvironment environment;
    const QString input = zelvo::fuzz::utf8Text(data, size);
    const qsizetype lineEnd = input.indexOf(u'\n');
    const QString operation = input.left(lineEnd);
    if (lineEnd < 0 || !environment.operations.contains(operation))
        return 0;

    QDir(environment.dataDir).removeRecursively();
    QDir().mkpath(environment.dataDir);
    QFile::copy(environment.templateFile, environment.dataDir + QStringLiteral("/zelvo.db"));

    QString output;
    QTextStream out(&output), err(&output), in(&output);
    zelvo::cli::CliApplication cli(out, err, in);
    cli.run(
        {QStringLiteral("--data-dir"), environment.dataDir, QStringLiteral("call"), operation, input.mid(lineEnd + 1)});
    return 0;
}
