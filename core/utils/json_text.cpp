#include "core/utils/json_text.h"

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

void appendJsonString(std::string& out, std::string_view text) {
  if (!isValidUtf8(text)) throw JsonWriteError("text is not valid UTF-8");
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += ch;
        }
    }
  }
  out += '"';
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
