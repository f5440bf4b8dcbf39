// The settings holder fits the record to the window: the scale, the phone
// sizes, the user's own scale and the form factor's borders.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/pos_settings_scope_till.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

using settings_test::stored;
using Till = SettingsScopeTill;

// Height as well as width selects the divisor: 1366x768 gives 1366 / 1300, about 1.051, while
// 1366x900 gives 1366 / 1920, about 0.711. The limits belong to their rows too, as 2560x1440 goes
// up to about 1.333. On a phone 390 / 480 gives 0.8125, but 320 / 480 would be about 0.667 and is
// raised to 0.78.
TEST(PosSettingsScope, FitsTheScaleToTheWindow) {
  struct Case {
    int width;
    int height;
    double scale;
  };
  const Case cases[] = {
      {1920, 1080, 1.0},
      {1366, 768, 1366.0 / 1300},
      {1280, 800, 1.05},  // 1.6, at most 1.05
      {1024, 768, 0.84},  // 0.839, at least 0.84
      {1100, 700, 1100.0 / 1220},
      {1279, 800, 1279.0 / 1220},  // the first row ends below 1280
      {800, 1280, 1.0},            // tablet portrait
      {900, 600, 1.05},            // not short: the second row
      {1366, 900, 1366.0 / 1920},
      {1500, 1600, 1500.0 / 1920},  // higher than wide
      {2560, 1440, 2560.0 / 1920},
      {390, 844, 390.0 / 480},  // a phone
      {1280, 550, 0.95},        // short, however wide
      {320, 568, 0.78},
  };
  // One till goes through all sizes, so each case also shows that a new fit replaces the previous
  // one and does not multiply it.
  Till till;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    till.show(c.width, c.height);
    EXPECT_DOUBLE_EQ(till.published().globalScale, c.scale);
    // Both helpers must follow the published scale: at 0.84 a size of 10 becomes 8.4.
    EXPECT_DOUBLE_EQ(s(till.probe, 10), 10 * c.scale);
    EXPECT_DOUBLE_EQ(scaledSize(till.probe, 10), 10 * c.scale);
  }
}

// Three kinds of field are told apart: the column count is replaced even when the user set it, the
// title and price sizes are replaced only while they equal their defaults, and the cart title is
// left alone.
TEST(PosSettingsScope, ShortWindowsTakeThePhoneSizesWhereTheUserKeptTheDefaults) {
  Till till(stored([](PosSettings& c) {
    c.productPriceSize = 20.5;  // changed by the user: stays
    c.productCrossAxisCount = 6;
    c.cartItemTitleSize = 17;
  }));
  till.show(390, 844);
  // Refers to the record fitted to this window; after the next show() the published record is read
  // again.
  const PosSettings& phone = till.published();
  EXPECT_EQ(phone.productCrossAxisCount, 2) << "fixed";
  EXPECT_EQ(phone.productTitleSize, 13.0) << "still its default";
  EXPECT_EQ(phone.productPriceSize, 20.5);
  EXPECT_EQ(phone.tableColumns, std::optional<int64_t>(2));
  EXPECT_EQ(phone.tableGap, std::optional<double>(10.0));
  EXPECT_EQ(phone.cartWidth, 0.0);
  EXPECT_EQ(phone.cartItemTitleSize, 17.0) << "not a phone key";
  EXPECT_EQ(phone.dialogWidth, 440.0);

  // The stored 6 columns come back on the large window, so fitting to the phone changed only the
  // published record.
  till.show(1920, 1080);
  EXPECT_EQ(till.published().productCrossAxisCount, 6);
  EXPECT_EQ(till.published().productTitleSize, 20.0);
  EXPECT_EQ(till.published().tableColumns, std::nullopt);
}

// A usable stored scale replaces the fitted one and turns the phone sizes off as well, which is
// why 390x844 keeps 4 product columns here instead of 2. With 1.25 and a user scale of 0.5 the
// result is 1.25 * 0.9 = 1.125. A zero or negative scale publishes 1.0, not the 1.051 that fitting
// would give at 1366x768.
TEST(PosSettingsScope, TheUserScaleMultipliesAndAStoredScaleTurnsFittingOff) {
  struct Case {
    const char* name;
    PosSettings record;
    int width;
    int height;
    double scale;
    int64_t productColumns;
  };
  const Case cases[] = {
      {"user scale 1.1", stored([](PosSettings& c) { c.userScale = 1.1; }), 1920, 1080, 1.1, 4},
      {"a stored 1.25, on a phone", stored([](PosSettings& c) { c.globalScale = 1.25; }), 390, 844,
       1.25, 4},
      {"a stored 1.25 and 0.5 used as 0.9", stored([](PosSettings& c) {
         c.globalScale = 1.25;
         c.userScale = 0.5;
       }),
       1366, 768, 1.25 * 0.9, 4},
      {"a negative scale is never published", stored([](PosSettings& c) { c.globalScale = -2; }),
       1366, 768, 1.0, 4},
      {"nor a zero one", stored([](PosSettings& c) { c.globalScale = 0; }), 1366, 768, 1.0, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own till because the record is written to the file before the holder
    // starts.
    Till till(c.record);
    till.show(c.width, c.height);
    EXPECT_DOUBLE_EQ(till.published().globalScale, c.scale);
    EXPECT_EQ(till.published().productCrossAxisCount, c.productColumns);
    EXPECT_EQ(till.scope->state().stored()->globalScale, c.record.globalScale) << "stored as is";
  }
  Till till(stored([](PosSettings& c) { c.userScale = 1.1; }));
  till.show(1920, 1080);
  EXPECT_DOUBLE_EQ(s(till.probe, 10), 11.0);

  // A change-copy keeps a user scale of 3.0; the published scale uses 1.2.
  updateSettings(till.probe, [](const PosSettings& current) {
    return current.copyWith([](PosSettings& c) { c.userScale = 3.0; });
  });
  // The window fits at 1.0, so the user scale's upper limit of 1.2 is the whole result. Only the
  // published value is limited, and it is waited for because it may follow the update later.
  EXPECT_TRUE(test_support::waitUntil([&] { return till.published().globalScale == 1.2; }));
  EXPECT_EQ(till.scope->state().stored()->userScale, 3.0);
}

// From a width of 1024 the window is a desktop, even at a height of 550. Below that, 1023x600 is a
// tablet and 1023x599 a phone, but 500x900 is a phone despite its height. Landscape panes need a
// phone wider than high, and the monoblock layout a desktop that is wide and not too high: 899
// still passes, 1080 does not.
TEST(PosSettingsScope, FormFactorAndLayoutTestsAtTheirBorders) {
  struct Case {
    int width;
    int height;
    PosFormFactor formFactor;
    bool monoblockLandscape;
    bool landscapePanes;
  };
  const Case cases[] = {
      {1024, 768, PosFormFactor::desktop, true, false},
      {1023, 700, PosFormFactor::tablet, false, false},
      {1023, 600, PosFormFactor::tablet, false, false},
      {1023, 599, PosFormFactor::phone, false, true},
      {500, 900, PosFormFactor::phone, false, false},
      {1366, 768, PosFormFactor::desktop, true, false},
      {1920, 899, PosFormFactor::desktop, true, false},
      {1920, 1080, PosFormFactor::desktop, false, false},
      {900, 600, PosFormFactor::tablet, false, false},
      {960, 540, PosFormFactor::phone, false, true},
      {1280, 550, PosFormFactor::desktop, true, false},
      {1024, 1024, PosFormFactor::desktop, false, false},
  };
  Till till;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    till.show(c.width, c.height);
    EXPECT_EQ(formFactorOf(till.probe), c.formFactor);
    // A tablet uses the mobile layout too; only the desktop does not.
    EXPECT_EQ(usesMobileLayout(till.probe), c.formFactor != PosFormFactor::desktop);
    EXPECT_EQ(isPhone(till.probe), c.formFactor == PosFormFactor::phone);
    EXPECT_EQ(isMonoblockLandscape(till.probe), c.monoblockLandscape);
    EXPECT_EQ(usesLandscapePanes(till.probe), c.landscapePanes);
  }
}

}  // namespace
}  // namespace cashier
