#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zelvo {

// An OFX date or date-time ("20160601", "20160601120000.000[-5:EST]") as the statement's own calendar date,
// "yyyy-MM-dd": the first eight digits, never moved by the time or the zone that follow them. None unless the
// eight digits are a real date from the year 1900 on, followed by nothing or by the time part.
std::optional<QString> read_ofx_date(QStringView text);

// An OFX amount: an optional sign, digits and at most one decimal mark, which OFX lets be a full stop or a comma
// ("-1978.78", "-530,86", "746", "+.5"); no grouping marks. None for anything else or beyond kMaxImportAmount.
std::optional<double> read_ofx_amount(QStringView text);

// An ISO 4217 code as OFX gives it (CURDEF, CURSYM), upper case; empty unless it is three letters.
QString read_ofx_currency(QStringView text);

} // namespace zelvo
