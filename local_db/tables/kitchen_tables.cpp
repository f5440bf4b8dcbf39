#include "local_db/tables/kitchen_tables.h"

namespace local_db {

const TableDef& discountsTable() {
  static const TableDef table("discounts",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::text("type"),
                                  ColumnDef::boolean("is_active").withDefaultBoolean(true),
                                  ColumnDef::text("promo_code").nullable(),
                                  ColumnDef::time("updated_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& marketingSlidesTable() {
  static const TableDef table("marketing_slides",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("type"),
                                  ColumnDef::integer("sort_order").nullable(),
                                  ColumnDef::time("updated_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& stationsTable() {
  static const TableDef table("stations",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::integer("display_order").withDefaultInteger(0),
                                  ColumnDef::text("color").nullable(),
                                  ColumnDef::boolean("active").withDefaultBoolean(true),
                                  ColumnDef::time("created_at"),
                                  ColumnDef::time("updated_at"),
                                  ColumnDef::time("synced_at").nullable(),
                                  ColumnDef::boolean("deleted").withDefaultBoolean(false),
                                  ColumnDef::text("raw_json"),
                              },
                              {"id"});
  return table;
}

const TableDef& productPrinterGroupsTable() {
  static const TableDef table("product_printer_groups",
                              {
                                  ColumnDef::text("product_id"),
                                  ColumnDef::text("group_id"),
                                  ColumnDef::time("created_at").withDefaultNow(),
                              },
                              {"product_id", "group_id"});
  return table;
}

const TableDef& printerGroupsTable() {
  static const TableDef table("printer_groups",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::text("kind").withDefaultText("items"),
                                  ColumnDef::text("raw_json"),
                                  ColumnDef::time("updated_at").withDefaultNow(),
                              },
                              {"id"});
  return table;
}

const TableDef& kdsGroupsTable() {
  static const TableDef table("kds_groups",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::text("color").nullable(),
                                  ColumnDef::integer("display_order").withDefaultInteger(0),
                                  ColumnDef::boolean("active").withDefaultBoolean(true),
                                  ColumnDef::time("updated_at").withDefaultNow(),
                              },
                              {"id"});
  return table;
}

const TableDef& productKdsGroupsTable() {
  static const TableDef table("product_kds_groups",
                              {
                                  ColumnDef::text("product_id"),
                                  ColumnDef::text("group_id"),
                                  ColumnDef::time("created_at").withDefaultNow(),
                              },
                              {"product_id", "group_id"});
  return table;
}

const TableDef& kdsStopAcksTable() {
  static const TableDef table("kds_stop_acks",
                              {
                                  ColumnDef::text("order_id"),
                                  ColumnDef::text("device_id"),
                                  ColumnDef::time("acked_at"),
                              },
                              {"order_id", "device_id"});
  return table;
}

const TableDef& recipesTable() {
  static const TableDef table("recipes",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("product_id").nullable(),
                                  ColumnDef::text("ingredient_id").nullable(),
                                  ColumnDef::real("output_quantity").withDefaultReal(1.0),
                                  ColumnDef::text("output_uom").nullable(),
                                  ColumnDef::boolean("active").withDefaultBoolean(true),
                                  ColumnDef::time("updated_at").withDefaultNow(),
                              },
                              {"id"});
  return table;
}

const TableDef& recipeItemsTable() {
  static const TableDef table("recipe_items",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("recipe_id"),
                                  ColumnDef::text("ingredient_id"),
                                  ColumnDef::real("gross_quantity").withDefaultReal(0.0),
                                  ColumnDef::real("net_quantity").withDefaultReal(0.0),
                                  ColumnDef::integer("sort_order").withDefaultInteger(0),
                                  ColumnDef::boolean("optional").withDefaultBoolean(false),
                              },
                              {"id"});
  return table;
}

const TableDef& ingredientsTable() {
  static const TableDef table("ingredients",
                              {
                                  ColumnDef::text("id"),
                                  ColumnDef::text("name"),
                                  ColumnDef::text("base_uom").nullable(),
                                  ColumnDef::boolean("has_recipe").withDefaultBoolean(false),
                                  ColumnDef::time("updated_at").withDefaultNow(),
                              },
                              {"id"});
  return table;
}

}  // namespace local_db
