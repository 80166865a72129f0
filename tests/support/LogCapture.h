#pragma once

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zelvo::test {

// Records what is logged while it lives (from any thread) and passes every message on to the handler before it,
// so a test can check that a path logs what went wrong, and that a normal path logs nothing.
class LogCapture {
public:
    LogCapture()
    {
        QMutexLocker lock(&mutex());
        current() = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        QMutexLocker lock(&mutex());
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages of `type` and above logged under `category` ("zelvo.rates"), oldest first.
    QStringList messages(const char* category, QtMsgType type = QtWarningMsg) const
    {
        QMutexLocker lock(&mutex());
        QStringList found;
        for (const Entry& entry : m_entries) {
            if (entry.category == QLatin1String(category) && severity(entry.type) >= severity(type))
                found.append(entry.text);
        }
        return found;
    }

private:
    struct Entry {
        QtMsgType type;
        QString category;
        QString text;
    };

    static int severity(QtMsgType type)
    {
        switch (type) {
        case QtDebugMsg:
            return 0;
        case QtInfoMsg:
            return 1;
        case QtWarningMsg:
            return 2;
        case QtCriticalMsg:
            return 3;
        case QtFatalMsg:
            return 4;
        }
        return 0;
    }

    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        QtMessageHandler previous = nullptr;
        {
            QMutexLocker lock(&mutex());
            if (LogCapture* capture = current()) {
                capture->m_entries.append(
                    {type, QString::fromLatin1(context.category ? context.category : "default"), text});
                previous = capture->m_previous;
            }
        }
        if (previous)
            previous(type, context, text);
    }

    static QRecursiveMutex& mutex()
    {
        static QRecursiveMutex m;
        return m;
    }
    static LogCapture*& current()
    {
        static LogCapture* capture = nullptr;
        return capture;
    }

    QtMessageHandler m_previous = nullptr;
    QList<Entry> m_entries;
};

} // namespace zelvo::test
