#include "OperationRegistry.h"

#include "records/Companies.h"
#include "records/Products.h"

namespace zelvo::cli {

namespace {

using Kind = Operation::Kind;
const QString id = QStringLiteral("id");

} // namespace

void addMarketingOperations(OperationRegistry& registry)
{
    // Companies
    registry.add({QStringLiteral("list_companies"), {}, Kind::Read,
                  [](Connection& c, const Arguments&) { return QJsonValue(toJson(list_companies(c))); }});
    registry.add({QStringLiteral("get_company"), {id}, Kind::Read,
                  [](Connection& c, const Arguments& a) { return toJson(get_company(c, a.text(id))); }});
    registry.add({QStringLiteral("create_company"), inputKeysOf<Company>(), Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      return QJsonValue(toJson(create_company(c, a.record<Company>())));
                  }});
    registry.add({QStringLiteral("update_company"), {id, QStringLiteral("changes")}, Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      update_company(c, a.text(id), a.changes<Company>());
                      return QJsonValue(QJsonValue::Null);
                  }});
    registry.add({QStringLiteral("delete_company"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_company(c, a.text(id));
                      return QJsonValue(QJsonValue::Null);
                  }});

    // Products
    registry.add({QStringLiteral("list_products"), {QStringLiteral("companyId")}, Kind::Read,
                  [](Connection& c, const Arguments& a) {
                      return QJsonValue(toJson(list_products(c, a.optionalText(QStringLiteral("companyId")))));
                  }});
    registry.add({QStringLiteral("get_product"), {id}, Kind::Read,
                  [](Connection& c, const Arguments& a) { return toJson(get_product(c, a.text(id))); }});
    registry.add({QStringLiteral("create_product"), inputKeysOf<Product>(), Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      return QJsonValue(toJson(create_product(c, a.record<Product>())));
                  }});
    registry.add({QStringLiteral("update_product"), {id, QStringLiteral("changes")}, Kind::Write,
                  [](Connection& c, const Arguments& a) {
                      update_product(c, a.text(id), a.changes<Product>());
                      return QJsonValue(QJsonValue::Null);
                  }});
    registry.add({QStringLiteral("delete_product"), {id}, Kind::Write, [](Connection& c, const Arguments& a) {
                      delete_product(c, a.text(id));
                      return QJsonValue(QJsonValue::Null);
                  }});
    registry.add({QStringLiteral("get_channel_matrix"), {}, Kind::Read, [](Connection& c, const Arguments&) {
                      QJsonArray rows;
                      for (const ChannelMatrixRow& row : get_channel_matrix(c)) {
                          QJsonObject json = toJson(row);
                          json.insert(QStringLiteral("state"), channelCellStateKey(channelCellState(row)));
                          rows.append(json);
                      }
                      return QJsonValue(rows);
                  }});
}

} // namespace zelvo::cli
