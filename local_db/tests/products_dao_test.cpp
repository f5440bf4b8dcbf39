// The products cache: the row written from a product, the stock laid over the
// JSON when reading, the menu order, the wholesale replace and its failures,
// and rows that cannot be read.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "local_db/dao/cached_rows.h"
#include "local_db/dao/products_dao.h"
#include "local_db/tests/cache_dao_fixture.h"

namespace local_db::testing {
namespace {

using core::DateTime;
using core::Product;
using Products = ProductsDao::Products;

// Builds a product whose sort order is none unless given. The 120 ms in the creation time show
// whether a time was read from the JSON or from a whole-second column.
Product product(const std::string& id, std::optional<int64_t> sortOrder = std::nullopt,
                const std::string& name = "Osh") {
  Product p;
  p.id = id;
  p.deviceId = "dev1";
  p.name = name;
  p.price = 42000;
  p.categoryId = "c1";
  p.sortOrder = sortOrder;
  p.createdAt = DateTime::utc(2025, 3, 5, 9, 0, 0, 120);
  p.updatedAt = DateTime::utc(2025, 3, 6, 8, 15, 0);
  return p;
}

// The price is a parameter so that a test can also plant a value that is not a number inside a
// product's variants.
core::ProductVariant variant(const std::string& id, double price) {
  core::ProductVariant v;
  v.id = id;
  v.name = "0.5 l";
  v.price = price;
  return v;
}

std::string idsOf(const Products& products) {
  std::string out;
  for (const auto& p : products) out += (out.empty() ? "" : ",") + p.id;
  return out;
}

// The rows are checked on two levels: rowOf() shows the stored columns, while findById() and
// watchOnce() show the product after columns and JSON have been put together.
class ProductsDaoTest : public CacheDaoTest {
 protected:
  // Makes a new object over the same database on each call, so what one call writes reaches the
  // next through the database.
  ProductsDao dao() { return ProductsDao(db()); }
  const ProductsTable& rows() { return db().products(); }

  // Reads the row by id without looking at its deleted mark. A missing row throws, which fails the
  // test with the id in the message.
  ProductRow rowOf(const std::string& id) {
    auto row = db().single(SelectQuery(rows()).where(rows().id.eq(id))).get();
    if (!row) throw std::runtime_error("no row " + id);
    return *row;
  }
  // Takes the list from a watch that lives only for this call. The handle ends on return, so later
  // writes are seen by calling it again.
  Products watchOnce() {
    Emissions<Products> watched;
    auto handle = dao().watchAll(watched.listener());
    settle();
    return watched.last();
  }
};

TEST_F(ProductsDaoTest, ARowMirrorsTheProductAndKeepsItsWholeJson) {
  Product p = product("p1", 3, "Lag'mon");
  p.isPopular = true;
  p.syncedAt = DateTime::utc(2025, 3, 6, 8, 16, 0, 900);
  p.stock = 12.5;
  p.trackStock = true;
  p.nameRu = "Лагман";
  p.mxik = "10202001001000000";
  p.variants = core::List<core::ProductVariant>{variant("v1", 21000)};
  core::ModifierOption option;
  option.id = "o1";
  option.name = "Achchiq";
  option.price = 2000;
  core::ModifierGroup group;
  group.id = "g1";
  group.name = "Sous";
  group.options = {option};
  p.modifiers = core::List<core::ModifierGroup>{group};
  dao().replaceAll({p}).get();

  // The row is compared column by column first, then the product as a whole, so a wrong column is
  // noticed even where reading relies on the JSON.
  const ProductRow row = rowOf("p1");
  EXPECT_EQ(row.deviceId, "dev1");
  EXPECT_EQ(row.name, "Lag'mon");
  EXPECT_EQ(row.categoryId, "c1");
  EXPECT_EQ(row.price, 42000.0);
  EXPECT_TRUE(row.isAvailable);
  EXPECT_TRUE(row.isPopular);
  EXPECT_EQ(row.sortOrder, 3);
  // The columns hold whole seconds, so both sides are reduced to seconds: the 120 ms and 900 ms
  // are not in the row's own times.
  EXPECT_EQ(row.createdAt.secondsSinceEpoch(), p.createdAt.secondsSinceEpoch());
  EXPECT_EQ(row.syncedAt->secondsSinceEpoch(), p.syncedAt->secondsSinceEpoch());
  EXPECT_FALSE(row.deleted);
  EXPECT_EQ(row.rawJson, p.toCacheJsonText());
  EXPECT_EQ(row.stock, 12.5);
  EXPECT_TRUE(row.trackStock);
  // A replace fills in the stock itself but leaves both cloud stock columns empty on a new row.
  EXPECT_EQ(row.cloudStockLastSeen, std::nullopt);
  EXPECT_EQ(row.cloudStockAdjustedAt, std::nullopt);

  // Times at their microseconds and in UTC, variants and modifiers: all from the JSON.
  EXPECT_EQ(dao().findById("p1").get(), p);
  EXPECT_EQ(watchOnce(), Products{p});
}

// Rows written before the cache left out the keys holding none spell them as
// null, and read back the same.
TEST_F(ProductsDaoTest, ARowWithItsNonesAsNullReadsBackTheSame) {
  Product p = product("p1", std::nullopt, "Lag'mon");
  p.variants = core::List<core::ProductVariant>{variant("v1", 21000)};
  dao().replaceAll({p}).get();
  // The plain JSON form writes absent values as null, unlike the cache text that replaceAll() has
  // just stored.
  const std::string withNulls = core::dumpJson(p.toJson());
  // Guards the premise: without a null in the text, the rest would pass and prove nothing.
  ASSERT_NE(withNulls.find("\"nameEn\":null"), std::string::npos);
  db().customStatement("UPDATE products SET raw_json = ? WHERE id = 'p1';", {withNulls}).get();

  // Confirms that the row really holds the longer text before the two read paths are compared.
  EXPECT_EQ(rowOf("p1").rawJson, withNulls);
  EXPECT_EQ(dao().findById("p1").get(), p);
  EXPECT_EQ(watchOnce(), Products{p});
}

TEST_F(ProductsDaoTest, TheStockColumnsDecideAvailabilityOverTheJson) {
  struct Case {
    std::string name;
    bool jsonAvailable;
    bool trackStock;
    std::optional<double> stock;
    bool expected;
  };
  // A product is available if its JSON says so and it is either untracked or has stock above zero.
  // Half a unit is therefore enough, no stock value counts as none left, and an untracked product
  // may even be at -3.
  const std::vector<Case> cases = {
      {"tracked without stock", true, true, std::nullopt, false},
      {"tracked at zero", true, true, 0.0, false},
      {"tracked below zero", true, true, -1.0, false},
      {"tracked with half a unit left", true, true, 0.5, true},
      {"untracked below zero", true, false, -3.0, true},
      {"unavailable in the JSON, stock left", false, true, 10.0, false},
      {"unavailable in the JSON, untracked", false, false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Product p = product("p1");
    p.isAvailable = c.jsonAvailable;
    // The JSON says the opposite of the columns, which must win.
    p.trackStock = !c.trackStock;
    p.stock = 7.0;
    dao().replaceAll({p}).get();
    // Sets the columns alone, after the write, which leaves the JSON at odds with them.
    db().customStatement("UPDATE products SET track_stock = ?, stock = ? WHERE id = 'p1';",
                         {c.trackStock, c.stock})
        .get();

    // Both ways of reading must apply the same overlay, so each case is checked through the
    // look-up and through the watch.
    for (const Product& read : {*dao().findById("p1").get(), watchOnce().at(0)}) {
      EXPECT_EQ(read.isAvailable, c.expected);
      EXPECT_EQ(read.trackStock, c.trackStock);
      EXPECT_EQ(read.stock, c.stock);
    }
  }
}

// Products are ordered by sort order, then name, then id. A missing sort order takes part as
// 1073741823 and does not form a group of its own at the end.
TEST_F(ProductsDaoTest, TheWatchListsProductsInMenuOrder) {
  struct Case {
    std::string name;
    std::vector<Product> products;
    std::string expected;
  };
  // In the tie case the names A, M and Z decide between the two products without a sort order and
  // the one at 1073741823. One more, 1073741824, goes behind them even though its name comes
  // first. In the byte case 'Z' is 0x5A, 'a' is 0x61 and the Cyrillic letter starts with 0xD0.
  const std::vector<Case> cases = {
      {"none after every sort order",
       {product("two", 2), product("none"), product("one", 1)},
       "one,two,none"},
      {"equal sort orders by name, then id",
       {product("c", 5, "Beta"), product("b2", 5, "Alpha"), product("b1", 5, "Alpha")},
       "b1,b2,c"},
      {"names compare byte by byte",
       {product("cyr", 1, "Олма"), product("lower", 1, "apple"), product("upper", 1, "Zebra")},
       "upper,lower,cyr"},
      {"2^30 - 1 ties with none",
       {product("nz", std::nullopt, "Z"), product("max", 1073741823, "M"),
        product("na", std::nullopt, "A")},
       "na,max,nz"},
      {"above 2^30 - 1 after none",
       {product("big", 1073741824, "A"), product("none", std::nullopt, "Z")},
       "none,big"},
      {"negative first",
       {product("zero", 0), product("none"), product("neg", -5)},
       "neg,zero,none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each replace removes the rows of the case before, so the cases need no clean-up between
    // them.
    dao().replaceAll(c.products).get();
    EXPECT_EQ(idsOf(watchOnce()), c.expected);
  }
}

TEST_F(ProductsDaoTest, ADeletedRowIsFoundByIdButNotWatched) {
  dao().replaceAll({product("p1", 1), product("p2", 2)}).get();
  db().customStatement("UPDATE products SET deleted = 1 WHERE id = 'p2';").get();

  EXPECT_EQ(idsOf(watchOnce()), "p1");
  // The deleted mark lives in the row alone, so the product found by id equals the one that was
  // written.
  EXPECT_EQ(dao().findById("p2").get(), product("p2", 2));
  EXPECT_EQ(dao().findById("nowhere").get(), std::nullopt);
}

TEST_F(ProductsDaoTest, AReplaceLeavesExactlyTheGivenProductsAndTellsWatchersOnce) {
  struct Case {
    std::string name;
    Products products;
    std::string expected;  // id:name in menu order
  };
  const std::vector<Case> cases = {
      {"an empty list empties the table", {}, ""},
      {"of two with one id the later stays",
       {product("p1", 1, "Earlier"), product("p1", 9, "Later")},
       "p1:Later"},
      {"a new menu", {product("n2", 2, "B"), product("n1", 1, "A")}, "n1:A,n2:B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao().replaceAll({product("old1", 1), product("old2", 2)}).get();
    // Marks one old row deleted, so that the replace has a row to remove that no watcher lists.
    db().customStatement("UPDATE products SET deleted = 1 WHERE id = 'old2';").get();
    Emissions<Products> watched;
    auto handle = dao().watchAll(watched.listener());
    settle();

    dao().replaceAll(c.products).get();
    settle();
    // One emission is the list at the start and one is for the replace. Removing old rows and
    // writing new ones must not show as separate steps, and even the empty list counts as a change
    // here because it removed rows.
    ASSERT_EQ(watched.all.size(), 2U);
    std::string listed;
    for (const auto& p : watched.last())
      listed += (listed.empty() ? "" : ",") + p.id + ":" + p.name;
    EXPECT_EQ(listed, c.expected);
    // This query does not filter on the deleted mark, so a leftover old2 would make the table
    // larger than the watched list.
    EXPECT_EQ(db().select(SelectQuery(rows())).get().size(), watched.last().size())
        << "rows marked deleted go too";
  }
}

// The counterpart of replacing a filled table with an empty list: here no row changes, so the
// first emission must remain the only one.
TEST_F(ProductsDaoTest, AnEmptyReplaceOfAnEmptyTableWakesNoWatcher) {
  Emissions<Products> watched;
  auto handle = dao().watchAll(watched.listener());
  settle();
  dao().replaceAll({}).get();
  settle();
  EXPECT_EQ(watched.all.size(), 1U);
  EXPECT_TRUE(watched.last().empty());
}

TEST_F(ProductsDaoTest, AFullMenuIsOneCommitAndAFailureMidwayLeavesEveryOldRow) {
  std::vector<Product> menu;
  // The 5000 products share 50 sort orders, 100 to each, so the menu is full of ties.
  for (int i = 0; i < 5000; ++i) menu.push_back(product("p" + std::to_string(i), i % 50));
  dao().replaceAll({product("old1", 1), product("old2", 2), product("old3", 3)}).get();
  Emissions<Products> watched;
  auto handle = dao().watchAll(watched.listener());
  settle();

  // The failure comes after many inserts have already succeeded, so the three old rows can survive
  // only if the whole replace is undone.
  m_probe.failNth("INSERT", 2000);
  // Passes a copy of the menu, because the same list is written again below.
  EXPECT_EQ(failureOf(dao().replaceAll(Products(menu))),
            "SQLite error 13: database or disk is full");
  settle();
  EXPECT_EQ(db().select(SelectQuery(rows())).get().size(), 3U);
  ASSERT_EQ(watched.all.size(), 2U) << "a rolled-back replace wakes the watchers too";
  EXPECT_EQ(idsOf(watched.last()), "old1,old2,old3");

  // Switches the planted failure off, so the second attempt can run to its end.
  m_probe.failNth("", 0);
  // Commits from the set-up are already in the count, so the difference across the replace is what
  // matters.
  const int commits = m_probe.count("COMMIT;");
  dao().replaceAll(Products(menu)).get();
  settle();
  EXPECT_EQ(m_probe.count("COMMIT;") - commits, 1);
  ASSERT_EQ(watched.all.size(), 3U);
  EXPECT_EQ(watched.last().size(), 5000U);
}

// The whole list is checked before the first statement. The old menu is therefore never deleted
// for a new one that cannot be stored.
TEST_F(ProductsDaoTest, AProductThatCannotBeWrittenIsRefusedBeforeAnySql) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    std::function<void(Product&)> spoil;
    std::string message;
  };
  // Two cases have their bad number in a field of the product, one has it inside a variant. The
  // last puts the byte 0xff in the name, which cannot occur in UTF-8.
  const std::vector<Case> cases = {
      {"price not a number", [&](Product& p) { p.price = nan; }, "not finite"},
      {"stock infinite", [&](Product& p) { p.stock = -inf; }, "not finite"},
      {"variant price not a number",
       [&](Product& p) { p.variants = core::List<core::ProductVariant>{variant("v1", nan)}; },
       "not finite"},
      {"name not UTF-8", [](Product& p) { p.name = "Osh\xff"; }, "UTF-8"},
  };
  dao().replaceAll({product("old1", 1)}).get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Product bad = product("bad", 2);
    c.spoil(bad);
    // Waits for work left over from the write or watch before, so the count taken next stands
    // still unless the replace itself runs a statement.
    drainWorker();
    const int before = m_probe.count();
    EXPECT_NE(failureOf(dao().replaceAll({product("good", 3), bad})).find(c.message),
              std::string::npos);
    // Compared before watchOnce(), whose own query would raise the count.
    EXPECT_EQ(m_probe.count(), before);
    EXPECT_EQ(idsOf(watchOnce()), "old1");
  }
}

TEST_F(ProductsDaoTest, AnUnreadableRowIsLeftOutOfTheWatchButFailsItsOwnLookUp) {
  struct Case {
    std::string name;
    std::function<void()> spoil;  // spoils row p2
  };
  // Each way of spoiling is a function that runs later, after the rows have been written again for
  // its case. The third leaves valid JSON in which the price is a string, and the last stores a
  // text that cannot be turned into a number.
  const std::vector<Case> cases = {
      {"raw_json not JSON",
       [&] {
         db().customStatement("UPDATE products SET raw_json = '{\"id\"' WHERE id = 'p2';").get();
       }},
      {"raw_json an array",
       [&] { db().customStatement("UPDATE products SET raw_json = '[]' WHERE id = 'p2';").get(); }},
      {"a product the reader refuses",
       [&] {
         db().customStatement(
                 "UPDATE products SET raw_json = json_set(raw_json, '$.price', '12') "
                 "WHERE id = 'p2';")
             .get();
       }},
      {"a stock column holding text",
       [&] { db().customStatement("UPDATE products SET stock = 'lots' WHERE id = 'p2';").get(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao().replaceAll({product("p1", 1), product("p2", 2), product("p3", 3)}).get();
    c.spoil();

    core::ScopedLogCapture logs;
    // The bad row is the middle one of three, so the products on both sides of it must still
    // arrive.
    EXPECT_EQ(idsOf(watchOnce()), "p1,p3");
    // One watch reads the table once, hence one warning. The look-up of the same row comes after
    // this count.
    EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "id p2"), 1U);
    EXPECT_NE(failureOf(dao().findById("p2")), "");
    EXPECT_TRUE(dao().findById("p3").get().has_value());
  }
}

// A long menu is decoded in slices at once; the list keeps the menu order and
// loses only its spoiled rows, wherever the slices are cut.
TEST_F(ProductsDaoTest, ALongMenuReadsBackWholeAndInOrderWithoutItsSpoiledRows) {
  constexpr int kCount = 3001;
  std::vector<Product> menu;
  // The sort order is the index, so the menu runs by number. Ordering by id text would put p10
  // ahead of p2.
  for (int i = 0; i < kCount; ++i) menu.push_back(product("p" + std::to_string(i), i));
  dao().replaceAll(menu).get();
  // Picks the first and last rows, one in the middle, and 255 and 256, which lie on either side of
  // a multiple of 256.
  const std::vector<int> spoiled = {0, 255, 256, 1500, kCount - 1};
  for (int i : spoiled) {
    db().customStatement("UPDATE products SET raw_json = '[]' WHERE id = ?;",
                         {"p" + std::to_string(i)})
        .get();
  }
  // Builds the list without the spoiled rows: 3001 products less 5 leaves 2996 ids, still in index
  // order.
  std::string expected;
  for (int i = 0; i < kCount; ++i) {
    if (std::find(spoiled.begin(), spoiled.end(), i) != spoiled.end()) continue;
    expected += (expected.empty() ? "p" : ",p") + std::to_string(i);
  }

  core::ScopedLogCapture logs;
  EXPECT_EQ(idsOf(watchOnce()), expected);
  for (int i : spoiled) {
    EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "id p" + std::to_string(i)), 1U);
  }
  // Five warnings in all, one for each spoiled row, so no readable row was reported and none was
  // reported twice.
  EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "left an unreadable row"),
            spoiled.size());
}

TEST(ForEachSlice, VisitsEveryIndexOnceAndPassesOnAFailureAfterAllSlicesEnd) {
  // Tries no elements at all, one element, the counts around 256, two times 256, and a long range
  // that is not a multiple of it.
  for (size_t count : {0UL, 1UL, 255UL, 256UL, 257UL, 512UL, 4099UL}) {
    SCOPED_TRACE(count);
    // The counters are atomic because slices may run at the same time. A count of 1 everywhere
    // rules out both gaps and overlaps between slices.
    std::vector<std::atomic<int>> visits(count);
    forEachSlice(count, [&](size_t begin, size_t end) {
      for (size_t i = begin; i < end; ++i) ++visits[i];
    });
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(visits[i].load(), 1) << i;
  }
  std::vector<std::atomic<int>> visits(4099);
  // The slice that starts at 0 marks its own indexes and then throws, so the failure comes from
  // one slice while the others have work of their own.
  EXPECT_THROW(forEachSlice(visits.size(),
                            [&](size_t begin, size_t end) {
                              for (size_t i = begin; i < end; ++i) ++visits[i];
                              if (begin == 0) throw std::runtime_error("bad slice");
                            }),
               std::runtime_error);
  // The counters are read right after the exception arrives. Each one can be 1 only if the other
  // slices ran to their end first, which also matters because they use the caller's local vector.
  for (const auto& visit : visits) EXPECT_EQ(visit.load(), 1);
}

}  // namespace
}  // namespace local_db::testing
