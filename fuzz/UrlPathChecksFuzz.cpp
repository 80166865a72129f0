// The checks that decide what outside text may open or name: tool-tab addresses and navigations, link addresses,
// the opener's allow-list, paths inside a folder and the file name taken from a source path. Each line of the input
// is one candidate. An address a check accepts must be one the others agree is safe.
#include "FuzzInput.h"

#include "host/Opener.h"
#include "host/commands/FileCommands.h"
#include "records/Assets.h"
#include "records/Tools.h"

#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zelvo;
    static QTemporaryDir folder;
    const QString text = fuzz::utf8Text(data, size);
    for (const QString& candidate : text.split(u'\n')) {
        const bool tabAddress = toolAddressProblem(candidate).isEmpty();
        const QUrl url(candidate);
        if (tabAddress && (!isToolNavigationAllowed(url) || (url.scheme() != u"http" && url.scheme() != u"https")))
            std::abort();
        if (isToolNavigationAllowed(url) && url.scheme() != u"http" && url.scheme() != u"https" &&
            url != QUrl(QStringLiteral("about:blank")))
            std::abort();
        if (linkAddressProblem(candidate).isEmpty() != isAllowedUrl(candidate))
            std::abort();
        if (tabAddress && !isAllowedUrl(candidate))
            std::abort(); // every tool address is one the opener would hand over too
        const bool inside = isPathInside(folder.filePath(candidate), folder.path());
        if (inside && candidate.contains(QChar(u'\0')))
            std::abort();
        if (const std::optional<QString> name = sourceFileName(candidate)) {
            if (name->isEmpty() || name->contains(u'/') || *name == u"..")
                std::abort();
        }
    }
    return 0;
}
