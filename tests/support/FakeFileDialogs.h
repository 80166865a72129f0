#pragma once

#include "host/FileDialogs.h"

namespace zelvo::test {

// File dialogs whose next answer a test sets: setNextFileName(path) chooses that path, setNextCancel() (and the
// default) cancels. Each answer is used once. Every call is recorded with its options.
class FakeFileDialogs final : public FileDialogs {
public:
    struct Call {
        bool save;
        QString proposedName;
        QList<FileFilter> filters;
    };

    void setNextFileName(const QString& path) { m_next = path; }
    void setNextCancel() { m_next.reset(); }

    std::optional<QString> openFile(const QList<FileFilter>& filters = {}) override
    {
        m_calls.append({false, QString(), filters});
        return take();
    }

    std::optional<QString> saveFile(const QString& proposedName, const QList<FileFilter>& filters = {}) override
    {
        m_calls.append({true, proposedName, filters});
        return take();
    }

    const QList<Call>& calls() const { return m_calls; }

private:
    std::optional<QString> take()
    {
        std::optional<QString> answer = m_next;
        m_next.reset();
        return answer;
    }

    std::optional<QString> m_next;
    QList<Call> m_calls;
};

} // namespace zelvo::test
