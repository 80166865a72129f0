#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>

namespace zelvo {

// Time and timers for the query cache, so that tests can move time by hand.
class TimeSource {
public:
    using TimerId = quint64;

    virtual ~TimeSource() = default;
    virtual qint64 nowMs() const = 0;
    // Calls fn once after delayMs, unless cancelled first.
    virtual TimerId start(qint64 delayMs, std::function<void()> fn) = 0;
    virtual void cancel(TimerId id) = 0;
};

// Real time, real timers on the calling (UI) thread.
class SystemTimeSource final : public TimeSource {
public:
    SystemTimeSource() { m_clock.start(); }
    ~SystemTimeSource() override { qDeleteAll(m_timers); }

    qint64 nowMs() const override { return m_clock.elapsed(); }

    TimerId start(qint64 delayMs, std::function<void()> fn) override
    {
        const TimerId id = ++m_nextId;
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, fn = std::move(fn)] {
            delete m_timers.take(id);
            fn();
        });
        m_timers.insert(id, timer);
        timer->start(static_cast<int>(delayMs));
        return id;
    }

    void cancel(TimerId id) override
    {
        if (QTimer* timer = m_timers.take(id)) {
            timer->stop(); // a timeout already due in this pass of the event loop must not run
            timer->deleteLater();
        }
    }

private:
    QElapsedTimer m_clock;
    TimerId m_nextId = 0;
    QHash<TimerId, QTimer*> m_timers;
};

// Time that moves only when advance() is called; due timers fire in order of their due time.
class ManualTimeSource final : public TimeSource {
public:
    qint64 nowMs() const override { return m_now; }

    TimerId start(qint64 delayMs, std::function<void()> fn) override
    {
        const TimerId id = ++m_nextId;
        m_timers.emplace(std::pair{m_now + delayMs, id}, std::move(fn));
        return id;
    }

    void cancel(TimerId id) override
    {
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->first.second == id) {
                m_timers.erase(it);
                return;
            }
        }
    }

    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        while (!m_timers.empty() && m_timers.begin()->first.first <= target) {
            auto node = m_timers.extract(m_timers.begin());
            m_now = node.key().first;
            node.mapped()();
        }
        m_now = target;
    }

    int pendingTimers() const { return static_cast<int>(m_timers.size()); }

private:
    qint64 m_now = 0;
    TimerId m_nextId = 0;
    std::map<std::pair<qint64, TimerId>, std::function<void()>> m_timers;
};

} // namespace zelvo
