/*
 * Defines the kitchen, printer and menu-side tables, each as a column list turned into an accessor
 * by LOCAL_DB_SHAPE_TABLE. Lists ending in LOCAL_DB_CACHE_COLUMNS take their updatedAt, syncedAt,
 * deleted and rawJson from there, while the others spell out what they need. Link tables name two
 * key columns. Since new files and upgrade steps share these definitions, a change here reaches
 * both.
 */
#include "local_db/tables/kitchen_tables.h"

#include "local_db/database/declared_table.h"

namespace local_db {

#define LOCAL_DB_DISCOUNTS_COLUMNS(COLUMN)             \
  COLUMN(id, text())                                   \
  COLUMN(name, text())                                 \
  COLUMN(type, text())                                 \
  COLUMN(isActive, boolean().withDefaultBoolean(true)) \
  COLUMN(promoCode, text().nullable())                 \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_SHAPE_TABLE(discountsTable, "discounts", LOCAL_DB_DISCOUNTS_COLUMNS, "id");

#define LOCAL_DB_MARKETING_SLIDES_COLUMNS(COLUMN) \
  COLUMN(id, text())                              \
  COLUMN(type, text())                            \
  COLUMN(sortOrder, integer().nullable())         \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_SHAPE_TABLE(marketingSlidesTable, "marketing_slides", LOCAL_DB_MARKETING_SLIDES_COLUMNS,
                     "id");

// displayOrder is not nullable and falls back to 0, so stations inserted without one tie with each
// other, unlike the slides above, whose sortOrder may be null.
#define LOCAL_DB_STATIONS_COLUMNS(COLUMN)               \
  COLUMN(id, text())                                    \
  COLUMN(name, text())                                  \
  COLUMN(displayOrder, integer().withDefaultInteger(0)) \
  COLUMN(color, text().nullable())                      \
  COLUMN(active, boolean().withDefaultBoolean(true))    \
  COLUMN(createdAt, time())                             \
  LOCAL_DB_CACHE_COLUMNS(COLUMN)
LOCAL_DB_SHAPE_TABLE(stationsTable, "stations", LOCAL_DB_STATIONS_COLUMNS, "id");

// The key is the pair, so one product can belong to several groups: (p1, g1) and (p1, g2) both
// fit, while a second (p1, g1) conflicts.
#define LOCAL_DB_PRODUCT_PRINTER_GROUPS_COLUMNS(COLUMN) \
  COLUMN(productId, text())                             \
  COLUMN(groupId, text())                               \
  COLUMN(createdAt, time().withDefaultNow())
LOCAL_DB_SHAPE_TABLE(productPrinterGroupsTable, "product_printer_groups",
                     LOCAL_DB_PRODUCT_PRINTER_GROUPS_COLUMNS, "product_id", "group_id");

// rawJson has neither a default nor a null, so an insert must supply it even though kind and
// updatedAt can be left out.
#define LOCAL_DB_PRINTER_GROUPS_COLUMNS(COLUMN) \
  COLUMN(id, text())                            \
  COLUMN(name, text())                          \
  COLUMN(kind, text().withDefaultText("items")) \
  COLUMN(rawJson, text())                       \
  COLUMN(updatedAt, time().withDefaultNow())
LOCAL_DB_SHAPE_TABLE(printerGroupsTable, "printer_groups", LOCAL_DB_PRINTER_GROUPS_COLUMNS, "id");

// The default time is filled in on insert alone; a later update has to set updatedAt itself or the
// old time stays.
#define LOCAL_DB_KDS_GROUPS_COLUMNS(COLUMN)             \
  COLUMN(id, text())                                    \
  COLUMN(name, text())                                  \
  COLUMN(color, text().nullable())                      \
  COLUMN(displayOrder, integer().withDefaultInteger(0)) \
  COLUMN(active, boolean().withDefaultBoolean(true))    \
  COLUMN(updatedAt, time().withDefaultNow())
LOCAL_DB_SHAPE_TABLE(kdsGroupsTable, "kds_groups", LOCAL_DB_KDS_GROUPS_COLUMNS, "id");

// Same pair key as the printer link table, kept separately so that a product's printer and KDS
// groups can differ.
#define LOCAL_DB_PRODUCT_KDS_GROUPS_COLUMNS(COLUMN) \
  COLUMN(productId, text())                         \
  COLUMN(groupId, text())                           \
  COLUMN(createdAt, time().withDefaultNow())
LOCAL_DB_SHAPE_TABLE(productKdsGroupsTable, "product_kds_groups",
                     LOCAL_DB_PRODUCT_KDS_GROUPS_COLUMNS, "product_id", "group_id");

// Keyed by order and device together, so two devices can each hold their own acknowledgement of
// one order.
#define LOCAL_DB_KDS_STOP_ACKS_COLUMNS(COLUMN) \
  COLUMN(orderId, text())                      \
  COLUMN(deviceId, text())                     \
  COLUMN(ackedAt, time())
LOCAL_DB_SHAPE_TABLE(kdsStopAcksTable, "kds_stop_acks", LOCAL_DB_KDS_STOP_ACKS_COLUMNS, "order_id",
                     "device_id");

// productId and ingredientId are both nullable, so a recipe can be tied to either kind of output.
// Left unset, outputQuantity is 1.0, which makes the item quantities count per single unit of
// output.
#define LOCAL_DB_RECIPES_COLUMNS(COLUMN)              \
  COLUMN(id, text())                                  \
  COLUMN(productId, text().nullable())                \
  COLUMN(ingredientId, text().nullable())             \
  COLUMN(outputQuantity, real().withDefaultReal(1.0)) \
  COLUMN(outputUom, text().nullable())                \
  COLUMN(active, boolean().withDefaultBoolean(true))  \
  COLUMN(updatedAt, time().withDefaultNow())
LOCAL_DB_SHAPE_TABLE(recipesTable, "recipes", LOCAL_DB_RECIPES_COLUMNS, "id");

// recipeId is a plain text column, and this list declares no reference, so removing a recipe does
// not by itself remove its items.
#define LOCAL_DB_RECIPE_ITEMS_COLUMNS(COLUMN)        \
  COLUMN(id, text())                                 \
  COLUMN(recipeId, text())                           \
  COLUMN(ingredientId, text())                       \
  COLUMN(grossQuantity, real().withDefaultReal(0.0)) \
  COLUMN(netQuantity, real().withDefaultReal(0.0))   \
  COLUMN(sortOrder, integer().withDefaultInteger(0)) \
  COLUMN(optional, boolean().withDefaultBoolean(false))
LOCAL_DB_SHAPE_TABLE(recipeItemsTable, "recipe_items", LOCAL_DB_RECIPE_ITEMS_COLUMNS, "id");

// hasRecipe is a stored flag, not computed from the recipes table, and starts as false.
#define LOCAL_DB_INGREDIENTS_COLUMNS(COLUMN)             \
  COLUMN(id, text())                                     \
  COLUMN(name, text())                                   \
  COLUMN(baseUom, text().nullable())                     \
  COLUMN(hasRecipe, boolean().withDefaultBoolean(false)) \
  COLUMN(updatedAt, time().withDefaultNow())
LOCAL_DB_SHAPE_TABLE(ingredientsTable, "ingredients", LOCAL_DB_INGREDIENTS_COLUMNS, "id");

}  // namespace local_db
