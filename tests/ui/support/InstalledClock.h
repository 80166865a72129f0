#pragma once

#include "storage/Clock.h"

#include <QDateTime>

#include <optional>

namespace zelvo::test {

// A clock that stands still for each test function of a test class: install() it in init(), remove() it in
// cleanup(). `->` reaches the clock, to move it during a test.
class InstalledClock {
public:
    void install(const QDateTime& now)
    {
        remove();
        m_clock.emplace(now);
        m_installed.emplace(*m_clock);
    }
    void remove()
    {
        m_installed.reset();
        m_clock.reset();
    }
    FixedClock* operator->() { return &*m_clock; }

private:
    std::optional<FixedClock> m_clock;
    std::optional<ScopedClock> m_installed;
};

} // namespace zelvo::test
