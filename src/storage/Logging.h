#pragma once

#include <QLoggingCategory>

// The program's logging categories. Every failure is logged under one of them, so `QT_LOGGING_RULES` can turn a
// part of the program up or down ("zelvo.db.debug=true").
namespace zelvo {

Q_DECLARE_LOGGING_CATEGORY(lcDb)    // zelvo.db: loading the database, migrations, statements, writes
Q_DECLARE_LOGGING_CATEGORY(lcRates) // zelvo.rates: exchange-rate requests and the rate cache
Q_DECLARE_LOGGING_CATEGORY(lcFiles) // zelvo.files: asset files, text files, the opener
Q_DECLARE_LOGGING_CATEGORY(lcCsv)   // zelvo.csv: CSV import and export
Q_DECLARE_LOGGING_CATEGORY(lcUi)    // zelvo.ui: reads and actions of the screens
Q_DECLARE_LOGGING_CATEGORY(lcWeb)   // zelvo.web: tool web views

} // namespace zelvo
