#include "Router.h"

namespace zelvo {

Router::Router(QObject* parent)
    : QObject(parent)
{}

Route Router::route() const { return matchRoute(path()).value_or(Route{}); }

QString Router::resolved(const QString& path) const
{
    // A path that matches no route never shows an empty screen: it becomes the dashboard.
    return matchRoute(path) ? path : QStringLiteral("/");
}

void Router::navigate(const QString& rawPath)
{
    // An unknown path is pushed and at once replaced by "/", as a redirect would: the previous entry stays
    // reachable with back, the unknown path does not.
    const QString target = resolved(rawPath);
    if (target == path())
        return;
    m_history.resize(m_index + 1);
    m_history.append(target);
    ++m_index;
    Q_EMIT pathChanged(path());
}

void Router::replace(const QString& rawPath)
{
    const QString target = resolved(rawPath);
    if (target == path())
        return;
    m_history[m_index] = target;
    Q_EMIT pathChanged(path());
}

void Router::back()
{
    if (!canGoBack())
        return;
    --m_index;
    Q_EMIT pathChanged(path());
}

void Router::forward()
{
    if (!canGoForward())
        return;
    ++m_index;
    Q_EMIT pathChanged(path());
}

} // namespace zelvo
