#include "Translations.h"

#include "storage/Logging.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace zelvo {

namespace {

const QString catalogueName = QStringLiteral("zelvo");
const QString separator = QStringLiteral("_");

bool isEnglish(const QString& language) { return language == u"en" || language.startsWith(u"en_"); }

// Loads and installs one catalogue; the translator belongs to the application from then on.
QTranslator* installLoaded(std::unique_ptr<QTranslator> translator)
{
    QTranslator* installed = translator.release();
    installed->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
    return installed;
}

} // namespace

QTranslator* installLocaleCatalogue(const QLocale& locale, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    // The locale's languages in the user's order ("de-AT", "de"): the first with a catalogue wins. English is
    // installed already, and a language listed after English is not wanted over it.
    if (!translator->load(locale, catalogueName, separator, folder)) {
        qCDebug(lcUi) << "no catalogue for" << locale.uiLanguages() << "in" << folder << "- showing English";
        return nullptr;
    }
    if (isEnglish(translator->language()))
        return nullptr;
    return installLoaded(std::move(translator));
}

QStringList installTranslations(const QLocale& locale, const QString& folder)
{
    QStringList languages;
    auto english = std::make_unique<QTranslator>();
    if (english->load(catalogueName + separator + QStringLiteral("en"), embeddedCatalogues)) {
        installLoaded(std::move(english));
        languages.append(QStringLiteral("en"));
    } else {
        // Built into the program: missing means a broken build, and plural texts would read "1 task(s)".
        qCWarning(lcUi) << "the English catalogue is missing from" << embeddedCatalogues;
    }
    if (const QTranslator* own = installLocaleCatalogue(locale, folder))
        languages.append(own->language());
    return languages;
}

} // namespace zelvo
