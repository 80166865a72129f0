#include "UiTestMain.h"

#include "ui/prefs/Translations.h"

#include <QApplication>
#include <QList>
#include <QtTest>

namespace zelvo::test {

namespace {

QList<std::function<std::unique_ptr<QObject>()>>& registry()
{
    static QList<std::function<std::unique_ptr<QObject>()>> tests;
    return tests;
}

} // namespace

int registerUiTest(std::function<std::unique_ptr<QObject>()> make)
{
    registry().append(std::move(make));
    return int(registry().size());
}

} // namespace zelvo::test

// What QTEST_MAIN does, for every registered class; the exit code counts the classes that failed.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // As the program starts, in English whatever the machine's language, so the tests read the English texts.
    zelvo::installTranslations(QLocale(QLocale::English));
    int failed = 0;
    for (const auto& make : std::as_const(zelvo::test::registry())) {
        const std::unique_ptr<QObject> test = make();
        if (QTest::qExec(test.get(), argc, argv) != 0)
            ++failed;
    }
    return failed;
}
