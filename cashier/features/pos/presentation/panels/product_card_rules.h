#pragma once

// First: the records before any Qt header.
#include "core/models/order.h"
#include "core/models/product.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QString>

namespace cashier {

struct CurrentOrderState;
struct PosSettings;

/// Weighed at the scale: of type weighted, or with a price per kilogram or a
/// weight bound.
[[nodiscard]] bool isWeighedLike(const core::Product& product);

/// The card's price: the range of its variants, the price per kilogram of a
/// weighed one, its price, or "Narx yo'q" when none is usable.
[[nodiscard]] QString priceLabelFor(const core::Product& product);

/// Whether a picture is loaded from `address`: a web address once trimmed.
[[nodiscard]] bool isValidImageUrl(const std::optional<std::string>& address);

/// How many of each product the order holds, counted in one pass over its
/// lines: a combo by its added copies, anything else by its lines outside
/// combos.
class CartCounts {
 public:
  CartCounts() = default;
  explicit CartCounts(const std::optional<core::Order>& order);

  [[nodiscard]] int64_t of(const core::Product& product) const;
  /// Every product id with a count, plain or combo, once or more.
  [[nodiscard]] std::vector<std::string> ids() const;

 private:
  std::unordered_map<std::string, int64_t> m_plain;
  std::unordered_map<std::string, std::unordered_set<std::string>> m_combos;
};

[[nodiscard]] int64_t cartQtyOf(const CurrentOrderState& state, const core::Product& product);

/// The inner sizes of a card with a picture, for an information area `area`
/// high.
struct PictureCardMetrics {
  double inset = 4;
  double inner = 0;
  double plus = 24;
  double title = 10;
  double description = 8;
  double price = 10;
  bool showsDescription = false;
};

[[nodiscard]] PictureCardMetrics pictureCardMetrics(double area, const PosSettings& settings,
                                                    double scale, bool hasDescription);

/// The inner sizes of a card without a picture, `height` high.
struct CompactCardMetrics {
  double inset = 4;
  double inner = 0;
  double plus = 20;
  double title = 10;
  double description = 8;
  double price = 10;
  double bottomRow = 0;
  double titleLine = 0;
  /// 0 when the stock row is not shown.
  double stockRow = 0;
  bool showsDescription = false;
};

[[nodiscard]] CompactCardMetrics compactCardMetrics(double height, bool hasStockBadge,
                                                    bool hasDescription);

/// The letter card where a picture goes, for an available width.
struct PlaceholderMetrics {
  double width = 80;
  double circle = 44;
  double letter = 18;
  double iconGap = 0;
  double icon = 12;
};

[[nodiscard]] PlaceholderMetrics placeholderMetrics(double availableWidth);
/// The name's first character in upper case; "?" for no name.
[[nodiscard]] QString placeholderLetter(const std::string& name);
/// Which of the six palettes a name takes, the same in every run.
[[nodiscard]] int placeholderPaletteIndex(const std::string& name);

/// The address loaded for a valid one (trimmed), and the address as a log
/// line may show it (without a user name or password).
[[nodiscard]] QString imageAddressToLoad(const std::string& address);
[[nodiscard]] QString imageAddressToLog(const QString& address);

}  // namespace cashier
