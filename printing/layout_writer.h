#pragma once

// What the layout's block files share: the line writer and the typed reads of
// a payload. Inside the library only.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "printing/receipt_layout.h"

namespace printing::layout {

using Json = nlohmann::ordered_json;

inline constexpr LineStyle kPlain{};
inline constexpr LineStyle kBold{EscPos::Align::left, true, false};
inline constexpr LineStyle kCentred{EscPos::Align::centre, false, false};
inline constexpr LineStyle kCentredBold{EscPos::Align::centre, true, false};
inline constexpr LineStyle kCentredLarge{EscPos::Align::centre, true, true};

/// Collects the lines of one job.
class LayoutWriter {
 public:
  explicit LayoutWriter(const LayoutOptions& options);

  /// A text wrapped to the line (half the line when large), a line per break.
  void text(std::string_view text, LineStyle style = kPlain);
  /// A text as it is, never wrapped, a line per break.
  void unwrapped(std::string_view text, LineStyle style = kPlain);
  /// The label at the left and the value at the right; when both do not fit
  /// one line, the label's lines and then the value's at the right.
  void columns(std::string_view label, std::string_view value, LineStyle style = kPlain);
  void rule();
  /// An image, drawn centred by the renderers.
  void image(MonoBitmap bitmap);

  [[nodiscard]] int lineWidth() const { return m_options.lineWidth; }
  [[nodiscard]] int imageWidthDots() const { return m_options.imageWidthDots; }
  [[nodiscard]] size_t count() const { return m_lines.size(); }
  [[nodiscard]] std::vector<LayoutLine> take() { return std::move(m_lines); }

 private:
  void push(std::string text, LineStyle style);

  LayoutOptions m_options;
  std::vector<LayoutLine> m_lines;
};

/// An object's keys sorted once, for the payload's top level: its blocks look
/// up some sixty keys, most of them absent, and an ordered object finds a
/// key by reading every key before it.
class Fields {
 public:
  explicit Fields(const Json& object);
  [[nodiscard]] const Json* find(std::string_view key) const;
  [[nodiscard]] const Json& json() const { return m_json; }

 private:
  const Json& m_json;
  std::vector<std::pair<std::string_view, const Json*>> m_sorted;
};

/// Typed reads of a payload object (or its `Fields`): a key that is absent or
/// of another type gives none.
const Json* member(const Json& object, std::string_view key);
inline const Json* member(const Fields& fields, std::string_view key) {
  return fields.find(key);
}

template <class O>
std::optional<std::string> textAt(const O& object, std::string_view key) {
  const Json* v = member(object, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->template get<std::string>();
}

/// A finite number.
template <class O>
std::optional<double> numberAt(const O& object, std::string_view key) {
  const Json* v = member(object, key);
  if (!v || !v->is_number()) return std::nullopt;
  const auto value = v->template get<double>();
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

template <class O>
std::optional<int64_t> integerAt(const O& object, std::string_view key) {
  const Json* v = member(object, key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->template get<int64_t>();
}

template <class O>
bool isTrue(const O& object, std::string_view key) {
  const Json* v = member(object, key);
  return v && v->is_boolean() && v->template get<bool>();
}

template <class O>
const Json* objectAt(const O& object, std::string_view key) {
  const Json* v = member(object, key);
  return v && v->is_object() ? v : nullptr;
}

template <class O>
const Json* arrayAt(const O& object, std::string_view key) {
  const Json* v = member(object, key);
  return v && v->is_array() ? v : nullptr;
}

/// The texts of a payload that every block reads: its labels and its money.
class PayloadTexts {
 public:
  explicit PayloadTexts(const Fields& payload);

  /// The label of `key`, or "" when the payload has none.
  [[nodiscard]] std::string label(std::string_view key) const;
  /// `formatMoneyPlain`, and the currency's symbol when the payload shows it.
  [[nodiscard]] std::string money(double amount) const;

 private:
  Fields m_labels;
  std::string m_suffix;
};

/// dd.MM.yyyy HH:mm of an ISO-8601 text (yyyy-MM-ddTHH:mm...), the time as
/// it is written there; any other text as it is.
std::string dateTimeText(std::string_view iso);
/// A quantity or percent: up to three decimals, without trailing zeros.
std::string numberText(double value);

/// The QR code of `data` at `moduleSize` dots per module (smaller when the
/// code would not fit `maxWidth`); none when the data is too long for a code
/// or the code does not fit even at one dot.
std::optional<MonoBitmap> qrBitmap(std::string_view data, int moduleSize, int maxWidth);

/// The blocks of each kind of job.
void receiptBlock(LayoutWriter& out, std::string_view id, const Fields& payload,
                  const PayloadTexts& texts, bool preCheck);

}  // namespace printing::layout
