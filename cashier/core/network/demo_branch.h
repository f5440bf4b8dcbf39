#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/product.h"
#include "core/models/restaurant_table.h"
#include "core/models/room.h"
#include "core/models/shift.h"
#include "core/models/user.h"
#include "core/records/list.h"
#include "core/utils/date_time.h"

namespace cashier {

/// The sample branch of demo mode: one cashier, two categories, the menu
/// (six plain products, one with two variants and a required and an
/// optional modifier group, one sold by weight, one combo of two slots), two
/// rooms (six tables and four) and one open shift. Every record is stamped
/// `at` and, where it has a device, "demo".
struct DemoBranch {
  core::User employee;
  core::List<core::Category> categories;
  core::List<core::Product> products;
  core::List<core::Combo> combos;
  std::vector<core::Room> rooms;
  std::vector<core::RestaurantTable> tables;
  core::Shift shift;

  [[nodiscard]] const core::Product* product(std::string_view id) const;
};

[[nodiscard]] DemoBranch seededDemoBranch(core::DateTime at);

}  // namespace cashier
