#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace zelvo {

// Makes the browser views of tool tabs. The UI layer knows only this interface, so it never links a browser engine;
// the program hands it the real one (src/webviews) and tests a plain stand-in.
class ToolViewHost {
public:
    virtual ~ToolViewHost() = default;

    // A new view showing `url`, with the tab's own browser data (created on first use and kept). It has no parent
    // yet. Throws an Error with the reason when the view cannot be made.
    virtual QWidget* createView(const QString& tabId, const QUrl& url) = 0;
    // Removes the browser data (cookies, logins, storage, cache) of a tab the user deleted. Its view is closed
    // already.
    virtual void removeData(const QString& tabId) = 0;
    // The tab ids that have browser data on disk.
    virtual QStringList dataTabIds() const = 0;
};

} // namespace zelvo
