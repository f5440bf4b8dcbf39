#pragma once

// The menu and markings clients in the world of PosServerTest, with menu
// records as the server sends them.

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/category.h"
#include "core/models/combo.h"
#include "core/models/modifier_group.h"
#include "core/models/product.h"

#include "cashier/features/pos/tests/pos_server_fixture.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/errors/result.h"
#include "cashier/core/outbox/outbox_entry.h"
#include "core/records/list.h"

namespace cashier {
class MarkingsRepository;
}  // namespace cashier

namespace cashier::menu_test {

// The records and pages below are made in menu_fixture_json.cpp, so that a
// suite which only checks markings need not compile the JSON literals nor
// the menu's tables.
Json productJson(const std::string& id, const std::string& name = "");
Json categoryJson(const std::string& id);
Json comboJson(const std::string& id);

/// "p0" to "p<count - 1>", as the server lists them.
std::vector<Json> productsJson(int count, const std::string& prefix = "p");

/// The products paged as the server pages them: `size` from `page` on, with
/// or without "total".
PosAnswer productsPage(const std::vector<Json>& all, const PosRequest& request, bool withTotal);

/// A list of fewer than 100 products as the one page of the answer.
PosAnswer onePageOf(const std::vector<Json>& products);

/// The records of such texts, as the caches hold them.
std::vector<core::Product> productRecordsOf(const std::vector<Json>& products);
std::vector<core::Category> categoryRecordsOf(const std::vector<Json>& categories);

template <typename Record>
std::string idsOf(const core::List<Record>& records) {
  std::string out;
  for (const auto& r : records) out += (out.empty() ? "" : ",") + r.id;
  return out;
}

class MenuTest : public PosServerTest {
 protected:
  /// What each cache's watch emits first: what it holds now.
  core::List<core::Product> cachedProducts();
  core::List<core::Category> cachedCategories();
  core::List<core::Combo> cachedCombos();
  void seedProducts(const std::vector<Json>& products);
  void seedCategories(const std::vector<Json>& categories);

  /// The requests of that path, in arrival order.
  std::vector<PosRequest> requestsTo(std::string_view path) const;

  /// The markings client over the fixture's client and timers; what it
  /// hands the outbox lands in `queuedMarkings`.
  MarkingsRepository markings();
  std::vector<OutboxEntry> queuedMarkings;
};

}  // namespace cashier::menu_test

namespace cashier {

// The menu's results, waited on in menu_fixture.cpp once instead of in every
// suite.
extern template Result<core::List<core::Product>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::Product>>>);
extern template Result<core::List<core::Category>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::Category>>>);
extern template Result<core::List<core::Combo>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::Combo>>>);
extern template Result<core::List<core::ProductVariant>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::ProductVariant>>>);
extern template Result<core::List<core::ModifierGroup>> PosServerTest::finish(
    QCoro::Task<Result<core::List<core::ModifierGroup>>>);
extern template core::List<core::ModifierGroup> PosServerTest::finish(
    QCoro::Task<core::List<core::ModifierGroup>>);

}  // namespace cashier
