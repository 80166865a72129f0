#pragma once

#include "host/Opener.h"

namespace zelvo::test {

// An opener that records what it was asked to open instead of starting anything. The allow-list of Opener still
// applies: a refused URL or path throws and is not recorded.
class FakeOpener final : public Opener {
public:
    QStringList openedUrls;
    QStringList openedPaths;
    QList<QStringList> revealed;

    bool nothingOpened() const { return openedUrls.isEmpty() && openedPaths.isEmpty() && revealed.isEmpty(); }

protected:
    void doOpenUrl(const QUrl& url) override { openedUrls.append(url.toString()); }
    void doOpenPath(const QString& path) override { openedPaths.append(path); }
    void doRevealPaths(const QStringList& paths) override { revealed.append(paths); }
};

} // namespace zelvo::test
