#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QTranslator;

namespace zelvo {

// Where the build puts the compiled catalogues inside the program (resources/translations, compiled by lrelease).
inline const QString embeddedCatalogues = QStringLiteral(":/i18n");

// Installs the program's catalogues into the running application. First the English one: it holds the plural
// forms of the source texts ("1 task", "2 tasks"), so it stands in for every language without a catalogue of its
// own. Then, over it, the catalogue of the locale's language when `folder` has one; a language without one is
// normal and shows the English texts. Returns the languages installed, English first ("en", "de").
QStringList installTranslations(const QLocale& locale = QLocale::system(), const QString& folder = embeddedCatalogues);

// The catalogue of the locale's language from `folder` ("zelvo_de.qm" for German), installed over the ones
// installed before and owned by the application; null when the folder has none for that language, or when the
// language is English, which installTranslations installs first.
QTranslator* installLocaleCatalogue(const QLocale& locale, const QString& folder = embeddedCatalogues);

} // namespace zelvo
