// The categories cache: the row written from a category, the JSON that alone
// reads back, the menu order, the wholesale replace and unreadable rows.

#include <gtest/gtest.h>

#include "core/utils/logger.h"
#include "local_db/dao/categories_dao.h"
#include "local_db/tests/cache_dao_fixture.h"

namespace local_db::testing {
namespace {

using core::Category;
using core::DateTime;
using Categories = CategoriesDao::Categories;

Category category(const std::string& id, std::optional<int64_t> sortOrder = std::nullopt,
                  const std::string& name = "Taomlar") {
  Category c;
  c.id = id;
  c.deviceId = "dev1";
  c.name = name;
  c.sortOrder = sortOrder;
  c.createdAt = DateTime::utc(2025, 3, 5, 9, 0, 0, 120);
  c.updatedAt = DateTime::utc(2025, 3, 6, 8, 15, 0);
  return c;
}

std::string idsOf(const Categories& categories) {
  std::string out;
  for (const auto& c : categories) out += (out.empty() ? "" : ",") + c.id;
  return out;
}

class CategoriesDaoTest : public CacheDaoTest {
 protected:
  CategoriesDao dao() { return CategoriesDao(db()); }
  const CategoriesTable& rows() { return db().categories(); }

  Categories watchOnce() {
    Emissions<Categories> watched;
    auto handle = dao().watchAll(watched.listener());
    settle();
    return watched.last();
  }
};

TEST_F(CategoriesDaoTest, AnInactiveCategoryIsStoredAsSuchAndStillListedWhole) {
  Category c = category("c1", 4, "Ichimliklar");
  c.isActive = false;
  c.nameEn = "Drinks";
  c.nameRu = "Напитки";
  c.icon = "local_bar";
  c.image = "https://img.example/drinks.png";
  c.syncedAt = DateTime::utc(2025, 3, 6, 8, 16, 0, 900);
  dao().replaceAll({c}).get();

  const auto stored = db().select(SelectQuery(rows())).get();
  ASSERT_EQ(stored.size(), 1U);
  EXPECT_FALSE(stored[0].isActive);
  EXPECT_EQ(stored[0].name, "Ichimliklar");
  EXPECT_EQ(stored[0].sortOrder, 4);
  EXPECT_EQ(stored[0].deviceId, "dev1");
  EXPECT_EQ(stored[0].syncedAt->secondsSinceEpoch(), c.syncedAt->secondsSinceEpoch());
  // Names in other languages, icon, image and times to the microsecond come from the JSON.
  EXPECT_EQ(watchOnce(), Categories{c});

  // The columns lay nothing over the JSON.
  db().customStatement("UPDATE categories SET name = 'X', is_active = 1, sort_order = 9;").get();
  EXPECT_EQ(watchOnce(), Categories{c});
}

TEST_F(CategoriesDaoTest, TheWatchListsCategoriesInMenuOrder) {
  struct Case {
    std::string name;
    Categories categories;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"none after every sort order",
       {category("three", 3), category("none"), category("one", 1)},
       "one,three,none"},
      {"equal sort orders by name, then id",
       {category("c", 2, "Salat"), category("b2", 2, "Non"), category("b1", 2, "Non")},
       "b1,b2,c"},
      {"upper-case names before lower-case ones",
       {category("lower", 1, "choy"), category("upper", 1, "Sho'rva")},
       "upper,lower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dao().replaceAll(c.categories).get();
    EXPECT_EQ(idsOf(watchOnce()), c.expected);
  }
}

TEST_F(CategoriesDaoTest, AReplaceLeavesExactlyTheGivenCategories) {
  Emissions<Categories> watched;
  auto handle = dao().watchAll(watched.listener());
  dao().replaceAll({category("old1", 1), category("old2", 2)}).get();
  db().customStatement("UPDATE categories SET deleted = 1 WHERE id = 'old2';").get();

  dao()
      .replaceAll({category("c1", 1, "Earlier"), category("c2", 2), category("c1", 3, "Later")})
      .get();
  settle();
  EXPECT_EQ(idsOf(watched.last()), "c2,c1");
  EXPECT_EQ(watched.last().back().name, "Later");
  EXPECT_EQ(db().select(SelectQuery(rows())).get().size(), 2U);

  dao().replaceAll({}).get();
  settle();
  EXPECT_TRUE(watched.last().empty());
  EXPECT_TRUE(db().select(SelectQuery(rows())).get().empty());
}

TEST_F(CategoriesDaoTest, AnUnreadableRowIsLeftOutAndLogged) {
  dao().replaceAll({category("c1", 1), category("c2", 2), category("c3", 3)}).get();
  db().customStatement("UPDATE categories SET raw_json = '\"c2\"' WHERE id = 'c2';").get();

  core::ScopedLogCapture logs;
  EXPECT_EQ(idsOf(watchOnce()), "c1,c3");
  EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "id c2"), 1U);
}

}  // namespace
}  // namespace local_db::testing
