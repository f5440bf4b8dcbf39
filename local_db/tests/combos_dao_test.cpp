// The combos cache: the row a combo gets (device id and time of this till),
// the JSON that alone reads back, the menu order and the wholesale replace.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/utils/logger.h"
#include "local_db/dao/combos_dao.h"
#include "local_db/tests/cache_dao_fixture.h"
#include "test_support/fake_clock.h"

namespace local_db::testing {
namespace {

using core::Combo;
using core::DateTime;
using Combos = CombosDao::Combos;

Combo combo(const std::string& id, int64_t displayOrder = 0, const std::string& name = "Set") {
  Combo c;
  c.id = id;
  c.name = name;
  c.categoryId = "combos";
  c.comboPrice = 55000;
  c.displayOrder = displayOrder;
  return c;
}

std::string idsOf(const Combos& combos) {
  std::string out;
  for (const auto& c : combos) out += (out.empty() ? "" : ",") + c.id;
  return out;
}

class CombosDaoTest : public CacheDaoTest {
 protected:
  CombosDao dao() { return CombosDao(db(), m_clock); }
  const CombosTable& rows() { return db().combos(); }

  Combos watchOnce() {
    Emissions<Combos> watched;
    auto handle = dao().watchActive(watched.listener());
    settle();
    return watched.last();
  }

  test_support::FakeClock m_clock{DateTime::local(2025, 3, 7, 11, 20, 30, 500)};
};

TEST_F(CombosDaoTest, ARowCarriesTheTillsDeviceIdAndTimeAndTheWholeComboInItsJson) {
  core::ComboSlotOption option;
  option.id = "o1";
  option.productId = "p1";
  option.productName = "Cola";
  option.variantName = "0.5 l";
  option.isDefault = true;
  core::ComboSlot slot;
  slot.id = "s1";
  slot.name = "Ichimlik";
  slot.sharePercent = 20;
  slot.options = {option};
  Combo c = combo("k1", 3, "Tushlik");
  c.description = "Osh, salat va ichimlik";
  c.imageUrl = "https://img.example/k1.png";
  c.maxPerOrder = 2;
  c.slots = {slot};
  dao().replaceAll({c}).get();

  const auto stored = db().select(SelectQuery(rows())).get();
  ASSERT_EQ(stored.size(), 1U);
  EXPECT_EQ(stored[0].deviceId, "cashier");
  EXPECT_EQ(stored[0].updatedAt.secondsSinceEpoch(), m_clock.now().secondsSinceEpoch());
  EXPECT_EQ(stored[0].name, "Tushlik");
  EXPECT_EQ(stored[0].categoryId, "combos");
  EXPECT_EQ(stored[0].price, 55000.0);
  EXPECT_EQ(stored[0].sortOrder, 3);
  EXPECT_EQ(stored[0].syncedAt, std::nullopt);
  EXPECT_EQ(watchOnce(), Combos{c});
}

TEST_F(CombosDaoTest, TheWatchListsCombosByDisplayOrderThenNameThenId) {
  // A combo the server sent without a display order reads as 0 and comes first.
  const Combo unordered = Combo::fromJson(
      nlohmann::json{{"id", "none"}, {"name", "Zzz"}, {"categoryId", "c"}, {"comboPrice", 1}});
  dao()
      .replaceAll({combo("b", 2, "Beta"), unordered, combo("a2", 2, "Alpha"),
                   combo("a1", 2, "Alpha"), combo("one", 1)})
      .get();
  EXPECT_EQ(db().single(SelectQuery(rows()).where(rows().id.eq("none"))).get()->sortOrder, 0);
  EXPECT_EQ(idsOf(watchOnce()), "none,one,a1,a2,b");

  db().customStatement("UPDATE combos SET deleted = 1 WHERE id = 'one';").get();
  EXPECT_EQ(idsOf(watchOnce()), "none,a1,a2,b");
}

TEST_F(CombosDaoTest, AReplaceLeavesExactlyTheGivenCombos) {
  Emissions<Combos> watched;
  auto handle = dao().watchActive(watched.listener());
  dao().replaceAll({combo("old1"), combo("old2")}).get();
  db().customStatement("UPDATE combos SET deleted = 1 WHERE id = 'old2';").get();

  dao().replaceAll({combo("k1", 1, "Earlier"), combo("k1", 1, "Later")}).get();
  settle();
  EXPECT_EQ(idsOf(watched.last()), "k1");
  EXPECT_EQ(watched.last().front().name, "Later");
  EXPECT_EQ(db().select(SelectQuery(rows())).get().size(), 1U);

  dao().replaceAll({}).get();
  settle();
  EXPECT_TRUE(watched.last().empty());
  EXPECT_TRUE(db().select(SelectQuery(rows())).get().empty());
}

TEST_F(CombosDaoTest, AnUnreadableRowIsLeftOutAndLogged) {
  dao().replaceAll({combo("k1", 1), combo("k2", 2), combo("k3", 3)}).get();
  db().customStatement(
          "UPDATE combos SET raw_json = json_remove(raw_json, '$.comboPrice') WHERE id = 'k2';")
      .get();

  core::ScopedLogCapture logs;
  EXPECT_EQ(idsOf(watchOnce()), "k1,k3");
  EXPECT_EQ(logs.count(core::LogLevel::warning, "local_db", "id k2"), 1U);
}

// Moves on a second each time it is read.
class TickingClock : public core::Clock {
 public:
  [[nodiscard]] DateTime now() const override {
    m_now = m_now.add(std::chrono::seconds(1));
    return m_now;
  }

 private:
  mutable DateTime m_now = DateTime::local(2025, 3, 7, 11, 20, 30);
};

TEST_F(CombosDaoTest, OneReplaceStampsEveryRowWithTheSameTime) {
  TickingClock clock;
  CombosDao(db(), clock).replaceAll({combo("k1"), combo("k2"), combo("k3")}).get();
  const auto stamps =
      db().customSelect("SELECT count(DISTINCT updated_at) AS n FROM combos;").get();
  EXPECT_EQ(stamps.at(0).read<int64_t>("n"), 1);
}

}  // namespace
}  // namespace local_db::testing
