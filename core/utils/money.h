#pragma once

// Money is a real in major units of the branch currency (12000.0 sum, 12.5
// dollars). These are the only rounding, variance and money-text rules of the
// till; screens, receipts and reports call them instead of formatting money
// themselves. All of them read the current currency state of AppConstants.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace core {

/// Decimals of money: 0 for UZS, 2 for every other currency.
[[nodiscard]] int moneyScale();

/// 1.0 when `code` (the current code when none), trimmed and upper-cased, is
/// "UZS"; 0.01 otherwise. The code is not normalised: "KZT" gives 0.01.
[[nodiscard]] double moneyRoundingUnit(std::optional<std::string_view> code = std::nullopt);

/// The amount rounded half away from zero to the money scale. With two
/// decimals the hundredfold amount first goes through a 15-significant-digit
/// text, which removes the error of the multiplication: 1.005 gives 1.01.
[[nodiscard]] double roundMoney(double amount);

/// Whether a counted cash variance is too small to matter: below 1000 with
/// whole-unit money, below 0.005 otherwise. False for NaN.
[[nodiscard]] bool isNegligibleCashVariance(double variance);

/// Receipt text: whole units grouped by three with ordinary spaces, "." and two
/// digits only when there are cents ("2 345 678.89", "1 000"). Cents are the
/// hundredfold amount rounded without the 15-digit step, so 1.005 gives "1".
/// Not-finite amounts give "0".
[[nodiscard]] std::string formatMoneyPlain(double amount);

/// `formatMoneyPlain` without any spaces, to pre-fill a money input.
[[nodiscard]] std::string moneyInputText(double amount);

/// `moneyInputText(roundMoney(amount))`, for report exports.
[[nodiscard]] std::string reportMoneyText(double amount);

/// Regroups what a cashier typed: the digits before the first point are read
/// as a whole number (0 when that fails) and written as `formatMoneyPlain`
/// does; the point and what follows it stay as typed.
[[nodiscard]] std::string formatTypedMoney(std::string_view text);

/// Screen text in the Uzbek number format: groups of three separated by a
/// no-break space (U+00A0), "." and two digits only when there are cents, "-"
/// for negatives; "∞", "-∞" and "son emas" (no-break space) when not finite.
[[nodiscard]] std::string formatMoneyNumber(double amount);

/// `formatMoneyNumber`, a space and the current currency code ("12 000 UZS"),
/// whether or not the currency is shown elsewhere, and never "so'm".
[[nodiscard]] std::string formatCurrency(double amount);

/// Money texts on a number.
struct NumExt {
  NumExt() = delete;
  /// Same as `formatCurrency`.
  [[nodiscard]] static std::string currency(double amount) { return formatCurrency(amount); }
};

/// The most digits a money input takes, whole and decimal together: as many
/// as a double holds exactly.
inline constexpr size_t kMaxMoneyDigits = 15;

/// Whether `text` is a money keypad input: digits, then optionally a point and
/// at most two digits, `kMaxMoneyDigits` digits at most. The empty text and a
/// lone point are valid.
[[nodiscard]] bool isValidMoneyInput(std::string_view text);

/// The input after a keypad key (a digit, a run such as "00", or "."): a
/// leading lone zero is replaced, and a key that would make the input invalid
/// is ignored.
[[nodiscard]] std::string appendMoneyKey(std::string_view current, std::string_view key);

/// `scaled` written with 15 significant digits, read back and rounded to a
/// whole number, halves away from zero. The guard that money and weight
/// rounding share against the noise of scaling by 100 or 1000; NaN and the
/// infinities come back unchanged.
[[nodiscard]] double roundAfter15Digits(double scaled);

}  // namespace core
