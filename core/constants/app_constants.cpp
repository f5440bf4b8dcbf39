/*
 * Keeps the currency code and the symbol switch in one shared state and builds money texts from
 * them. Codes are normalised before they are stored or turned into a symbol, so the stored code is
 * one of the four supported ones.
 */
#include "core/constants/app_constants.h"

#include <array>

#include <nlohmann/json.hpp>

#include "core/utils/text.h"

namespace core {
namespace {

constexpr std::string_view kDefaultCode = "UZS";
constexpr std::array<std::string_view, 4> kSupportedCodes{"UZS", "USD", "EUR", "RUB"};

struct CurrencyState {
  std::string code{kDefaultCode};
  // The branch setting itself defaults to shown, so the till shows the symbol
  // until the branch configuration says otherwise.
  bool showCurrency = true;
};

// Created on first use, so it is ready even for a call made during static initialisation
// elsewhere.
CurrencyState& state() {
  static CurrencyState s;
  return s;
}

}  // namespace

// " usd " gives "USD", while "GBP" and an empty text give "UZS".
std::string AppConstants::normalizeCurrencyCode(std::string_view text) {
  std::string code = toUpperForMatch(trimText(text));
  for (const auto supported : kSupportedCodes) {
    if (code == supported) return code;
  }
  return std::string(kDefaultCode);
}

template <JsonValue J>
std::string AppConstants::normalizeCurrencyCode(const J& value) {
  if (!value.is_string()) return std::string(kDefaultCode);
  // get_ref throws on a value of another type, so the string check has to come first.
  return normalizeCurrencyCode(std::string_view(value.template get_ref<const std::string&>()));
}

void AppConstants::setCurrencyCode(std::string_view text) {
  state().code = normalizeCurrencyCode(text);
}

template <JsonValue J>
void AppConstants::setCurrencyCode(const J& value) {
  state().code = normalizeCurrencyCode(value);
}

// The template bodies are defined here only, so each type that JsonValue admits needs its
// instantiation here or its callers will not link.
template std::string AppConstants::normalizeCurrencyCode(const nlohmann::json&);
template std::string AppConstants::normalizeCurrencyCode(const nlohmann::ordered_json&);
template void AppConstants::setCurrencyCode(const nlohmann::json&);
template void AppConstants::setCurrencyCode(const nlohmann::ordered_json&);

// The reference follows the live state: a later setCurrencyCode changes what its holder reads.
const std::string& AppConstants::currencyCode() {
  return state().code;
}

bool AppConstants::showCurrency() {
  return state().showCurrency;
}

void AppConstants::setShowCurrency(bool show) {
  state().showCurrency = show;
}

std::string AppConstants::currencySymbol() {
  if (!state().showCurrency) return {};
  return currencySymbolOf(state().code);
}

std::string AppConstants::currencySymbolOf(std::string_view code) {
  std::string normalised = normalizeCurrencyCode(code);
  if (normalised == kDefaultCode) return "so'm";
  return normalised;
}

std::string AppConstants::formatWithCurrency(std::string_view text) {
  // Returning early also avoids a trailing space, as the symbol is empty while hidden. When shown,
  // "5000" becomes "5000 so'm" for UZS.
  if (!state().showCurrency) return std::string(text);
  std::string out(text);
  out += ' ';
  out += currencySymbol();
  return out;
}

}  // namespace core
