#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "cashier/l10n/app_locale.h"
#include "core/records/record.h"

class QColor;
class QSizeF;

namespace cashier {

class Preferences;

/// Where a bar of chips sits: above the content, beside it, or as a grid.
/// Stored by index.
enum class CategoryPosition { top, side, grid };

/// The language of printed receipts; `interface` follows the interface language.
enum class ReceiptLanguage { interface, uz, uzCyrl, ru, en };

/// The shape of the window the till runs in. Never stored.
enum class PosFormFactor { phone, tablet, desktop };

}  // namespace cashier

template <>
struct core::EnumTraits<cashier::CategoryPosition> {
  static constexpr std::string_view kTypeName = "CategoryPosition";
  static constexpr std::array<std::string_view, 3> kNames{"top", "side", "grid"};
  static constexpr auto kWire = kNames;
};

template <>
struct core::EnumTraits<cashier::ReceiptLanguage> {
  static constexpr std::string_view kTypeName = "ReceiptLanguage";
  static constexpr std::array<std::string_view, 5> kNames{"interface", "uz", "uzCyrl", "ru", "en"};
  // The stored keys.
  static constexpr std::array<std::string_view, 5> kWire{"interface", "uz", "uz_Cyrl", "ru", "en"};
};

namespace cashier {

/// The stored key: "uz_Cyrl" for `uzCyrl`, the value's name for the others.
[[nodiscard]] std::string_view receiptLanguageKey(ReceiptLanguage language);
/// The first value whose key equals `key` exactly; `interface` for anything else.
[[nodiscard]] ReceiptLanguage receiptLanguageFromKey(std::optional<std::string_view> key);
/// The locale receipts are printed in; none for `interface`.
[[nodiscard]] std::optional<AppLocale> receiptLanguageLocale(ReceiptLanguage language);

/// The user's size factor as the screens use it: 1.0 for a value that is not
/// a finite number, otherwise held to 0.9..1.2 (not snapped to the steps).
[[nodiscard]] double normalizeUserScale(double value);

/// The room filter's placement: `position` when one is chosen, otherwise beside
/// the tables on windows at least 1024 wide and above them on narrower ones.
[[nodiscard]] CategoryPosition resolveTableFilterPosition(std::optional<CategoryPosition> position,
                                                          double windowWidth);

/// The till's own interface and behaviour settings, kept on the device only.
/// Sizes are logical pixels at scale 1.0; colours are 32-bit ARGB values.
///
/// The field list below is the one table of keys: their defaults (the member
/// initialisers, which are also what a missing key reads as), their reading
/// rules, the order of the JSON form, and which keys a copy may change.
/// Reading and changing keep every value as given: zero, negative and huge
/// sizes included; screens guard their use (pos_layout_guards.h).
///
/// Records have no value equality on purpose: the settings holder tells its
/// screens of every newly published record, whatever it holds.
struct PosSettings {
  // App bar (till header)
  double appBarHeight = 64.0;
  double appBarLogoSize = 44.0;
  double appBarTitleSize = 22.0;
  double appBarSubtitleSize = 14.0;
  double appBarActionTextSize = 12.0;
  double appBarActionIconSize = 16.0;
  double appBarActionHeight = 32.0;
  double appBarActionPaddingH = 10.0;
  double appBarIconSize = 18.0;
  double appBarPaddingH = 24.0;
  double appBarPaddingV = 14.0;
  core::List<std::string> appBarPinnedActions{
      "note", "cancel_order", "move_table", "details", "change_waiter", "attach_customer", "print"};

  // Order entry and queue board flags
  bool askGuestCount = false;
  bool queueBoardLightTheme = false;

  // Queue board
  double queueTicketSize = 32.0;
  double queueWaitSize = 13.0;
  double queueMetaSize = 12.0;
  double queueCardPadding = 12.0;
  double queueCardRadius = 14.0;
  double queueCardGap = 10.0;
  double queueActionHeight = 42.0;
  double queueActionFontSize = 14.0;
  double queueColumnHeaderSize = 15.0;
  double queueColumnGap = 12.0;
  double queueTabHeight = 64.0;
  double queueTabFontSize = 17.0;
  double queueWideBreakpoint = 840.0;
  int64_t queueWarnMinutes = 8;
  int64_t queueLateMinutes = 15;
  double queueBoardMinSize = 2.4;
  double queueBoardMaxSize = 24.0;
  bool queueAudioEnabled = true;

  // Alerts and table cards
  bool aggregatorArrivalAlert = true;
  bool readyAlertVibrate = true;
  bool tableShowGuests = true;

  // Category bar
  CategoryPosition categoryPosition = CategoryPosition::top;
  double categoryFontSize = 20.0;
  double categoryPaddingH = 24.0;
  double categoryPaddingV = 12.0;
  double categoryBorderRadius = 8.0;
  double categorySidebarWidth = 100.0;

  // Product grid
  int64_t productCrossAxisCount = 4;
  double productGap = 20.0;
  double productAspectRatio = 1.0;
  double productCompactAspectRatio = 2.6;
  double productTitleSize = 20.0;
  double productPriceSize = 20.0;
  double productDescSize = 12.0;
  double productCardPadding = 8.0;
  double productCardRadius = 8.0;
  bool productShowImages = false;
  double productImageHeight = 0.6;

  // Cart
  double cartWidth = 400.0;
  double cartItemTitleSize = 14.0;
  double cartItemPriceSize = 14.0;
  double cartItemSubtitleSize = 12.0;
  double cartItemPadding = 8.0;
  double cartItemImageSize = 48.0;
  double cartTotalLabelSize = 14.0;
  double cartTotalValueSize = 18.0;
  double cartHeaderSize = 18.0;

  // Buttons
  double buttonHeight = 56.0;
  double buttonFontSize = 16.0;
  double buttonRadius = 12.0;
  double buttonSmallHeight = 32.0;
  double buttonSmallFontSize = 13.0;

  // Dialogs
  double dialogWidth = 440.0;
  double dialogPadding = 20.0;
  double dialogTitleSize = 20.0;
  double dialogBodySize = 14.0;
  double dialogRadius = 16.0;

  // Numeric keypad
  double numpadButtonHeight = 56.0;
  double numpadFontSize = 24.0;
  double numpadGap = 10.0;
  double numpadRadius = 12.0;

  // Floor plan tables
  std::optional<int64_t> tableColumns;  // none: chosen from the window width
  double tableAspectRatio = 1.5;
  double tableCardRadius = 10.0;
  double tableNumberSize = 30.0;
  double tableBadgeSize = 13.0;
  double tableCapacitySize = 14.0;
  double tableStatusSize = 12.0;
  double tableElapsedSize = 11.0;
  double tableCardPadding = 14.0;
  std::optional<double> tableGap;  // none: chosen from the window width
  std::optional<CategoryPosition>
      tableFilterPosition;  // none: placed by resolveTableFilterPosition
  double tableFilterFontSize = 14.0;
  double tableFilterPaddingH = 16.0;
  double tableFilterPaddingV = 10.0;
  double tableFilterRadius = 8.0;
  int64_t tableFreeBg = 0xFF16A34A;
  int64_t tableOccupiedBg = 0xFFDC2626;
  int64_t tableReservedBg = 0xFF2563EB;
  int64_t tableTextColor = 0xFFFFFFFF;

  // Search field
  double searchHeight = 52.0;
  double searchFontSize = 16.0;
  double searchRadius = 10.0;

  // Colours
  int64_t categoryActiveBg = 0xFF38A169;
  int64_t categoryActiveText = 0xFFFFFFFF;
  int64_t categoryInactiveBg = 0xFFFFFFFF;
  int64_t categoryInactiveText = 0xFF374151;
  int64_t categorySidebarActiveBg = 0x1438A169;
  int64_t categorySidebarActiveBar = 0xFF38A169;
  int64_t productCardBg = 0xFFFFFFFF;
  int64_t productTitleColor = 0xFF111827;
  int64_t productPriceColor = 0xFF38A169;
  int64_t productDescColor = 0x99718096;
  int64_t productBadgeBg = 0xFF38A169;
  int64_t productHoverBg = 0x26059669;
  int64_t productUnavailableOverlay = 0x80000000;
  int64_t cartItemBg = 0x00000000;
  int64_t cartItemTitleColor = 0xFF111827;
  int64_t cartItemPriceColor = 0xFF111827;
  int64_t cartItemSubtitleColor = 0x996B7280;
  int64_t cartItemModifierColor = 0xCC16A34A;
  int64_t cartItemNoteColor = 0xCCD97706;
  int64_t cartItemDividerColor = 0x4DE5E7EB;
  int64_t cartControlBg = 0x4DF3F4F6;

  // Behaviour, language and scale
  bool waiterCanAcceptPayment = false;
  bool virtualKeyboardEnabled = true;
  core::List<std::string> noteRecommendations;
  ReceiptLanguage receiptLanguage = ReceiptLanguage::interface;
  double globalScale = 1.0;  // 1.0 lets the window size decide
  double userScale = 1.0;    // the settings offer 0.9, 1.0, 1.1 and 1.2

  static constexpr std::string_view kTypeName = "PosSettings";
  static constexpr auto fields() {
    using S = PosSettings;
    using core::TextMatch;
    namespace record = core::record;
    return core::record::FieldList{
        record::field("appBarHeight", &S::appBarHeight),
        record::field("appBarLogoSize", &S::appBarLogoSize),
        record::field("appBarTitleSize", &S::appBarTitleSize),
        record::field("appBarSubtitleSize", &S::appBarSubtitleSize),
        record::field("appBarActionTextSize", &S::appBarActionTextSize),
        record::field("appBarActionIconSize", &S::appBarActionIconSize),
        record::field("appBarActionHeight", &S::appBarActionHeight),
        record::field("appBarActionPaddingH", &S::appBarActionPaddingH),
        record::field("appBarIconSize", &S::appBarIconSize),
        record::field("appBarPaddingH", &S::appBarPaddingH),
        record::field("appBarPaddingV", &S::appBarPaddingV),
        record::field("appBarPinnedActions", &S::appBarPinnedActions).reading(record::itemsAsText),
        record::field("askGuestCount", &S::askGuestCount),
        record::field("queueBoardLightTheme", &S::queueBoardLightTheme),
        record::field("queueTicketSize", &S::queueTicketSize),
        record::field("queueWaitSize", &S::queueWaitSize),
        record::field("queueMetaSize", &S::queueMetaSize),
        record::field("queueCardPadding", &S::queueCardPadding),
        record::field("queueCardRadius", &S::queueCardRadius),
        record::field("queueCardGap", &S::queueCardGap),
        record::field("queueActionHeight", &S::queueActionHeight),
        record::field("queueActionFontSize", &S::queueActionFontSize),
        record::field("queueColumnHeaderSize", &S::queueColumnHeaderSize),
        record::field("queueColumnGap", &S::queueColumnGap),
        record::field("queueTabHeight", &S::queueTabHeight),
        record::field("queueTabFontSize", &S::queueTabFontSize),
        record::field("queueWideBreakpoint", &S::queueWideBreakpoint),
        record::field("queueWarnMinutes", &S::queueWarnMinutes),
        record::field("queueLateMinutes", &S::queueLateMinutes),
        record::field("queueBoardMinSize", &S::queueBoardMinSize),
        record::field("queueBoardMaxSize", &S::queueBoardMaxSize),
        record::field("queueAudioEnabled", &S::queueAudioEnabled),
        record::field("aggregatorArrivalAlert", &S::aggregatorArrivalAlert).keptByCopies(),
        record::field("readyAlertVibrate", &S::readyAlertVibrate),
        record::field("tableShowGuests", &S::tableShowGuests),
        record::field("categoryPosition", &S::categoryPosition)
            .reading(record::clamped(0, 2))
            .writing(record::asIndex),
        record::field("categoryFontSize", &S::categoryFontSize),
        record::field("categoryPaddingH", &S::categoryPaddingH),
        record::field("categoryPaddingV", &S::categoryPaddingV),
        record::field("categoryBorderRadius", &S::categoryBorderRadius),
        record::field("categorySidebarWidth", &S::categorySidebarWidth),
        record::field("productCrossAxisCount", &S::productCrossAxisCount),
        record::field("productGap", &S::productGap),
        record::field("productAspectRatio", &S::productAspectRatio),
        record::field("productCompactAspectRatio", &S::productCompactAspectRatio),
        record::field("productTitleSize", &S::productTitleSize),
        record::field("productPriceSize", &S::productPriceSize),
        record::field("productDescSize", &S::productDescSize),
        record::field("productCardPadding", &S::productCardPadding),
        record::field("productCardRadius", &S::productCardRadius),
        record::field("productShowImages", &S::productShowImages),
        record::field("productImageHeight", &S::productImageHeight),
        record::field("cartWidth", &S::cartWidth),
        record::field("cartItemTitleSize", &S::cartItemTitleSize),
        record::field("cartItemPriceSize", &S::cartItemPriceSize),
        record::field("cartItemSubtitleSize", &S::cartItemSubtitleSize),
        record::field("cartItemPadding", &S::cartItemPadding),
        record::field("cartItemImageSize", &S::cartItemImageSize),
        record::field("cartTotalLabelSize", &S::cartTotalLabelSize),
        record::field("cartTotalValueSize", &S::cartTotalValueSize),
        record::field("cartHeaderSize", &S::cartHeaderSize),
        record::field("buttonHeight", &S::buttonHeight),
        record::field("buttonFontSize", &S::buttonFontSize),
        record::field("buttonRadius", &S::buttonRadius),
        record::field("buttonSmallHeight", &S::buttonSmallHeight),
        record::field("buttonSmallFontSize", &S::buttonSmallFontSize),
        record::field("dialogWidth", &S::dialogWidth),
        record::field("dialogPadding", &S::dialogPadding),
        record::field("dialogTitleSize", &S::dialogTitleSize),
        record::field("dialogBodySize", &S::dialogBodySize),
        record::field("dialogRadius", &S::dialogRadius),
        record::field("numpadButtonHeight", &S::numpadButtonHeight),
        record::field("numpadFontSize", &S::numpadFontSize),
        record::field("numpadGap", &S::numpadGap),
        record::field("numpadRadius", &S::numpadRadius).keptByCopies(),
        record::field("tableColumns", &S::tableColumns).noneKeptByCopies(),
        record::field("tableAspectRatio", &S::tableAspectRatio),
        record::field("tableCardRadius", &S::tableCardRadius),
        record::field("tableNumberSize", &S::tableNumberSize),
        record::field("tableBadgeSize", &S::tableBadgeSize),
        record::field("tableCapacitySize", &S::tableCapacitySize),
        record::field("tableStatusSize", &S::tableStatusSize),
        record::field("tableElapsedSize", &S::tableElapsedSize),
        record::field("tableCardPadding", &S::tableCardPadding),
        record::field("tableGap", &S::tableGap).noneKeptByCopies(),
        record::field("tableFilterPosition", &S::tableFilterPosition)
            .reading(record::clamped(0, 1))
            .writing(record::asIndex)
            .noneKeptByCopies(),
        record::field("tableFilterFontSize", &S::tableFilterFontSize),
        record::field("tableFilterPaddingH", &S::tableFilterPaddingH),
        record::field("tableFilterPaddingV", &S::tableFilterPaddingV),
        record::field("tableFilterRadius", &S::tableFilterRadius),
        record::field("tableFreeBg", &S::tableFreeBg),
        record::field("tableOccupiedBg", &S::tableOccupiedBg),
        record::field("tableReservedBg", &S::tableReservedBg),
        record::field("tableTextColor", &S::tableTextColor),
        record::field("searchHeight", &S::searchHeight),
        record::field("searchFontSize", &S::searchFontSize),
        record::field("searchRadius", &S::searchRadius),
        record::field("categoryActiveBg", &S::categoryActiveBg),
        record::field("categoryActiveText", &S::categoryActiveText),
        record::field("categoryInactiveBg", &S::categoryInactiveBg),
        record::field("categoryInactiveText", &S::categoryInactiveText),
        record::field("categorySidebarActiveBg", &S::categorySidebarActiveBg),
        record::field("categorySidebarActiveBar", &S::categorySidebarActiveBar),
        record::field("productCardBg", &S::productCardBg),
        record::field("productTitleColor", &S::productTitleColor),
        record::field("productPriceColor", &S::productPriceColor),
        record::field("productDescColor", &S::productDescColor),
        record::field("productBadgeBg", &S::productBadgeBg),
        record::field("productHoverBg", &S::productHoverBg),
        record::field("productUnavailableOverlay", &S::productUnavailableOverlay),
        record::field("cartItemBg", &S::cartItemBg),
        record::field("cartItemTitleColor", &S::cartItemTitleColor),
        record::field("cartItemPriceColor", &S::cartItemPriceColor),
        record::field("cartItemSubtitleColor", &S::cartItemSubtitleColor),
        record::field("cartItemModifierColor", &S::cartItemModifierColor),
        record::field("cartItemNoteColor", &S::cartItemNoteColor),
        record::field("cartItemDividerColor", &S::cartItemDividerColor),
        record::field("cartControlBg", &S::cartControlBg),
        record::field("waiterCanAcceptPayment", &S::waiterCanAcceptPayment).keptByCopies(),
        record::field("virtualKeyboardEnabled", &S::virtualKeyboardEnabled),
        record::field("noteRecommendations", &S::noteRecommendations)
            .reading(record::itemsAsTextWithoutBlanks),
        record::field("receiptLanguage", &S::receiptLanguage)
            .reading(record::enumOrDefault(TextMatch::exact)),
        record::field("globalScale", &S::globalScale),
        record::field("userScale", &S::userScale)
            .reading(record::keptIfUnusable(record::mapped(&normalizeUserScale))),
    };
  }

  /// Which of the keys that may hold none a change-copy clears.
  struct Resets {
    bool resetTableColumns = false;
    bool resetTableGap = false;
    bool resetTableFilterPosition = false;
  };

  /// A new record with the changes `edit` makes to a copy:
  ///
  ///     settings.copyWith([](PosSettings& c) { c.cartWidth = 420; });
  ///     settings.copyWith([](PosSettings& c) {}, {.resetTableColumns = true});
  ///
  /// Setting `tableColumns`, `tableGap` or `tableFilterPosition` to none keeps
  /// the current value (only a reset clears them, and a reset wins over a value
  /// set in the same copy); `aggregatorArrivalAlert`, `numpadRadius` and
  /// `waiterCanAcceptPayment` always keep theirs: they change only when a whole
  /// record is read. Nothing is clamped.
  template <class Edit>
  [[nodiscard]] PosSettings copyWith(Edit&& edit, Resets resets = {}) const {
    PosSettings copy = core::copyWith(*this, std::forward<Edit>(edit));
    if (resets.resetTableColumns) copy.tableColumns.reset();
    if (resets.resetTableGap) copy.tableGap.reset();
    if (resets.resetTableFilterPosition) copy.tableFilterPosition.reset();
    return copy;
  }

  /// Reads every key by its rule and ignores unknown keys; a value of the
  /// wrong JSON type fails with core::RecordReadError. Missing keys and nulls
  /// take the default; `userScale` never fails.
  static PosSettings fromJson(const nlohmann::json& j);
  /// All 124 keys in table order: reals with a fraction (64.0), colours as
  /// unsigned 32-bit integers, positions by index, the receipt language by key.
  [[nodiscard]] nlohmann::ordered_json toJson() const;
  /// The compact text of `toJson()`.
  [[nodiscard]] std::string toJsonText() const;

  /// The record to use at start (defined with the storage, pos_settings_storage.cpp):
  /// the stored record, or the default one when none is stored or the stored
  /// text is unusable, after the one-shot migrations. Never fails for a bad text.
  static QCoro::Task<PosSettings> load(Preferences& preferences);
  /// Stores the record's compact JSON text, replacing the previous one;
  /// completes when the preference store has taken the write.
  QCoro::Task<> save(Preferences& preferences) const;

  /// `record` fitted to a window of `window` logical pixels: a window-fitted
  /// `globalScale` and, on windows shorter than 600 on either side, the
  /// compact phone sizes. Only ever published, never stored.
  [[nodiscard]] static PosSettings autoScaled(const QSizeF& window, const PosSettings& record);
  /// Desktop from 1024 wide; otherwise tablet when the shorter side is at
  /// least 600; otherwise phone.
  [[nodiscard]] static PosFormFactor formFactor(const QSizeF& window);

  /// The colour of an ARGB value (its low 32 bits; alpha in the top byte).
  [[nodiscard]] static QColor c(int64_t argb);
  /// The ARGB value of a colour: each channel times 255, rounded.
  [[nodiscard]] static int64_t toHex(const QColor& colour);
};

}  // namespace cashier
