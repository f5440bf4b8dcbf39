#include "core/utils/json_text.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/utils/real_text.h"
#include "core/utils/text.h"

namespace core {
namespace {

template <class J>
void write(std::string& out, const J& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::null:
    case nlohmann::json::value_t::discarded:
      out += "null";
      return;
    case nlohmann::json::value_t::boolean:
      out += v.template get<bool>() ? "true" : "false";
      return;
    case nlohmann::json::value_t::number_integer: {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, v.template get<int64_t>());
      out.append(buf, r.ptr);
      return;
    }
    case nlohmann::json::value_t::number_unsigned: {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, v.template get<uint64_t>());
      out.append(buf, r.ptr);
      return;
    }
    case nlohmann::json::value_t::number_float: {
      const double d = v.template get<double>();
      if (!std::isfinite(d))
        throw JsonWriteError("a real that is not finite cannot be written as JSON");
      appendRealText(out, d);
      return;
    }
    case nlohmann::json::value_t::string:
      appendJsonString(out, v.template get_ref<const std::string&>());
      return;
    case nlohmann::json::value_t::array: {
      out += '[';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out += ',';
        first = false;
        write(out, e);
      }
      out += ']';
      return;
    }
    case nlohmann::json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        appendJsonString(out, it.key());
        out += ':';
        write(out, it.value());
      }
      out += '}';
      return;
    }
    case nlohmann::json::value_t::binary:
      throw JsonWriteError("binary values cannot be written as JSON");
  }
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    // A malformed sequence decodes as U+FFFD over one byte; the real U+FFFD takes three.
    const size_t at = i;
    if (decodeUtf8(s, i) == 0xFFFD && i == at + 1) return false;
  }
  return true;
}

namespace {

// How many bytes a byte takes once escaped, and 0 for the start of a UTF-8
// sequence, which is checked and copied as it is.
constexpr auto kEscapedSize = [] {
  std::array<unsigned char, 256> sizes{};
  for (int c = 0; c < 0x100; ++c) sizes[c] = c < 0x80 ? 1 : 0;
  for (int c = 0; c < 0x20; ++c) sizes[c] = 6;
  for (const char c : {'"', '\\', '\b', '\f', '\n', '\r', '\t'}) {
    sizes[static_cast<unsigned char>(c)] = 2;
  }
  return sizes;
}();

}  // namespace

// Queue texts of half a megabyte go through here twice per save: the size is
// counted first and the escaped text written into place, with no append per
// character.
void appendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  size_t size = 2;
  for (size_t i = 0; i < n;) {
    const unsigned char escaped = kEscapedSize[in[i]];
    if (escaped != 0) {
      size += escaped;
      ++i;
      continue;
    }
    const size_t at = i;
    // A malformed sequence decodes as U+FFFD over one byte; the real U+FFFD takes three.
    if (decodeUtf8(text, i) == 0xFFFD && i == at + 1) {
      throw JsonWriteError("text is not valid UTF-8");
    }
    size += i - at;
  }
  const size_t start = out.size();
  out.resize(start + size);
  char* o = out.data() + start;
  *o++ = '"';
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = in[i];
    switch (kEscapedSize[c]) {
      case 1:
      case 0:
        *o++ = static_cast<char>(c);
        continue;
      case 2:
        *o++ = '\\';
        switch (c) {
          case '\b':
            *o++ = 'b';
            break;
          case '\f':
            *o++ = 'f';
            break;
          case '\n':
            *o++ = 'n';
            break;
          case '\r':
            *o++ = 'r';
            break;
          case '\t':
            *o++ = 't';
            break;
          default:  // the quote and the backslash stand for themselves
            *o++ = static_cast<char>(c);
        }
        continue;
      default:
        *o++ = '\\';
        *o++ = 'u';
        *o++ = '0';
        *o++ = '0';
        *o++ = kHex[c >> 4];
        *o++ = kHex[c & 0xF];
    }
  }
  *o = '"';
}

std::string dumpJson(const nlohmann::ordered_json& value) {
  std::string out;
  write(out, value);
  return out;
}

std::string dumpJson(const nlohmann::json& value) {
  std::string out;
  write(out, value);
  return out;
}

}  // namespace core
