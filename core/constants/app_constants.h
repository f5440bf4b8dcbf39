#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace core {

// Only JSON values take the "any value" overloads below, so that texts of every
// kind reach the text overloads without ambiguity.
template <class J>
concept JsonValue = std::is_same_v<J, nlohmann::json> || std::is_same_v<J, nlohmann::ordered_json>;

/// The process-wide currency state: the branch currency code and whether money
/// texts carry the currency symbol. Written by the branch configuration and
/// read by every money text, all on the UI loop, so it takes no lock.
class AppConstants {
 public:
  AppConstants() = delete;

  /// One of "UZS", "USD", "EUR", "RUB": a text trimmed and upper-cased when it
  /// is one of them, "UZS" for any other text and for a value that is no text.
  static std::string normalizeCurrencyCode(std::string_view text);
  template <JsonValue J>
  static std::string normalizeCurrencyCode(const J& value);

  /// Stores `normalizeCurrencyCode(value)` as the current code.
  static void setCurrencyCode(std::string_view text);
  template <JsonValue J>
  static void setCurrencyCode(const J& value);
  [[nodiscard]] static const std::string& currencyCode();

  [[nodiscard]] static bool showCurrency();
  static void setShowCurrency(bool show);

  /// "" while the currency is hidden; otherwise "so'm" for UZS, else the code.
  [[nodiscard]] static std::string currencySymbol();
  /// The symbol of `code` as normalised: "so'm" for UZS, else the code. For
  /// texts that carry their own currency, such as a print job's payload.
  [[nodiscard]] static std::string currencySymbolOf(std::string_view code);
  /// `text`, and while the currency is shown a space and `currencySymbol()`.
  [[nodiscard]] static std::string formatWithCurrency(std::string_view text);
};

}  // namespace core
