#include "local_db/tables/customers_table.h"

#include "local_db/database/row_json.h"

namespace local_db {

CustomersTable::CustomersTable()
    : TableDef("customers",
               {
                   ColumnDef::text("id"),
                   ColumnDef::text("name"),
                   ColumnDef::text("phone").nullable(),
                   ColumnDef::text("email").nullable(),
                   ColumnDef::integer("visit_count").withDefaultInteger(0),
                   ColumnDef::real("total_spent").withDefaultReal(0.0),
                   ColumnDef::text("customer_group").nullable(),
                   ColumnDef::time("created_at"),
                   ColumnDef::time("updated_at"),
                   ColumnDef::time("synced_at").nullable(),
                   ColumnDef::boolean("deleted").withDefaultBoolean(false),
                   ColumnDef::text("raw_json"),
               },
               {"id"}),
      id(columnAt(0)),
      name(columnAt(1)),
      phone(columnAt(2)),
      email(columnAt(3)),
      visitCount(columnAt(4)),
      totalSpent(columnAt(5)),
      customerGroup(columnAt(6)),
      createdAt(columnAt(7)),
      updatedAt(columnAt(8)),
      syncedAt(columnAt(9)),
      deleted(columnAt(10)),
      rawJson(columnAt(11)) {
  checkRowBinding<CustomerRow>(*this);
}

const CustomersTable& CustomersTable::instance() {
  static const CustomersTable table;
  return table;
}

CustomerRow CustomersTable::map(const ResultRow& row, std::string_view tablePrefix) const {
  return mapRow<CustomerRow>(*this, row, tablePrefix);
}

ColumnValues CustomerRow::toColumns(bool nullToAbsent) const {
  return rowToColumns(*this, nullToAbsent);
}

nlohmann::ordered_json CustomerRow::toJson() const {
  return rowToJson(*this);
}

std::string CustomerRow::toText() const {
  return rowText(*this);
}

}  // namespace local_db
