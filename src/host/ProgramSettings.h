#pragma once

#include <QString>
#include <QUrl>

namespace zelvo {

// The program's own settings, read from "settings.json" in the application data directory. The file is optional
// and only ever read: a missing or unreadable file, or one that is not a JSON object, gives the defaults, and a
// value that is missing or unusable gives that setting's default. Keys the program does not know are ignored.
struct ProgramSettings {
    static inline const QString fileName = QStringLiteral("settings.json");

    // {"exchangeRateServiceUrl": "https://..."}: the address of the exchange-rate web service. Only an https
    // address with a host is used; the request path /v1/latest is appended to its path.
    static inline const QString exchangeRateServiceKey = QStringLiteral("exchangeRateServiceUrl");
    static QUrl defaultExchangeRateService() { return QUrl(QStringLiteral("https://api.frankfurter.dev")); }

    QUrl exchangeRateService = defaultExchangeRateService();

    // The settings of the application data directory (defaults when it cannot be determined).
    static ProgramSettings load();
    static ProgramSettings loadFile(const QString& path);
};

} // namespace zelvo
