// The settings holder's changes: what an update is handed and writes, a
// change made while the record is read, the rebuilds it tells of, and the
// calls without a holder.
#include <gtest/gtest.h>

#include <QWidget>
#include <optional>
#include <stdexcept>
#include <string>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/pos_settings_scope_till.h"
#include "test_support/json_instances.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using nlohmann::json;
using settings_test::stored;
using Till = SettingsScopeTill;

// The phone-sized window makes the published record differ from the stored one, so the test can
// tell which of them an update receives. Handing over the fitted one would save phone sizes as the
// user's own.
TEST(PosSettingsScope, AnUpdateGetsTheStoredRecordAndWritesOnlyWhatItChanged) {
  Till till;
  till.show(390, 844);
  ASSERT_EQ(till.published().productCrossAxisCount, 2);
  // Stays empty unless the callback runs, and the check right after the call shows that it runs
  // before updateSettings returns.
  std::optional<PosSettings> handed;
  updateSettings(till.probe, [&](const PosSettings& current) {
    handed = current;
    return current.copyWith([](PosSettings& c) { c.cartWidth = 420; });
  });
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->toJsonText(), PosSettings().toJsonText()) << "unscaled, unfitted";
  EXPECT_EQ(till.scope->state().stored()->cartWidth, 420.0);
  // Comparing the whole text also catches a field that was written without being changed.
  EXPECT_EQ(till.storedText(), stored([](PosSettings& c) { c.cartWidth = 420; }).toJsonText());
  EXPECT_TRUE(test_support::waitUntil([&] { return till.published().cartWidth == 0.0; }))
      << "the phone still publishes its own cart width";

  // Nothing is validated: what the change returns is stored as it is.
  updateSettings(till.probe, [](const PosSettings& current) {
    return current.copyWith([](PosSettings& c) { c.productCrossAxisCount = -1; });
  });
  EXPECT_EQ(json::parse(till.storedText()).at("productCrossAxisCount"), -1);
}

// The 60 comes from the file and the 420 from the update. If either is lost, the late read has
// overwritten the change or the change was made on the defaults.
TEST(PosSettingsScope, AChangeMadeWhileTheStoredRecordIsReadIsMadeOnThatRecord) {
  Till till(stored([](PosSettings& c) { c.searchHeight = 60; }), false);
  // Makes sure the read is still pending; otherwise the update would be an ordinary one and the
  // test would prove nothing.
  ASSERT_NE(till.scope->state().stored()->searchHeight, 60.0) << "read already";
  updateSettings(till.probe, [](const PosSettings& current) {
    return current.copyWith([](PosSettings& c) { c.cartWidth = 420; });
  });
  ASSERT_TRUE(test_support::waitUntil([&] {
    const auto& record = *till.scope->state().stored();
    return record.searchHeight == 60.0 && record.cartWidth == 420.0;
  })) << till.scope->state().stored()->toJsonText();
  const json saved = json::parse(till.storedText());
  EXPECT_EQ(saved.at("searchHeight"), 60);
  EXPECT_EQ(saved.at("cartWidth"), 420);
}

TEST(PosSettingsScope, EveryRebuildTellsTheReadersAndNoneTouchesThePreferences) {
  Till till;
  till.show(1366, 768);
  (void)till.published();  // the probe reads, so it is told from now on
  const int toldBefore = till.probe->told;
  const auto publishedBefore = till.scope->state().published();
  const uint64_t accessesBefore = till.preferences->accessCount();
  // The width alternates between 1300 and 1500, so each of the 100 calls is a real resize. The
  // check below asks for at least 100 notices, as more than one per resize is allowed.
  for (int i = 0; i < 100; ++i) till.show(1300 + (i % 2) * 200, 768);
  EXPECT_EQ(till.preferences->accessCount(), accessesBefore);
  EXPECT_GE(till.probe->told - toldBefore, 100);
  EXPECT_NE(till.scope->state().published(), publishedBefore);

  // A change that changes nothing still publishes a new record.
  const auto before = till.scope->state().published();
  // Both earlier values are taken before the update, so a notice that arrives at once is still
  // counted.
  const int told = till.probe->told;
  updateSettings(till.probe, [](const PosSettings& current) { return current; });
  EXPECT_TRUE(test_support::waitUntil([&] { return till.probe->told > told; }));
  EXPECT_NE(till.scope->state().published(), before);
}

// Reading works without a holder: the record is the default one and the scale is 1, so 16 stays
// 16. Asking for the holder or updating through it throws, since there is nothing to change.
TEST(PosSettingsScope, WithoutAHolder) {
  QWidget lone;
  EXPECT_EQ(ps(&lone).toJsonText(), PosSettings().toJsonText());
  EXPECT_EQ(s(&lone, 16), 16.0);
  EXPECT_THROW((void)PosSettingsScope::of(&lone), std::logic_error);
  EXPECT_THROW(updateSettings(&lone, [](const PosSettings& c) { return c; }), std::logic_error);
}

}  // namespace
}  // namespace cashier
