/*
 * Turns stored till settings into what the screens and receipts use, without changing the record
 * it is given. Fitting to a window starts from a copy: the window's size picks one scale formula,
 * which replaces the copy's `globalScale`, and a window with a side under 600 also gets the
 * compact values from a table of member pointers. That table is compared with a default-built
 * record to tell untouched sizes from chosen ones. The remaining functions are stateless
 * conversions for receipt languages, the user's scale, the room filter's place, form factors and
 * colours.
 */
#include "cashier/features/settings/domain/pos_settings.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <QColor>
#include <QSizeF>

#include "cashier/core/ui/screen_settings.h"
#include "core/records/record_json_text.h"

namespace cashier {

std::string_view receiptLanguageKey(ReceiptLanguage language) {
  return core::enumWire(language);
}

ReceiptLanguage receiptLanguageFromKey(std::optional<std::string_view> key) {
  if (!key) return ReceiptLanguage::interface;
  // Matching is by stored key, so "uzCyrl", the enumerator's name, ends up as `interface` just as
  // a missing key does.
  return core::enumFromWire<ReceiptLanguage>(*key).value_or(ReceiptLanguage::interface);
}

std::optional<AppLocale> receiptLanguageLocale(ReceiptLanguage language) {
  switch (language) {
    case ReceiptLanguage::interface:
      return std::nullopt;
    case ReceiptLanguage::uz:
      return AppLocale{"uz", std::nullopt};
    case ReceiptLanguage::uzCyrl:
      return AppLocale{"uz", "Cyrl"};
    case ReceiptLanguage::ru:
      return AppLocale{"ru", std::nullopt};
    case ReceiptLanguage::en:
      return AppLocale{"en", std::nullopt};
  }
  // Reached only by a value outside the enumerators; the switch has no default, so compilers can
  // warn when a new language lacks a case.
  return std::nullopt;
}

double normalizeUserScale(double value) {
  // Must precede the clamp, which would pass NaN through and turn infinity into 1.2.
  if (!std::isfinite(value)) return 1.0;
  return std::clamp(value, 0.9, 1.2);
}

CategoryPosition resolveTableFilterPosition(std::optional<CategoryPosition> position,
                                            double windowWidth) {
  if (position) return *position;
  return windowWidth >= 1024 ? CategoryPosition::side : CategoryPosition::top;
}

std::string PosSettings::toJsonText() const {
  return core::record::writeRecordText(*this);
}

namespace {

// A key's compact value on phones: always, or only while the key still holds
// its default (compared exactly), so that a size the user chose stays.
template <class M>
struct PhoneRule {
  // May point to an optional member such as `tableColumns`, which the rule then fills with a plain
  // value.
  M PosSettings::*member;
  core::record::ValueOf_t<M> value;
  bool onlyWhileDefault;
};

template <class M>
constexpr PhoneRule<M> fixed(M PosSettings::*member, core::record::ValueOf_t<M> value) {
  return {member, value, false};
}

// `M` comes from the member pointer alone, so an integer literal such as 13 converts to the
// member's double.
template <class M>
constexpr PhoneRule<M> ifDefault(M PosSettings::*member, core::record::ValueOf_t<M> value) {
  return {member, value, true};
}

// The keys that change on phones; every other key keeps its value.
constexpr auto phoneRules() {
  using S = PosSettings;
  // A tuple, since rules for different member types are different types. A fixed value equal to
  // the default still matters: `productCardPadding` returns to 8 on phones even if the user set
  // 12.
  return std::tuple{
      fixed(&S::productAspectRatio, 0.92),
      fixed(&S::productCompactAspectRatio, 1.55),
      fixed(&S::productCrossAxisCount, 2),
      fixed(&S::productCardPadding, 8.0),
      fixed(&S::productImageHeight, 0.62),
      fixed(&S::productGap, 8.0),
      ifDefault(&S::productTitleSize, 13),
      ifDefault(&S::productPriceSize, 14),
      ifDefault(&S::productDescSize, 11),
      fixed(&S::tableColumns, 2),
      fixed(&S::tableAspectRatio, 1.15),
      fixed(&S::tableCardPadding, 10.0),
      fixed(&S::tableGap, 10.0),
      ifDefault(&S::tableNumberSize, 22),
      ifDefault(&S::tableBadgeSize, 11),
      ifDefault(&S::tableCapacitySize, 12),
      ifDefault(&S::tableStatusSize, 11),
      fixed(&S::categorySidebarWidth, 0.0),
      fixed(&S::cartWidth, 0.0),
      fixed(&S::appBarHeight, 56.0),
      fixed(&S::appBarPaddingH, 12.0),
      fixed(&S::appBarPaddingV, 8.0),
      ifDefault(&S::appBarTitleSize, 16),
      ifDefault(&S::appBarSubtitleSize, 12),
      fixed(&S::appBarLogoSize, 36.0),
      ifDefault(&S::appBarActionTextSize, 11),
      fixed(&S::appBarActionIconSize, 16.0),
      fixed(&S::appBarActionHeight, 32.0),
      fixed(&S::appBarActionPaddingH, 8.0),
      fixed(&S::appBarIconSize, 18.0),
      fixed(&S::dialogPadding, 16.0),
      ifDefault(&S::dialogTitleSize, 18),
      ifDefault(&S::dialogBodySize, 13),
      fixed(&S::numpadButtonHeight, 48.0),
      ifDefault(&S::numpadFontSize, 18),
      fixed(&S::numpadGap, 8.0),
      fixed(&S::buttonHeight, 48.0),
      ifDefault(&S::buttonFontSize, 14),
      fixed(&S::buttonSmallHeight, 36.0),
      ifDefault(&S::buttonSmallFontSize, 12),
      fixed(&S::cartItemPadding, 10.0),
      fixed(&S::cartItemImageSize, 44.0),
      ifDefault(&S::cartTotalLabelSize, 13),
      ifDefault(&S::cartTotalValueSize, 17),
      ifDefault(&S::cartHeaderSize, 16),
      fixed(&S::searchHeight, 44.0),
      ifDefault(&S::searchFontSize, 14),
      ifDefault(&S::categoryFontSize, 13),
      fixed(&S::categoryPaddingH, 14.0),
      fixed(&S::categoryPaddingV, 8.0),
  };
}

const PosSettings& defaults() {
  static const PosSettings record;
  return record;
}

void applyPhoneRules(PosSettings& out) {
  std::apply(
      [&](const auto&... rule) {
        (
            [&] {
              auto& value = out.*(rule.member);
              // With the default title size of 20, a stored 20 becomes 13 while 22 stays. A 20 the
              // user picked on purpose cannot be told from the default.
              if (!rule.onlyWhileDefault || value == defaults().*(rule.member)) value = rule.value;
            }(),
            ...);
      },
      phoneRules());
}

}  // namespace

PosSettings PosSettings::autoScaled(const QSizeF& window, const PosSettings& record) {
  const double w = window.width();
  const double h = window.height();
  const double shorter = std::min(w, h);
  PosSettings out = record;
  // Tested first, so a wide but low window such as 1200 x 500 counts as a phone here; 500 / 480 is
  // then held to 0.95.
  if (shorter < 600) {
    out.globalScale = std::clamp(shorter / 480, 0.78, 0.95);
    applyPhoneRules(out);
  } else if (w >= 1024 && w < 1280) {
    out.globalScale = std::clamp(w / 1220, 0.84, 1.05);
  } else if (w < 1366) {
    // Takes widths of 600 to below 1024 and 1280 to below 1366: 768 gives 0.96, while 1280 gives
    // 1.6, held to 1.05.
    out.globalScale = std::clamp(w / 800, 0.85, 1.05);
  } else if (h < 900 && w > h) {
    out.globalScale = std::clamp(w / 1300, 1.05, 1.12);
  } else {
    // Left for widths from 1366 with heights from 900: 1920 gives 1.0 and 3840 reaches the cap of
    // 2.0.
    out.globalScale = std::clamp(w / 1920, 0.71, 2.0);
  }
  return out;
}

PosFormFactor PosSettings::formFactor(const QSizeF& window) {
  // Width decides before the shorter side, so 1200 x 500 is a desktop even though `autoScaled`
  // gives it the phone sizes.
  if (window.width() >= kDesktopMinWidth) return PosFormFactor::desktop;
  if (std::min(window.width(), window.height()) >= kTabletMinSide) return PosFormFactor::tablet;
  return PosFormFactor::phone;
}

QColor PosSettings::c(int64_t argb) {
  // Going through unsigned keeps the low 32 bits of a negative value, so -1 is opaque white.
  // `fromRgba` keeps the alpha byte, which the plain `QRgb` constructor ignores.
  return QColor::fromRgba(static_cast<QRgb>(static_cast<uint64_t>(argb) & 0xFFFFFFFFu));
}

int64_t PosSettings::toHex(const QColor& colour) {
  // Returns 64 bits so that an alpha of 255 shifted by 24 stays positive, as in 0xFF000000.
  // Rounding, not truncating, brings each byte back unchanged after its trip through a float.
  const auto channel = [](float f) -> int64_t { return std::lround(f * 255.0f) & 0xFF; };
  return channel(colour.alphaF()) << 24 | channel(colour.redF()) << 16 |
         channel(colour.greenF()) << 8 | channel(colour.blueF());
}

}  // namespace cashier
