/*
 * Builds the records demo mode starts from, with fixed ids and the given time as their stamp. The
 * records refer to each other by id: products and the combo to categories, slot options to
 * products, tables to rooms, the shift to the employee. Products and rooms are therefore made
 * before the slots and tables that copy from them, and the ids used in several places are
 * constants. `DemoBranch::product` finds a menu product again by its id.
 */
#include "cashier/core/network/demo_branch.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "core/models/modifier_group.h"

namespace cashier {

namespace {

constexpr const char* kDemo = "demo";
constexpr const char* kEmployeeId = "demo-emp-1";
constexpr const char* kEmployeeName = "Demo Kassir";
// Serves both as the category's id and as the `categoryId` of its products, so the two cannot
// drift apart.
constexpr const char* kFood = "demo-cat-food";
constexpr const char* kDrink = "demo-cat-drink";

core::ProductVariant variant(const char* id, const char* name, double price) {
  core::ProductVariant v;
  v.id = id;
  v.name = name;
  v.price = price;
  return v;
}

core::ModifierOption option(const char* id, const char* name, double price, bool isDefault) {
  core::ModifierOption o;
  o.id = id;
  o.name = name;
  o.price = price;
  o.isDefault = isDefault;
  return o;
}

// The prefix is cut off by length and not checked, so the product's id must begin with "demo-p-":
// "demo-p-osh" loses 7 characters and gives "demo-opt-osh". Name and price are copied, so a later
// change of the product does not reach the option.
core::ComboSlotOption slotOption(const core::Product& product, int64_t sortOrder, bool isDefault) {
  core::ComboSlotOption o;
  o.id = "demo-opt-" + product.id.substr(std::string("demo-p-").size());
  o.productId = product.id;
  o.productName = product.name;
  o.unitPrice = product.price;
  o.isDefault = isDefault;
  o.sortOrder = sortOrder;
  return o;
}

}  // namespace

// Compares ids exactly, one product after another, and gives null when none matches. The pointer
// leads into `products`, so it must not outlive the branch or a change of that list.
const core::Product* DemoBranch::product(std::string_view id) const {
  for (const auto& p : products) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

DemoBranch seededDemoBranch(core::DateTime at) {
  DemoBranch branch;

  branch.employee.id = kEmployeeId;
  branch.employee.deviceId = kDemo;
  branch.employee.name = kEmployeeName;
  branch.employee.role = core::UserRole::cashier;
  branch.employee.pin = "7590";
  // Nobody else can approve in demo mode: the cashier holds the rights that
  // reach the cash movements, the debts and the reports of the demo shift
  // and their export.
  branch.employee.permissions = std::vector<std::string>{
      "finance.cash_movement.create", "finance.debts.view",     "finance.debts.repay",
      "finance.debts.create",         "analytics.reports.view", "analytics.reports.export"};
  branch.employee.createdAt = at;
  branch.employee.updatedAt = at;

  const auto category = [&](const char* id, const char* name, int64_t sortOrder) {
    core::Category c;
    c.id = id;
    c.deviceId = kDemo;
    c.name = name;
    c.sortOrder = sortOrder;
    c.createdAt = at;
    c.updatedAt = at;
    return c;
  };
  branch.categories = {category(kFood, "Taomlar", 1), category(kDrink, "Ichimliklar", 2)};

  const auto product = [&](const char* id, const char* name, const char* categoryId,
                           int64_t sortOrder, double price) {
    core::Product p;
    p.id = id;
    p.deviceId = kDemo;
    p.name = name;
    p.categoryId = categoryId;
    p.sortOrder = sortOrder;
    p.price = price;
    p.createdAt = at;
    p.updatedAt = at;
    return p;
  };
  // The combo below picks its options from this vector by position: 0 and 2 for the dish, 3 and 4
  // for the drink. Add new products after these, or the slots will offer something else.
  // `sortOrder` runs on across both categories, from 1 to 9 with the products appended later.
  std::vector<core::Product> products = {
      product("demo-p-osh", "Osh", kFood, 1, 32000),
      product("demo-p-somsa", "Somsa", kFood, 2, 12000),
      product("demo-p-lagmon", "Lag'mon", kFood, 3, 28000),
      product("demo-p-choy", "Ko'k choy", kDrink, 4, 5000),
      product("demo-p-kola", "Cola 0.5", kDrink, 5, 12000),
      product("demo-p-suv", "Suv 0.5", kDrink, 6, 4000),
  };

  // Two variants, then a side to pick (required) and sauces to add (optional).
  core::Product shashlik = product("demo-p-shashlik", "Shashlik", kFood, 7, 18000);
  // The product's own price equals that of its first variant, 18000.
  shashlik.productType = core::ProductType::variant;
  shashlik.variants = core::List<core::ProductVariant>{
      variant("demo-v-mol", "Mol go'shti", 18000), variant("demo-v-qoy", "Qo'y go'shti", 22000)};
  // One pick at most, and a default that costs 0, so the required choice can be met without an
  // extra price.
  core::ModifierGroup side;
  side.id = "demo-mg-garnir";
  side.name = "Garnir";
  side.type = std::string(core::ModifierGroup::kSingle);
  side.required = true;
  side.maxSelection = 1;
  side.options =
      core::List<core::ModifierOption>{option("demo-mo-guruch", "Guruch", 0, true),
                                       option("demo-mo-fri", "Kartoshka fri", 6000, false)};
  // The limit of 2 equals the number of options, so both sauces may be taken together; none is a
  // default.
  core::ModifierGroup sauces;
  sauces.id = "demo-mg-sous";
  sauces.name = "Sous";
  sauces.type = std::string(core::ModifierGroup::kMultiple);
  sauces.required = false;
  sauces.maxSelection = 2;
  sauces.options =
      core::List<core::ModifierOption>{option("demo-mo-ketchup", "Ketchup", 2000, false),
                                       option("demo-mo-achchiq", "Achchiq sous", 3000, false)};
  shashlik.modifiers = core::List<core::ModifierGroup>{side, sauces};
  products.push_back(std::move(shashlik));

  // Sold by the kilogram.
  core::Product qazi = product("demo-p-qazi", "Qazi", kFood, 8, 160000);
  // `price` repeats the price per kilogram, so change both together. The weight limits are in
  // kilograms: 0.05 comes to 8000 and 5 to 800000.
  qazi.productType = core::ProductType::weighted;
  qazi.pricePerKg = 160000;
  qazi.minWeight = 0.05;
  qazi.maxWeight = 5;
  products.push_back(std::move(qazi));

  // The combo's menu product; its slots are the combo record's.
  core::Product lunch = product("demo-combo-tushlik", "Tushlik kombo", kFood, 9, 36000);
  lunch.productType = core::ProductType::combo;
  products.push_back(std::move(lunch));
  // Copied, not moved, because the slots below still read `products`.
  branch.products = products;

  // Repeats the id, name, category and price of the menu product above, so an edit to one belongs
  // in the other too.
  core::Combo combo;
  combo.id = "demo-combo-tushlik";
  combo.name = "Tushlik kombo";
  combo.categoryId = kFood;
  combo.comboPrice = 36000;
  combo.displayOrder = 1;
  core::ComboSlot dish;
  dish.id = "demo-slot-taom";
  dish.name = "Taom";
  dish.quantity = 1;
  // With the 20 of the drink slot the shares add up to 100; of the combo's 36000 that is 28800 and
  // 7200.
  dish.sharePercent = 80;
  dish.sortOrder = 1;
  dish.options = core::List<core::ComboSlotOption>{slotOption(products[0], 1, true),
                                                   slotOption(products[2], 2, false)};
  core::ComboSlot drink;
  drink.id = "demo-slot-ichimlik";
  drink.name = "Ichimlik";
  drink.quantity = 1;
  drink.sharePercent = 20;
  drink.sortOrder = 2;
  // The two defaults, Osh at 32000 and Ko'k choy at 5000, cost 37000 on their own against 36000 as
  // the combo.
  drink.options = core::List<core::ComboSlotOption>{slotOption(products[3], 1, true),
                                                    slotOption(products[4], 2, false)};
// Qt, in the precompiled header, makes "slots" a macro.
#pragma push_macro("slots")
#undef slots
  // As a macro the name would expand to nothing and break this line; the pop brings the macro back
  // for the code after it.
  combo.slots = core::List<core::ComboSlot>{dish, drink};
#pragma pop_macro("slots")
  branch.combos = core::List<core::Combo>{combo};

  const auto room = [&](const char* id, const char* name, int64_t capacity, int64_t order) {
    core::Room r;
    r.id = id;
    r.name = name;
    r.capacity = capacity;
    r.displayOrder = order;
    r.createdAt = at;
    r.updatedAt = at;
    return r;
  };
  branch.rooms = {room("demo-room-1", "Asosiy zal", 40, 1), room("demo-room-2", "Ayvon", 16, 2)};
  // Six tables in the hall, four on the terrace, numbered on.
  for (int64_t i = 1; i <= 10; ++i) {
    // The reference holds through the loop because `rooms` is filled before it and not changed in
    // it.
    const core::Room& in = branch.rooms[i <= 6 ? 0 : 1];
    core::RestaurantTable table;
    table.id = "demo-table-" + std::to_string(i);
    table.deviceId = kDemo;
    table.roomId = in.id;
    table.number = i;
    table.section = in.name;
    table.capacity = 4;
    table.createdAt = at;
    table.updatedAt = at;
    branch.tables.push_back(std::move(table));
  }

  // Also the pattern for later shifts: `openedShift` copies this record and replaces its id,
  // number, start, opening cash and stamps, so other fields set here carry over to them.
  branch.shift.id = "demo-shift-1";
  branch.shift.shiftNumber = "1";
  branch.shift.userId = kEmployeeId;
  branch.shift.userName = kEmployeeName;
  branch.shift.startTime = at;
  branch.shift.beginningCash = 100000;
  branch.shift.deviceId = kDemo;
  branch.shift.createdAt = at;
  branch.shift.updatedAt = at;
  return branch;
}

}  // namespace cashier
