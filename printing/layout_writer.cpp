/*
 * Turns texts, label and value pairs, rules and images into a list of styled lines, and reads the
 * JSON payload that the blocks print from. Text lines enter the list through push in call order,
 * and take moves the finished list out. Fields keeps views and pointers into the object it was
 * built from, so that object must outlive it and stay unchanged. PayloadTexts holds a Fields over
 * the labels and adds the currency to amounts.
 */
#include "printing/layout_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/constants/app_constants.h"
#include "core/utils/money.h"
#include "printing/print_text.h"

namespace printing::layout {

LayoutWriter::LayoutWriter(const LayoutOptions& options) : m_options(options) {
  // With at least one column, no wrap width is 0 and rule never turns a negative width into a huge
  // size_t.
  m_options.lineWidth = std::max(m_options.lineWidth, 1);
  m_lines.reserve(64);
}

void LayoutWriter::push(std::string text, LineStyle style) {
  m_lines.push_back(LayoutLine{std::move(text), style, nullptr});
}

void LayoutWriter::text(std::string_view text, LineStyle style) {
  // A large line holds half as many characters: 48 columns leave 24, and a line of 1 column still
  // leaves 1 instead of 0.
  const int width = style.large ? std::max(1, lineWidth() / 2) : lineWidth();
  // A size in bytes may stand for a width in columns only because the text is ASCII; other texts
  // are split and measured below.
  if (isPlainAscii(text) && text.size() <= static_cast<size_t>(width)) {
    push(std::string(text), style);
    return;
  }
  for (const std::string& line : printableLines(text)) {
    for (std::string& piece : wrapColumns(line, width)) push(std::move(piece), style);
  }
}

void LayoutWriter::unwrapped(std::string_view text, LineStyle style) {
  for (std::string& line : printableLines(text)) push(std::move(line), style);
}

void LayoutWriter::columns(std::string_view label, std::string_view value, LineStyle style) {
  const int width = style.large ? std::max(1, lineWidth() / 2) : lineWidth();
  const std::string left = printableLine(label);
  const std::string right = printableLine(value);
  const int leftColumns = textColumns(left);
  const int rightColumns = textColumns(right);
  // One blank must separate the two: at width 20 a label of 12 columns shares the line with a
  // value of 7, but not with one of 8. Without a label the value may fill the line.
  const int gap = left.empty() ? 0 : 1;
  if (leftColumns + gap + rightColumns <= width) {
    std::string line;
    line.reserve(left.size() + right.size() + static_cast<size_t>(width));
    line += left;
    // Counted in columns, not bytes, so that multi-byte texts also end at the right edge; the test
    // above keeps the count from going negative.
    line.append(static_cast<size_t>(width - leftColumns - rightColumns), ' ');
    line += right;
    push(std::move(line), style);
    return;
  }
  if (!left.empty()) text(left, style);
  for (std::string& piece : wrapColumns(right, width)) {
    // Each piece is padded on its own: at width 20, pieces of 20 and 5 columns get 0 and 15
    // blanks.
    push(blanks(width - textColumns(piece)) + piece, style);
  }
}

void LayoutWriter::rule() {
  push(std::string(static_cast<size_t>(lineWidth()), '-'), kPlain);
}

void LayoutWriter::image(MonoBitmap bitmap) {
  if (bitmap.empty()) return;
  m_lines.push_back(
      LayoutLine{{}, kCentred, std::make_shared<const MonoBitmap>(std::move(bitmap))});
}

const Json* member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

namespace {

// By length first: most keys differ in it, so few comparisons read the bytes.
bool keyBefore(std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

Fields::Fields(const Json& object) : m_json(object) {
  if (!object.is_object()) return;
  m_sorted.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) {
    m_sorted.emplace_back(std::string_view(it.key()), &*it);
  }
  std::sort(m_sorted.begin(), m_sorted.end(),
            [](const auto& a, const auto& b) { return keyBefore(a.first, b.first); });
}

const Json* Fields::find(std::string_view key) const {
  const auto it = std::lower_bound(
      m_sorted.begin(), m_sorted.end(), key,
      [](const auto& entry, std::string_view k) { return keyBefore(entry.first, k); });
  // lower_bound gives the first entry not before the key, which may be another key, so equality is
  // checked too.
  return it != m_sorted.end() && it->first == key ? it->second : nullptr;
}

namespace {

const Json& labelsOf(const Fields& payload) {
  static const Json kNone = Json::object();
  const Json* labels = objectAt(payload, "labels");
  return labels ? *labels : kNone;
}

}  // namespace

PayloadTexts::PayloadTexts(const Fields& payload) : m_labels(labelsOf(payload)) {
  if (isTrue(payload, "showCurrency")) {
    // The blank belongs to the suffix, which stays empty when the currency is not shown, so money
    // can append it unconditionally.
    m_suffix = ' ';
    m_suffix += core::AppConstants::currencySymbolOf(
        textAt(payload, "currency").value_or(core::AppConstants::currencyCode()));
  }
}

std::string PayloadTexts::label(std::string_view key) const {
  return textAt(m_labels, key).value_or(std::string());
}

std::string PayloadTexts::money(double amount) const {
  return core::formatMoneyPlain(amount) + m_suffix;
}

std::string dateTimeText(std::string_view iso) {
  // The wall-clock digits as written, whatever zone follows them: a receipt
  // shows the time the till or the server wrote, and reading it through the
  // local zone would cost a look at the zone file on every line.
  const auto digits = [&](size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (i >= iso.size() || iso[i] < '0' || iso[i] > '9') return false;
      value = value * 10 + (iso[i] - '0');
    }
    return true;
  };
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  const bool shaped = iso.size() >= 16 && iso[4] == '-' && iso[7] == '-' &&
                      (iso[10] == 'T' || iso[10] == ' ') && iso[13] == ':';
  if (!shaped || !digits(0, 4, year) || !digits(5, 2, month) || !digits(8, 2, day) ||
      !digits(11, 2, hour) || !digits(14, 2, minute) || month < 1 || month > 12 || day < 1 ||
      day > 31 || hour > 23 || minute > 59) {
    return std::string(iso);
  }
  std::string text;
  text.reserve(16);
  text.append(iso.substr(8, 2)).append(".").append(iso.substr(5, 2)).append(".");
  // The five characters from 11 are hour, colon and minute; seconds and zone after them are
  // dropped.
  text.append(iso.substr(0, 4)).append(" ").append(iso.substr(11, 5));
  return text;
}

std::string numberText(double value) {
  char buffer[64];
  // 1.500 becomes "1.5" and 100.000 becomes "100", since the stripping stops at the point. -0.0001
  // rounds to "-0.000", strips to "-0" and ends as "0".
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

}  // namespace printing::layout
