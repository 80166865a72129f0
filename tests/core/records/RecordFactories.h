#pragma once

// Small builders for the records the marketing tests need, with every required column filled.

#include "records/Campaigns.h"
#include "records/Companies.h"
#include "records/Products.h"
#include "records/Tasks.h"
#include "storage/Clock.h"

#include <QDateTime>

#include <ostream>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zelvo::test {

inline QDateTime instant(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODateWithMs); }

inline Company makeCompany(Connection& c, const QString& name, const QString& color = QStringLiteral("#059669"))
{
    Company input;
    input.name = name;
    input.color = color;
    input.reportingCurrency = QStringLiteral("USD");
    return create_company(c, input);
}

inline Product makeProduct(Connection& c, const QString& name, const QString& companyId = {},
                           const QString& color = QStringLiteral("#2563eb"))
{
    Product input;
    input.name = name;
    input.type = QStringLiteral("book");
    input.status = QStringLiteral("active");
    input.color = color;
    input.companyId = companyId;
    return create_product(c, input);
}

inline Campaign makeCampaign(Connection& c, const QString& name, const QString& productId = {},
                             const QString& startDate = {})
{
    Campaign input;
    input.name = name;
    input.status = QStringLiteral("idea");
    input.productId = productId;
    input.startDate = startDate;
    return create_campaign(c, input);
}

struct TaskSpec {
    QString title{};
    QString dueDate{};
    QString productId{};
    QString campaignId{};
    QString channelId{};
    QString companyId{};
    QString status = QStringLiteral("todo");
};

inline Task makeTask(Connection& c, const TaskSpec& spec)
{
    Task input;
    input.title = spec.title;
    input.dueDate = spec.dueDate;
    input.productId = spec.productId;
    input.campaignId = spec.campaignId;
    input.channelId = spec.channelId;
    input.companyId = spec.companyId;
    input.status = spec.status;
    input.priority = QStringLiteral("medium");
    return create_task(c, input);
}

inline QStringList titles(const QList<TaskRow>& rows)
{
    QStringList list;
    for (const TaskRow& row : rows)
        list.append(row.title);
    return list;
}

inline qint64 countRows(Connection& c, const char* table)
{
    return c.selectValue<qint64>(QByteArray("SELECT count(*) FROM ") + table).value_or(-1);
}

} // namespace zelvo::test
