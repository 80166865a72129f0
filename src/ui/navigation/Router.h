#pragma once

#include "Routes.h"

#include <QObject>
#include <QStringList>

namespace zelvo {

// The in-app router: the current path, navigation with back and forward history, and the redirect of unknown
// paths to "/" (replacing the history entry, so going back never returns to them).
class Router : public QObject {
    Q_OBJECT

public:
    explicit Router(QObject* parent = nullptr);

    const QString& path() const { return m_history.at(m_index); }
    Route route() const;

    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index + 1 < m_history.size(); }

public Q_SLOTS:
    // Goes to a path as a new history entry (dropping forward entries); the same path again does nothing.
    void navigate(const QString& path);
    // Goes to a path in place of the current history entry.
    void replace(const QString& path);
    void back();
    void forward();

Q_SIGNALS:
    void pathChanged(const QString& path);

private:
    QString resolved(const QString& path) const;

    QStringList m_history{QStringLiteral("/")};
    qsizetype m_index = 0;
};

} // namespace zelvo
