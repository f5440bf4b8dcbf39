/*
 * Pins down how the till's settings record is read, written, copied and converted, and how the
 * layout guards treat values that cannot be used. One table of keys, in order and with default
 * texts, is shared: the default test compares it directly, the round trip uses it to prove that
 * its record differs everywhere, and the colour test picks its flagged rows. Values are mostly
 * compared as dumped JSON text, so a wrong number type shows as well as a wrong number. The tests
 * after the copies check pure functions at their boundary values.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QSizeF>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "cashier/features/settings/domain/pos_layout_guards.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "core/records/record_error.h"
#include "core/utils/json_text.h"
#include "test_support/json_instances.h"

namespace cashier {
namespace {

using nlohmann::json;

// The JSON form holds colours as plain decimal numbers. The parameter is unsigned so that an
// opaque colour does not turn negative: 0xFF16A34A becomes 4279673674.
std::string argb(uint32_t value) {
  return std::to_string(value);
}

// The written text also fixes the number's type: "64.0" is a floating value, "8" an integer. The
// colour flag marks the rows that ColoursConvertBothWays sends through QColor; a colour row
// without it would go unchecked there.
struct KeyRow {
  const char* key;
  std::string written;  // the default as the JSON form writes it
  bool colour = false;
};

// The settings' keys in the order of their JSON form, with their defaults.
const std::vector<KeyRow>& keyTable() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid and
  // tests can loop over it repeatedly.
  static const std::vector<KeyRow> rows{
      // App bar (till header)
      {"appBarHeight", "64.0"},
      {"appBarLogoSize", "44.0"},
      {"appBarTitleSize", "22.0"},
      {"appBarSubtitleSize", "14.0"},
      {"appBarActionTextSize", "12.0"},
      {"appBarActionIconSize", "16.0"},
      {"appBarActionHeight", "32.0"},
      {"appBarActionPaddingH", "10.0"},
      {"appBarIconSize", "18.0"},
      {"appBarPaddingH", "24.0"},
      {"appBarPaddingV", "14.0"},
      {"appBarPinnedActions",
       R"(["note","cancel_order","move_table","details","change_waiter","attach_customer","print"])"},
      // Order entry and queue board flags
      {"askGuestCount", "false"},
      {"queueBoardLightTheme", "false"},
      // Queue board
      {"queueTicketSize", "32.0"},
      {"queueWaitSize", "13.0"},
      {"queueMetaSize", "12.0"},
      {"queueCardPadding", "12.0"},
      {"queueCardRadius", "14.0"},
      {"queueCardGap", "10.0"},
      {"queueActionHeight", "42.0"},
      {"queueActionFontSize", "14.0"},
      {"queueColumnHeaderSize", "15.0"},
      {"queueColumnGap", "12.0"},
      {"queueTabHeight", "64.0"},
      {"queueTabFontSize", "17.0"},
      {"queueWideBreakpoint", "840.0"},
      {"queueWarnMinutes", "8"},
      {"queueLateMinutes", "15"},
      {"queueBoardMinSize", "2.4"},
      {"queueBoardMaxSize", "24.0"},
      {"queueAudioEnabled", "true"},
      // Alerts and table cards
      {"aggregatorArrivalAlert", "true"},
      {"readyAlertVibrate", "true"},
      {"tableShowGuests", "true"},
      // Category bar
      {"categoryPosition", "0"},
      {"categoryFontSize", "20.0"},
      {"categoryPaddingH", "24.0"},
      {"categoryPaddingV", "12.0"},
      {"categoryBorderRadius", "8.0"},
      {"categorySidebarWidth", "100.0"},
      // Product grid
      {"productCrossAxisCount", "4"},
      {"productGap", "20.0"},
      {"productAspectRatio", "1.0"},
      {"productCompactAspectRatio", "2.6"},
      {"productTitleSize", "20.0"},
      {"productPriceSize", "20.0"},
      {"productDescSize", "12.0"},
      {"productCardPadding", "8.0"},
      {"productCardRadius", "8.0"},
      {"productShowImages", "false"},
      {"productImageHeight", "0.6"},
      // Cart
      {"cartWidth", "400.0"},
      {"cartItemTitleSize", "14.0"},
      {"cartItemPriceSize", "14.0"},
      {"cartItemSubtitleSize", "12.0"},
      {"cartItemPadding", "8.0"},
      {"cartItemImageSize", "48.0"},
      {"cartTotalLabelSize", "14.0"},
      {"cartTotalValueSize", "18.0"},
      {"cartHeaderSize", "18.0"},
      // Buttons
      {"buttonHeight", "56.0"},
      {"buttonFontSize", "16.0"},
      {"buttonRadius", "12.0"},
      {"buttonSmallHeight", "32.0"},
      {"buttonSmallFontSize", "13.0"},
      // Dialogs
      {"dialogWidth", "440.0"},
      {"dialogPadding", "20.0"},
      {"dialogTitleSize", "20.0"},
      {"dialogBodySize", "14.0"},
      {"dialogRadius", "16.0"},
      // Numeric keypad
      {"numpadButtonHeight", "56.0"},
      {"numpadFontSize", "24.0"},
      {"numpadGap", "10.0"},
      {"numpadRadius", "12.0"},
      // Floor plan tables
      {"tableColumns", "null"},
      {"tableAspectRatio", "1.5"},
      {"tableCardRadius", "10.0"},
      {"tableNumberSize", "30.0"},
      {"tableBadgeSize", "13.0"},
      {"tableCapacitySize", "14.0"},
      {"tableStatusSize", "12.0"},
      {"tableElapsedSize", "11.0"},
      {"tableCardPadding", "14.0"},
      {"tableGap", "null"},
      {"tableFilterPosition", "null"},
      {"tableFilterFontSize", "14.0"},
      {"tableFilterPaddingH", "16.0"},
      {"tableFilterPaddingV", "10.0"},
      {"tableFilterRadius", "8.0"},
      {"tableFreeBg", argb(0xFF16A34A), true},
      {"tableOccupiedBg", argb(0xFFDC2626), true},
      {"tableReservedBg", argb(0xFF2563EB), true},
      {"tableTextColor", argb(0xFFFFFFFF), true},
      // Search field
      {"searchHeight", "52.0"},
      {"searchFontSize", "16.0"},
      {"searchRadius", "10.0"},
      // Colours
      {"categoryActiveBg", argb(0xFF38A169), true},
      {"categoryActiveText", argb(0xFFFFFFFF), true},
      {"categoryInactiveBg", argb(0xFFFFFFFF), true},
      {"categoryInactiveText", argb(0xFF374151), true},
      {"categorySidebarActiveBg", argb(0x1438A169), true},
      {"categorySidebarActiveBar", argb(0xFF38A169), true},
      {"productCardBg", argb(0xFFFFFFFF), true},
      {"productTitleColor", argb(0xFF111827), true},
      {"productPriceColor", argb(0xFF38A169), true},
      {"productDescColor", argb(0x99718096), true},
      {"productBadgeBg", argb(0xFF38A169), true},
      {"productHoverBg", argb(0x26059669), true},
      {"productUnavailableOverlay", argb(0x80000000), true},
      {"cartItemBg", argb(0x00000000), true},
      {"cartItemTitleColor", argb(0xFF111827), true},
      {"cartItemPriceColor", argb(0xFF111827), true},
      {"cartItemSubtitleColor", argb(0x996B7280), true},
      {"cartItemModifierColor", argb(0xCC16A34A), true},
      {"cartItemNoteColor", argb(0xCCD97706), true},
      {"cartItemDividerColor", argb(0x4DE5E7EB), true},
      {"cartControlBg", argb(0x4DF3F4F6), true},
      // Behaviour, language and scale
      {"waiterCanAcceptPayment", "false"},
      {"virtualKeyboardEnabled", "true"},
      {"noteRecommendations", "[]"},
      {"receiptLanguage", "\"interface\""},
      {"globalScale", "1.0"},
      {"userScale", "1.0"},
  };
  return rows;
}

// Takes ordered_json because that type iterates in insertion order. The plain json type sorts its
// keys, and a comparison of order made through it would mean nothing.
std::vector<std::string> keysOf(const nlohmann::ordered_json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

std::string writtenKey(const PosSettings& settings, const std::string& key) {
  // at() throws for a key the record does not write, so a mistyped key in a case fails the test
  // instead of comparing against null.
  return core::dumpJson(settings.toJson().at(key));
}

TEST(PosSettingsRecord, TheDefaultRecordWritesTheKeyTable) {
  // Defaults can come from two places, the constructed record and a read that finds no keys. Both
  // have to give the same table, otherwise an empty stored object would change the settings.
  for (const auto& [name, record] :
       {std::pair{"constructed", PosSettings()},
        std::pair{"read from {}", PosSettings::fromJson(json::object())}}) {
    SCOPED_TRACE(name);
    const auto written = record.toJson();
    std::vector<std::string> expectedKeys;
    for (const auto& row : keyTable()) expectedKeys.push_back(row.key);
    // Fixes the length of the table itself. A new setting needs a row in the table, this number,
    // and the same number in ReadingRules. It is an ASSERT because the comparisons below are of
    // little use with a wrong table.
    ASSERT_EQ(expectedKeys.size(), 124u);
    // Comparing the vectors checks names, count and order together.
    EXPECT_EQ(keysOf(written), expectedKeys);
    for (const auto& row : keyTable()) {
      // Compared as text, since as JSON numbers 64 and 64.0 would be equal.
      EXPECT_EQ(core::dumpJson(written.at(row.key)), row.written) << row.key;
    }
  }
}

// Every key set away from its default, by the kind of value it holds.
PosSettings everyKeyChanged() {
  // Starts from the defaults and walks the field list: applyFields passes the descriptors as a
  // parameter pack, and the fold over the comma operator runs the inner lambda once per field,
  // choosing the change by the member's type.
  PosSettings r;
  core::record::applyFields(
      [&](const auto&... f) {
        (
            [&] {
              // A reference into the record, so the assignments below change r itself and not a
              // copy.
              auto& v = r.*(f.member);
              using M = std::remove_cvref_t<decltype(v)>;
              // The choice has to be made at compile time: the branches not taken would not
              // compile for the other member types, such as adding 0.25 to a list of strings.
              if constexpr (std::is_same_v<M, double>) {
                // Puts a fraction on the whole-number sizes, 64.0 becoming 64.25, so a round trip
                // that dropped fractions would show.
                v += 0.25;
              } else if constexpr (std::is_same_v<M, int64_t>) {
                // Colours are integers too. White, 4294967295, becomes 4294967298, which no longer
                // fits 32 bits, so narrowing on the way would be noticed.
                v += 3;
              } else if constexpr (std::is_same_v<M, bool>) {
                v = !v;
              } else if constexpr (std::is_same_v<M, core::List<std::string>>) {
                // The blanks around y check that entries are not trimmed.
                v = {"x", " y "};
              } else if constexpr (std::is_same_v<M, CategoryPosition> ||
                                   std::is_same_v<M, std::optional<CategoryPosition>>) {
                // Differs from both defaults: the category position is written as 0 and the filter
                // position as null, while side is written as 1.
                v = CategoryPosition::side;
              } else if constexpr (std::is_same_v<M, std::optional<int64_t>>) {
                // The optional is empty by default, so it gets a value outright; there is nothing
                // to add to.
                v = 3;
              } else if constexpr (std::is_same_v<M, std::optional<double>>) {
                v = 6.5;
              } else if constexpr (std::is_same_v<M, ReceiptLanguage>) {
                // Chosen because its key, uz_Cyrl, is not spelled like the enumerator, so writing
                // one and reading the other would fall back to interface.
                v = ReceiptLanguage::uzCyrl;
              } else {
                // The condition depends on M, so it is evaluated just for a type that reaches this
                // branch. A field of a new kind then stops the build until a change for it is
                // added above.
                static_assert(sizeof(M) == 0, "a key of a kind this test does not change");
              }
            }(),
            ...);
      },
      PosSettings::fields());
  // The loop left 1.25 here, and reading limits the user scale to 1.2, so the texts would differ
  // after the round trip. 1.1 is inside the range and still not the default.
  r.userScale = 1.1;
  return r;
}

TEST(PosSettingsRecord, ARoundTripKeepsEveryValue) {
  const PosSettings changed = everyKeyChanged();
  const std::string text = changed.toJsonText();
  // The direct text writer has to agree with dumping the JSON tree, because the two are used
  // interchangeably here.
  EXPECT_EQ(text, core::dumpJson(changed.toJson()));
  for (const auto& row : keyTable()) {
    // A key left at its default would pass the round trip even if reading ignored it, so the
    // change is proved first.
    EXPECT_NE(writtenKey(changed, row.key), row.written) << row.key << " was not changed";
  }
  // Reads the text and writes it again; equal texts mean that no key was lost, rounded or limited
  // on the way.
  EXPECT_EQ(PosSettings::fromJson(json::parse(text)).toJsonText(), text);
}

// A case's value. Texts come in as pointers: the JSON library's converting
// constructor was made again for each length of text.
struct Value {
  // The constructors are implicit so that the rows of the case table can hold bare literals.
  Value(const char* text) : json(text) {}
  Value(int number) : json(number) {}
  // 4294967295u does not fit an int, and without this overload the call would be ambiguous between
  // int, double and bool.
  Value(unsigned number) : json(number) {}
  Value(double number) : json(number) {}
  // Without this overload true would be promoted to int and arrive as the number 1, which a flag
  // refuses to read.
  Value(bool flag) : json(flag) {}
  // Leaves the member at its own default, which is JSON null.
  Value(std::nullptr_t) {}
  Value(nlohmann::json value) : json(std::move(value)) {}
  // The member hides the alias of the same name inside this struct, which is why the type is
  // written out in full here and in the constructor above.
  nlohmann::json json;
};

// Reading is lenient in some places and strict in others. A floating setting takes an integer and
// an integer setting cuts a fraction, 5.7 giving 5, but text in place of a number throws. The user
// scale falls back to 1.0 on a wrong type instead. Positions are limited to their range, 7 giving
// 2 for the category and 2 giving 1 for the filter, while counts and sizes keep even zero or
// negative values.
TEST(PosSettingsRecord, ReadingRules) {
  struct Case {
    const char* key;
    Value value;
    std::optional<std::string> written;  // none: the read fails
  };
  // Numbers too large for the integer type must fail rather than wrap: 1.5e19 would fit an
  // unsigned 64-bit integer but is above the signed maximum of about 9.22e18. In the note list a
  // blank entry is dropped and a number becomes text, yet the trailing blank of "no onions "
  // stays.
  const Case cases[] = {
      {"appBarHeight", "64", std::nullopt},
      {"appBarHeight", 70, "70.0"},
      {"appBarHeight", -5, "-5.0"},
      {"productCrossAxisCount", 5.7, "5"},
      {"productCrossAxisCount", 0, "0"},
      {"productCrossAxisCount", 1e300, std::nullopt},
      {"queueWarnMinutes", -1e300, std::nullopt},
      {"tableFreeBg", 1.5e19, std::nullopt},
      {"tableFreeBg", 4294967295u, "4294967295"},
      {"askGuestCount", 1, std::nullopt},
      {"askGuestCount", true, "true"},
      {"receiptLanguage", 5, std::nullopt},
      {"receiptLanguage", "uz_Cyrl", R"("uz_Cyrl")"},
      {"receiptLanguage", "uzCyrl", R"("interface")"},
      {"receiptLanguage", "RU", R"("interface")"},
      {"appBarPinnedActions", json::object(), std::nullopt},
      {"appBarPinnedActions", json::array(), "[]"},
      {"appBarPinnedActions", json::array({3, "print"}), R"(["3","print"])"},
      {"noteRecommendations", json::array({" \t", "no onions ", 7}), R"(["no onions ","7"])"},
      {"noteRecommendations", "no onions", std::nullopt},
      {"userScale", "big", "1.0"},
      {"userScale", true, "1.0"},
      {"userScale", json::array(), "1.0"},
      {"userScale", 0.5, "0.9"},
      {"userScale", 2.0, "1.2"},
      {"userScale", 1.05, "1.05"},
      {"globalScale", 3, "3.0"},
      {"globalScale", -2, "-2.0"},
      {"categoryPosition", -5, "0"},
      {"categoryPosition", 7, "2"},
      {"categoryPosition", 1.9, "1"},
      {"categoryPosition", "side", std::nullopt},
      {"tableFilterPosition", 2, "1"},
      {"tableFilterPosition", 0, "0"},
      {"tableFilterPosition", nullptr, "null"},
      {"tableColumns", -3, "-3"},
      {"tableColumns", nullptr, "null"},
      {"tableGap", 12, "12.0"},
      {"somethingNew", json::object(), "null"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.json.dump());
    // The object holds just the one key, so the defaults stand in for the rest and an exception
    // can come from this value alone.
    json j = json::object();
    j[c.key] = c.value.json;
    if (!c.written) {
      // There is no record to write after a failed read, so the case ends here.
      EXPECT_THROW(PosSettings::fromJson(j), core::RecordReadError);
      continue;
    }
    const auto read = PosSettings::fromJson(j).toJson();
    // An unknown key is accepted but not written back. For somethingNew the count of keys is
    // checked instead; its row carries a text so that the read is not expected to throw.
    if (read.contains(c.key)) {
      EXPECT_EQ(core::dumpJson(read.at(c.key)), *c.written);
    } else {
      EXPECT_EQ(keysOf(read).size(), 124u);
    }
  }
}

// copyWith applies an edit and, as a second argument, takes flags that clear the optional table
// settings. The flags exist because an edit that empties an optional means "keep the old value",
// so null can be reached through a flag alone.
TEST(PosSettingsRecord, ChangeCopies) {
  // One type for every edit: each lambda of its own made the copy's walk over
  // all the keys again.
  using Edit = std::function<void(PosSettings&)>;
  // The base gives all three optionals a value, so that keeping and clearing have different
  // results: "3" against "null" for the columns.
  const PosSettings three = PosSettings().copyWith(Edit([](PosSettings& c) {
    c.tableColumns = 3;
    c.tableGap = 6;
    c.tableFilterPosition = CategoryPosition::side;
  }));
  struct Case {
    const char* name;
    PosSettings copy;
    const char* key;
    const char* written;
  };
  // The copies are made while this array is built, before the loop runs. Three settings do not
  // take an edit: the arrival alert, the keypad radius and the waiter payment stay as the base has
  // them. A copy does not apply the limits of reading either, so a user scale of 3.0 stays 3.0.
  const Case cases[] = {
      {"a reset wins over a value",
       three.copyWith(Edit([](PosSettings& c) { c.tableColumns = 5; }),
                      {.resetTableColumns = true}),
       "tableColumns", "null"},
      {"none keeps the columns",
       three.copyWith(Edit([](PosSettings& c) { c.tableColumns.reset(); })), "tableColumns", "3"},
      {"none keeps the gap", three.copyWith(Edit([](PosSettings& c) { c.tableGap.reset(); })),
       "tableGap", "6.0"},
      {"none keeps the filter",
       three.copyWith(Edit([](PosSettings& c) { c.tableFilterPosition.reset(); })),
       "tableFilterPosition", "1"},
      {"the gap reset", three.copyWith(Edit([](PosSettings&) {}), {.resetTableGap = true}),
       "tableGap", "null"},
      {"the filter reset",
       three.copyWith(Edit([](PosSettings&) {}), {.resetTableFilterPosition = true}),
       "tableFilterPosition", "null"},
      {"a value replaces", three.copyWith(Edit([](PosSettings& c) { c.tableColumns = 5; })),
       "tableColumns", "5"},
      {"arrival alert never copied",
       three.copyWith(Edit([](PosSettings& c) { c.aggregatorArrivalAlert = false; })),
       "aggregatorArrivalAlert", "true"},
      {"keypad radius never copied",
       three.copyWith(Edit([](PosSettings& c) { c.numpadRadius = 3; })), "numpadRadius", "12.0"},
      {"waiter payment never copied",
       three.copyWith(Edit([](PosSettings& c) { c.waiterCanAcceptPayment = true; })),
       "waiterCanAcceptPayment", "false"},
      {"no clamp on the user scale",
       three.copyWith(Edit([](PosSettings& c) { c.userScale = 3.0; })), "userScale", "3.0"},
      {"no clamp on counts",
       three.copyWith(Edit([](PosSettings& c) { c.productCrossAxisCount = 0; })),
       "productCrossAxisCount", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(writtenKey(c.copy, c.key), c.written);
  }
  // Checked after all the copies, two of which set the columns to 5 in their edit, so a write
  // through to the base would show.
  EXPECT_EQ(writtenKey(three, "tableColumns"), "3") << "the original is unchanged";
}

// Keys match exactly, including case and underscore. Unknown text and a missing key both give
// interface, so stored data cannot make this lookup fail.
TEST(PosSettingsRecord, ReceiptLanguages) {
  struct Case {
    std::optional<std::string_view> key;
    ReceiptLanguage language;
  };
  const Case cases[] = {
      {"interface", ReceiptLanguage::interface},
      {"uz", ReceiptLanguage::uz},
      {"uz_Cyrl", ReceiptLanguage::uzCyrl},
      {"uzCyrl", ReceiptLanguage::interface},
      {"ru", ReceiptLanguage::ru},
      {"en", ReceiptLanguage::en},
      {"EN", ReceiptLanguage::interface},
      {std::nullopt, ReceiptLanguage::interface},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key.value_or("none")));
    EXPECT_EQ(receiptLanguageFromKey(c.key), c.language);
  }
  EXPECT_EQ(receiptLanguageKey(ReceiptLanguage::uzCyrl), "uz_Cyrl");
  EXPECT_EQ(receiptLanguageLocale(ReceiptLanguage::uzCyrl), (AppLocale{"uz", "Cyrl"}));
  // Following the interface means having no locale of its own, so a caller has to handle the empty
  // result.
  EXPECT_EQ(receiptLanguageLocale(ReceiptLanguage::interface), std::nullopt);
}

TEST(PosSettingsRecord, ColoursConvertBothWays) {
  const auto written = PosSettings().toJson();
  int colours = 0;
  for (const auto& row : keyTable()) {
    if (!row.colour) continue;
    ++colours;
    // Read as 64 bits because an opaque colour such as 4294967295 is above the maximum of a signed
    // 32-bit integer.
    const int64_t value = written.at(row.key).get<int64_t>();
    EXPECT_EQ(PosSettings::toHex(PosSettings::c(value)), value) << row.key;
  }
  // Without the count, rows that lost their flag would be skipped silently and the loop could pass
  // having checked nothing.
  EXPECT_EQ(colours, 25);
  // Alpha is the top byte, followed by red, green and blue: 0x26, 0x05, 0x96 and 0x69. A swapped
  // order would show in the alpha or green check.
  const QColor translucent = PosSettings::c(0x26059669);
  EXPECT_EQ(translucent.alpha(), 0x26);
  EXPECT_EQ(translucent.green(), 0x96);
  EXPECT_EQ(PosSettings::toHex(translucent), 0x26059669);
  QColor picked;
  // Channels set as fractions are rounded, not cut: 0.5 of 255 is 127.5 and gives 0x80, and an
  // alpha of 0.2 is 51, or 0x33.
  picked.setRgbF(0.5f, 1.0f, 0.0f, 0.2f);
  EXPECT_EQ(PosSettings::toHex(picked), 0x3380FF00);
}

TEST(PosSettingsRecord, TableFilterPlacementAndUserScale) {
  // With no stored choice the width decides, and 1024 itself already counts as wide. A stored
  // choice wins at any width, as the case at 2000 shows.
  EXPECT_EQ(resolveTableFilterPosition(std::nullopt, 1023.9), CategoryPosition::top);
  EXPECT_EQ(resolveTableFilterPosition(std::nullopt, 1024), CategoryPosition::side);
  EXPECT_EQ(resolveTableFilterPosition(CategoryPosition::top, 2000), CategoryPosition::top);
  const double inf = std::numeric_limits<double>::infinity();
  // Finite values are limited to 0.9 and 1.2, but values that are not finite give 1.0. Infinity is
  // therefore not pulled to the upper limit, which a plain clamp would do.
  for (const auto& [in, out] :
       {std::pair{0.5, 0.9}, std::pair{3.0, 1.2}, std::pair{1.05, 1.05},
        std::pair{std::nan(""), 1.0}, std::pair{inf, 1.0}, std::pair{-inf, 1.0}}) {
    EXPECT_EQ(normalizeUserScale(in), out) << in;
  }
}

TEST(PosSettingsRecord, FormFactorLooksAtTheWidthFirst) {
  EXPECT_EQ(PosSettings::formFactor(QSizeF(1023.9, 700)), PosFormFactor::tablet);
  EXPECT_EQ(PosSettings::formFactor(QSizeF(1024, 300)), PosFormFactor::desktop);
  EXPECT_EQ(PosSettings::formFactor(QSizeF(599.9, 900)), PosFormFactor::phone);
}

// Reading keeps odd numbers, such as a product column count of 0 or a bar height of -5, so the
// guards turn them into something a layout can use. Counts are at least 1. Sizes are at least 0,
// with NaN giving 0 and no upper limit.
TEST(PosLayoutGuards, UnusableValuesGiveUsableOnes) {
  const double nan = std::nan("");
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(usableCount(0), 1);
  EXPECT_EQ(usableCount(-4), 1);
  EXPECT_EQ(usableCount(6), 6);
  EXPECT_EQ(usableSize(-3), 0.0);
  EXPECT_EQ(usableSize(nan), 0.0);
  EXPECT_EQ(usableSize(1e300), 1e300);
  // A scale that is zero, negative or not finite is replaced by 1.0 rather than moved to the
  // nearest limit; 0.25 passes because this guard does not apply the user scale's range.
  for (const double bad : {0.0, -1.0, nan, inf, -inf}) EXPECT_EQ(usableScale(bad), 1.0) << bad;
  EXPECT_EQ(usableScale(0.25), 0.25);
}

}  // namespace
}  // namespace cashier
