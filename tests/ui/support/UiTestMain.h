#pragma once

// One test executable per folder of tests/ui: each test class of the folder registers itself with
// ZELVO_UI_TEST(Class) at the end of its file (instead of QTEST_MAIN), and the shared main runs them all in turn.

#include <QObject>

#include <functional>
#include <memory>

namespace zelvo::test {

int registerUiTest(std::function<std::unique_ptr<QObject>()> make);

} // namespace zelvo::test

#define ZELVO_UI_TEST(Class)                                                                                           \
    [[maybe_unused]] static const int registered##Class =                                                              \
        zelvo::test::registerUiTest([] { return std::make_unique<Class>(); });
