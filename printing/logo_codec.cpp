/*
 * Converts logos between the wire form with base64 bits and the map with a list of bytes, and
 * turns that map into a bitmap for printing. The public overloads only choose the JSON type and
 * forward to shared templates, so both types pass the same checks. Width and height are checked
 * before the bits are converted, and the first mismatch gives none. The map made by decoding has
 * the shape that encoding and logoBitmap read.
 */
#include "printing/logo_codec.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace printing {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
  // Built once, on the first call. It has an entry for each byte value, so that input can index it
  // without a bounds check; -1 marks characters outside the alphabet.
  static const auto values = [] {
    std::array<int8_t, 256> v{};
    v.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
      v[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    }
    return v;
  }();
  size_t end = text.size();
  // Padding is optional, but is removed only from a text whose length is a multiple of four, and
  // at most two signs. Any other '=' fails in the table.
  if (end % 4 == 0) {
    for (int pad = 0; pad < 2 && end > 0 && text[end - 1] == '='; ++pad) --end;
  }
  // A single leftover character holds 6 bits, too few for a byte; two or three leftover characters
  // give one or two bytes.
  if (end % 4 == 1) return std::nullopt;
  std::vector<uint8_t> out;
  out.reserve(end / 4 * 3 + 2);
  uint32_t buffer = 0;
  int held = 0;
  for (size_t i = 0; i < end; ++i) {
    const int8_t v = values[static_cast<unsigned char>(text[i])];
    if (v < 0) return std::nullopt;
    // Only the lowest `held` bits are still pending; older ones are cut off by the cast below or
    // shifted out at the top. For "TW", 19 and 22 make 1238 with 12 bits held, and 1238 >> 4 gives
    // the byte 77.
    buffer = (buffer << 6) | static_cast<uint32_t>(v);
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<uint8_t>(buffer >> held));
    }
  }
  return out;
}

std::string encodeBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(n >> shift) & 0x3F];
  }
  // One byte left gives two characters and "==", two bytes give three characters and "=", so the
  // length stays a multiple of four.
  if (i < bytes.size()) {
    uint32_t n = uint32_t{bytes[i]} << 16;
    if (i + 1 < bytes.size()) n |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(n >> 18) & 0x3F];
    out += kAlphabet[(n >> 12) & 0x3F];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

/// A whole number from 1 to the largest int; a real, however whole, is not one.
template <class J>
std::optional<int> positiveSize(const J& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_number_integer()) return std::nullopt;
  // Read as unsigned first, because a value beyond int64_t would come out negative from a signed
  // read.
  if (it->is_number_unsigned()) {
    const auto v = it->template get<uint64_t>();
    if (v == 0 || v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(v);
  }
  const auto v = it->template get<int64_t>();
  if (v <= 0 || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

int64_t imageBytes(int width, int height) {
  // Widened before adding and multiplying, since sizes up to the largest int would overflow an
  // int. A width of 10 and a height of 3 need 3 × 2 = 6 bytes.
  return static_cast<int64_t>(height) * ((static_cast<int64_t>(width) + 7) / 8);
}

template <class J>
std::optional<std::vector<uint8_t>> byteList(const J& value, size_t atLeast) {
  if (!value.is_array() || value.size() < atLeast) return std::nullopt;
  std::vector<uint8_t> bytes;
  bytes.reserve(value.size());
  for (const auto& element : value) {
    if (!element.is_number_integer()) return std::nullopt;
    // An unsigned value too large for int64_t turns negative here, so the range check refuses it
    // as well.
    const auto v = element.template get<int64_t>();
    if (v < 0 || v > 255) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(v));
  }
  return bytes;
}

template <class J>
std::optional<nlohmann::ordered_json> decodeFromWire(const J& value) {
  if (!value.is_object()) return std::nullopt;
  const auto width = positiveSize(value, "width");
  const auto height = positiveSize(value, "height");
  const auto text = value.find("bitsBase64");
  if (!width || !height || text == value.end() || !text->is_string()) return std::nullopt;
  auto bits = decodeBase64(text->template get_ref<const std::string&>());
  const int64_t needed = imageBytes(*width, *height);
  if (!bits || static_cast<int64_t>(bits->size()) < needed) return std::nullopt;
  // The size was compared first, so this only cuts surplus bytes; a huge claimed size never leads
  // to an allocation.
  bits->resize(static_cast<size_t>(needed));
  nlohmann::ordered_json logo = nlohmann::ordered_json::object();
  logo["width"] = *width;
  logo["height"] = *height;
  // A byte vector becomes a JSON array of numbers, which is the form byteList accepts.
  logo["bits"] = std::move(*bits);
  return logo;
}

template <class J>
std::optional<nlohmann::ordered_json> encodeForWire(const J& logo) {
  if (!logo.is_object()) return std::nullopt;
  const auto width = positiveSize(logo, "width");
  const auto height = positiveSize(logo, "height");
  const auto bits = logo.find("bits");
  if (!width || !height || bits == logo.end()) return std::nullopt;
  // No minimum length here: the list is encoded as long as it is, and decoding compares it with
  // the size.
  const auto bytes = byteList(*bits, 0);
  if (!bytes) return std::nullopt;
  nlohmann::ordered_json wire = nlohmann::ordered_json::object();
  wire["width"] = *width;
  wire["height"] = *height;
  wire["bitsBase64"] = encodeBase64(*bytes);
  return wire;
}

}  // namespace

std::optional<nlohmann::ordered_json> decodeLogoBitsFromWire(const nlohmann::json& value) {
  return decodeFromWire(value);
}

std::optional<nlohmann::ordered_json> decodeLogoBitsFromWire(const nlohmann::ordered_json& value) {
  return decodeFromWire(value);
}

std::optional<nlohmann::ordered_json> encodeLogoBitsForWire(const nlohmann::json& logo) {
  return encodeForWire(logo);
}

std::optional<nlohmann::ordered_json> encodeLogoBitsForWire(const nlohmann::ordered_json& logo) {
  return encodeForWire(logo);
}

std::optional<MonoBitmap> logoBitmap(const nlohmann::ordered_json& logo, int maxWidth) {
  if (!logo.is_object()) return std::nullopt;
  const auto width = positiveSize(logo, "width");
  const auto height = positiveSize(logo, "height");
  const auto bits = logo.find("bits");
  if (!width || !height || bits == logo.end()) return std::nullopt;
  // A logo over the limits is refused, not scaled or cropped, and before its bytes are copied.
  if (*width > maxWidth || *height > kMaxLogoRows) return std::nullopt;
  auto bytes = byteList(*bits, static_cast<size_t>(imageBytes(*width, *height)));
  if (!bytes) return std::nullopt;
  return MonoBitmap(*width, *height, std::move(*bytes));
}

}  // namespace printing
