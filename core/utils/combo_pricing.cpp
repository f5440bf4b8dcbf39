#include "core/utils/combo_pricing.h"

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "core/utils/text.h"

namespace core {

namespace {

// Every double in [-2^63, 2^63) converts to int64_t without overflow.
constexpr double kInt64Bound = 9223372036854775808.0;

int64_t toWhole(double value) {
  if (!(value >= -kInt64Bound && value < kInt64Bound)) {
    throw std::out_of_range("combo amount out of range");
  }
  return static_cast<int64_t>(value);
}

int64_t checkedAdd(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_add_overflow(a, b, &out)) throw std::out_of_range("combo amount out of range");
  return out;
}

// The first UTF-16 code unit of a code point: a lead surrogate for those
// beyond the BMP, which therefore sort below U+E000..U+FFFF.
char32_t firstUtf16Unit(char32_t cp) {
  return cp >= 0x10000 ? 0xD800 + ((cp - 0x10000) >> 10) : cp;
}

// Plain text order by UTF-16 code unit, as the server orders slot ids; UTF-8
// byte order differs for characters from U+E000 up.
bool lessByUtf16(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    const char32_t ca = decodeUtf8(a, i);
    const char32_t cb = decodeUtf8(b, j);
    if (ca == cb) continue;
    const char32_t ua = firstUtf16Unit(ca);
    const char32_t ub = firstUtf16Unit(cb);
    if (ua != ub) return ua < ub;
    return ca < cb;  // same lead surrogate: the trail units follow code point order
  }
  return i == a.size() && j < b.size();
}

void appendLines(std::vector<ComboLine>& out, const ComboSlotSpec& slot, int64_t amount) {
  auto line = [&](int64_t quantity, int64_t cents, std::optional<double> weight) {
    out.push_back(ComboLine{slot.slotId, slot.productId, slot.variantId, quantity,
                            static_cast<double>(cents) / 100.0, weight});
  };
  if (slot.weight && *slot.weight > 0) {
    line(1, amount, slot.weight);
    return;
  }
  const int64_t q = slot.quantity < 1 ? 1 : slot.quantity;
  // Floor division keeps the remainder in [0, q), so a slot brought below zero
  // by a reduction still adds up exactly (truncation would lose hundredths).
  int64_t e = amount / q;
  int64_t r = amount % q;
  if (r < 0) {
    --e;
    r += q;
  }
  if (r > 0) {
    if (q - r > 0) line(q - r, e, std::nullopt);
    line(r, e + 1, std::nullopt);
  } else {
    line(q, e, std::nullopt);
  }
}

}  // namespace

double roundCents(double x) {
  return std::round(x * 100.0) / 100.0;
}

int64_t toCents(double x) {
  return toWhole(std::round(x * 100.0));
}

List<ComboLine> allocateCombo(const std::vector<ComboSlotSpec>& slots, double comboPrice) {
  if (slots.empty()) throw std::invalid_argument("Combo slotsiz bo'lishi mumkin emas");

  const int64_t total = toCents(roundCents(comboPrice));
  std::vector<int64_t> amounts;
  amounts.reserve(slots.size());
  int64_t sum = 0;
  for (const auto& slot : slots) {
    const int64_t base =
        toWhole(std::floor(slot.sharePercent * static_cast<double>(total) / 100.0));
    amounts.push_back(base);
    sum = checkedAdd(sum, base);
  }

  if (sum != total) {
    size_t largest = 0;
    for (size_t i = 1; i < slots.size(); ++i) {
      const auto& best = slots[largest];
      if (slots[i].sharePercent > best.sharePercent ||
          (slots[i].sharePercent == best.sharePercent &&
           lessByUtf16(slots[i].slotId, best.slotId))) {
        largest = i;
      }
    }
    int64_t difference;
    if (__builtin_sub_overflow(total, sum, &difference)) {
      throw std::out_of_range("combo amount out of range");
    }
    amounts[largest] = checkedAdd(amounts[largest], difference);
  }

  std::vector<ComboLine> lines;
  lines.reserve(slots.size() * 2);
  for (size_t i = 0; i < slots.size(); ++i) {
    const int64_t amount = checkedAdd(amounts[i], toCents(roundCents(slots[i].priceDelta)));
    appendLines(lines, slots[i], amount);
  }
  return List<ComboLine>(std::move(lines));
}

}  // namespace core
