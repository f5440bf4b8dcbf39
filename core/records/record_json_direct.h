#pragma once

// Reading a record straight from its JSON text, through the JSON library's
// event parser, without building the JSON tree first. For long cached lists,
// where the tree and its lookups cost more than the parse itself. Include it
// in .cpp files only.
//
// It reads only what readRecord reads the same way: records whose fields,
// at every depth, take the strict rule of their type. Where the text is
// anything else (not JSON, a wrong type, a missing required value, a key
// given twice, nested deeper than the tree reader takes) it gives none, and
// the caller reads the text through the tree, which then fails with its own
// message: errors are never worded here.

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records/record.h"
#include "core/utils/json_parse.h"

namespace core::record {

namespace direct {

template <class T>
constexpr bool readsDirectly();

template <Record R>
constexpr bool fieldsReadDirectly() {
  return applyFields(
      [](const auto&... f) {
        return ((std::is_same_v<typename std::remove_cvref_t<decltype(f)>::ReadRule, NoRule> &&
                 readsDirectly<typename std::remove_cvref_t<decltype(f)>::Member>()) &&
                ...);
      },
      R::fields());
}

template <class T>
constexpr bool readsDirectly() {
  if constexpr (IsOptional<T>::value) {
    return readsDirectly<typename T::value_type>();
  } else if constexpr (IsList<T>::value) {
    return readsDirectly<typename T::value_type>();
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, double> ||
                       std::is_same_v<T, bool> || std::is_same_v<T, int64_t> ||
                       std::is_same_v<T, DateTime> || WireEnum<T>) {
    return true;
  } else if constexpr (Record<T>) {
    return kFieldCount<T> <= 64 && fieldsReadDirectly<T>();
  } else {
    return false;
  }
}

/// One value event that is not the start or end of an object or list.
struct Scalar {
  enum class Kind { null, boolean, integer, whole, real, text } kind;
  bool boolean = false;
  int64_t integer = 0;
  uint64_t whole = 0;
  double real = 0;
  const std::string* text = nullptr;
};

class Reader;

/// An object or list being read.
class Frame {
 public:
  virtual ~Frame() = default;
  virtual bool key(const std::string& name) = 0;
  virtual bool scalar(const Scalar& v) = 0;
  virtual bool open(Reader& reader, bool object) = 0;
  virtual bool close(bool object) = 0;
};

/// The events of one text, handed to the frame being read.
class Reader {
 public:
  explicit Reader(std::unique_ptr<Frame> root) : m_root(std::move(root)) {}

  void push(std::unique_ptr<Frame> frame) { m_frames.push_back(std::move(frame)); }
  /// The value under an unknown key is passed over whole.
  void skipValue() { m_skipping = 1; }
  [[nodiscard]] bool readWhole() const { return m_rootClosed; }

  bool null() { return scalar({Scalar::Kind::null}); }
  bool boolean(bool v) { return scalar({.kind = Scalar::Kind::boolean, .boolean = v}); }
  bool number_integer(int64_t v) { return scalar({.kind = Scalar::Kind::integer, .integer = v}); }
  bool number_unsigned(uint64_t v) { return scalar({.kind = Scalar::Kind::whole, .whole = v}); }
  bool number_float(double v, const std::string&) {
    return scalar({.kind = Scalar::Kind::real, .real = v});
  }
  bool string(std::string& v) { return scalar({.kind = Scalar::Kind::text, .text = &v}); }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool key(std::string& name) {
    return m_skipping > 0 || (!m_frames.empty() && m_frames.back()->key(name));
  }
  bool start_object(std::size_t) { return start(true); }
  bool end_object() { return end(true); }
  bool start_array(std::size_t) { return start(false); }
  bool end_array() { return end(false); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
    return false;
  }

 private:
  bool scalar(const Scalar& v) {
    if (m_skipping > 0) return true;
    return !m_frames.empty() && m_frames.back()->scalar(v);
  }
  bool start(bool object) {
    // As deep as the tree reader takes, and no deeper.
    if (++m_depth > kMaxJsonDepth) return false;
    if (m_skipping > 0) {
      ++m_skipping;
      return true;
    }
    if (m_frames.empty()) {
      if (!object || !m_root) return false;
      push(std::move(m_root));
      return true;
    }
    return m_frames.back()->open(*this, object);
  }
  bool end(bool object) {
    --m_depth;
    if (m_skipping > 0) {
      --m_skipping;
      return true;
    }
    if (m_frames.empty() || !m_frames.back()->close(object)) return false;
    m_frames.pop_back();
    if (m_frames.empty()) m_rootClosed = true;
    return true;
  }

  std::unique_ptr<Frame> m_root;
  std::vector<std::unique_ptr<Frame>> m_frames;
  int m_skipping = 0;
  int m_depth = 0;
  bool m_rootClosed = false;
};

template <Record R>
class RecordFrame;
template <class E>
class ListFrame;

/// A value that is no object or list, as readValue reads it; false where
/// readValue would fail. `v` is never null here.
template <class T>
bool readScalar(const Scalar& v, T& out) {
  using K = Scalar::Kind;
  if constexpr (IsOptional<T>::value) {
    typename T::value_type value{};
    if (!readScalar(v, value)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (v.kind != K::text) return false;
    out = *v.text;
    return true;
  } else if constexpr (std::is_same_v<T, double>) {
    switch (v.kind) {
      case K::integer:
        out = static_cast<double>(v.integer);
        return true;
      case K::whole:
        out = static_cast<double>(v.whole);
        return true;
      case K::real:
        out = v.real;
        return true;
      default:
        return false;
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (v.kind != K::boolean) return false;
    out = v.boolean;
    return true;
  } else if constexpr (std::is_same_v<T, int64_t>) {
    switch (v.kind) {
      case K::integer:
        out = v.integer;
        return true;
      case K::whole:
        if (v.whole > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
        out = static_cast<int64_t>(v.whole);
        return true;
      case K::real: {
        const double d = std::trunc(v.real);
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
        out = static_cast<int64_t>(d);
        return true;
      }
      default:
        return false;
    }
  } else if constexpr (std::is_same_v<T, DateTime>) {
    if (v.kind != K::text) return false;
    auto parsed = DateTime::tryParse(*v.text);
    if (!parsed) return false;
    out = *parsed;
    return true;
  } else if constexpr (WireEnum<T>) {
    if (v.kind != K::text) return false;
    const auto value = enumFromWire<T>(*v.text);
    if (!value) return false;
    out = *value;
    return true;
  } else {
    return false;  // a record or a list
  }
}

/// The start of an object or list as a value of T: its frame is pushed, or
/// false where readValue would fail.
template <class T>
bool openValue(Reader& reader, T& out, bool object) {
  if constexpr (IsOptional<T>::value) {
    out.emplace();
    return openValue(reader, *out, object);
  } else if constexpr (IsList<T>::value) {
    if (object) return false;
    reader.push(std::make_unique<ListFrame<typename T::value_type>>(out));
    return true;
  } else if constexpr (Record<T>) {
    if (!object) return false;
    out = T{};
    reader.push(std::make_unique<RecordFrame<T>>(out));
    return true;
  } else {
    return false;
  }
}

template <Record R>
class RecordFrame final : public Frame {
 public:
  explicit RecordFrame(R& record) : m_record(record) {}

  bool key(const std::string& name) override {
    m_field = indexOf(name);
    if (m_field < 0) return true;
    const uint64_t bit = uint64_t{1} << m_field;
    // A repeated key is left to the tree, which keeps the last.
    if ((m_seen & bit) != 0) return false;
    m_seen |= bit;
    return true;
  }
  bool scalar(const Scalar& v) override {
    if (m_field < 0 || v.kind == Scalar::Kind::null) return true;
    m_present |= uint64_t{1} << m_field;
    return kScalars[static_cast<size_t>(m_field)](v, m_record);
  }
  bool open(Reader& reader, bool object) override {
    if (m_field < 0) {
      reader.skipValue();
      return true;
    }
    m_present |= uint64_t{1} << m_field;
    return kOpens[static_cast<size_t>(m_field)](reader, m_record, object);
  }
  bool close(bool object) override { return object && (m_present & kRequired) == kRequired; }

 private:
  static constexpr auto kFields = R::fields();
  static constexpr size_t kCount = kFieldCount<R>;

  template <size_t I>
  static bool scalarAt(const Scalar& v, R& r) {
    return readScalar(v, r.*(fieldAt<I>(kFields).member));
  }
  template <size_t I>
  static bool openAt(Reader& reader, R& r, bool object) {
    return openValue(reader, r.*(fieldAt<I>(kFields).member), object);
  }

  using ScalarFn = bool (*)(const Scalar&, R&);
  using OpenFn = bool (*)(Reader&, R&, bool);
  static constexpr auto kScalars = []<size_t... I>(std::index_sequence<I...>) {
    return std::array<ScalarFn, kCount>{&scalarAt<I>...};
  }
  (std::make_index_sequence<kCount>{});
  static constexpr auto kOpens = []<size_t... I>(std::index_sequence<I...>) {
    return std::array<OpenFn, kCount>{&openAt<I>...};
  }
  (std::make_index_sequence<kCount>{});
  static constexpr auto kNames = []<size_t... I>(std::index_sequence<I...>) {
    return std::array<std::string_view, kCount>{fieldAt<I>(kFields).name...};
  }
  (std::make_index_sequence<kCount>{});
  static constexpr uint64_t kRequired = []<size_t... I>(std::index_sequence<I...>) {
    return ((fieldAt<I>(kFields).is(record::kRequired) ? uint64_t{1} << I : uint64_t{0}) | ...);
  }
  (std::make_index_sequence<kCount>{});

  int indexOf(std::string_view name) {
    // Texts written by the engine hold the keys in declaration order.
    const size_t next = static_cast<size_t>(m_field + 1);
    if (next < kCount && kNames[next] == name) return static_cast<int>(next);
    for (size_t i = 0; i < kCount; ++i) {
      if (kNames[i] == name) return static_cast<int>(i);
    }
    return -1;
  }

  R& m_record;
  int m_field = -1;
  uint64_t m_seen = 0;
  uint64_t m_present = 0;
};

template <class E>
class ListFrame final : public Frame {
 public:
  explicit ListFrame(List<E>& list) : m_list(list) {}

  bool key(const std::string&) override { return false; }
  bool scalar(const Scalar& v) override {
    if (v.kind == Scalar::Kind::null) return false;
    return readScalar(v, m_items.emplace_back());
  }
  // The element's frame ends before the next element is added, so the
  // reference it holds stays valid.
  bool open(Reader& reader, bool object) override {
    return openValue(reader, m_items.emplace_back(), object);
  }
  bool close(bool object) override {
    if (object) return false;
    m_list = List<E>(std::move(m_items));
    return true;
  }

 private:
  List<E>& m_list;
  std::vector<E> m_items;
};

/// How a text went through the quick lexer.
enum class Lexed { read, refused, unsure };

/// A lexer for the plain texts the engine itself writes, which hands `sax`
/// the very events the JSON library's parser would. Anything it does not read
/// exactly as the library does (a \u escape, a number out of range, a syntax
/// error, a byte-order mark, bytes that are not UTF-8) gives `unsure`, and
/// the library reads the text afresh: the library's lexer keeps every byte
/// for its error messages, which made it most of a cached list's read.
template <class Sax>
class QuickLexer {
 public:
  QuickLexer(std::string_view text, Sax& sax)
      : m_p(text.data()), m_end(text.data() + text.size()), m_sax(sax) {}

  Lexed run() {
    // Open objects as '{' and lists as '[': short nesting needs no allocation.
    std::string open;
    for (;;) {
      skipSpace();
      if (m_p == m_end) return Lexed::unsure;
      const char c = *m_p;
      if (c == '{' || c == '[') {
        ++m_p;
        const bool object = c == '{';
        if (!(object ? m_sax.start_object(kUnknownSize) : m_sax.start_array(kUnknownSize))) {
          return Lexed::refused;
        }
        skipSpace();
        if (m_p != m_end && *m_p == (object ? '}' : ']')) {
          ++m_p;
          if (!(object ? m_sax.end_object() : m_sax.end_array())) return Lexed::refused;
        } else {
          open.push_back(c);
          if (object) {
            const Lexed k = key();
            if (k != Lexed::read) return k;
          }
          continue;
        }
      } else {
        const Lexed v = scalar();
        if (v != Lexed::read) return v;
      }
      // After a value: close what ends here, up to the next value.
      for (;;) {
        if (open.empty()) {
          skipSpace();
          return m_p == m_end ? Lexed::read : Lexed::unsure;
        }
        skipSpace();
        if (m_p == m_end) return Lexed::unsure;
        const bool object = open.back() == '{';
        if (*m_p == ',') {
          ++m_p;
          if (object) {
            const Lexed k = key();
            if (k != Lexed::read) return k;
          }
          break;
        }
        if (*m_p != (object ? '}' : ']')) return Lexed::unsure;
        ++m_p;
        open.pop_back();
        if (!(object ? m_sax.end_object() : m_sax.end_array())) return Lexed::refused;
      }
    }
  }

 private:
  static constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  void skipSpace() {
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r')) ++m_p;
  }

  Lexed key() {
    skipSpace();
    if (m_p == m_end || *m_p != '"' || !string()) return Lexed::unsure;
    if (!m_sax.key(m_text)) return Lexed::refused;
    skipSpace();
    if (m_p == m_end || *m_p != ':') return Lexed::unsure;
    ++m_p;
    return Lexed::read;
  }

  Lexed scalar() {
    bool accepted = false;
    switch (*m_p) {
      case '"':
        if (!string()) return Lexed::unsure;
        accepted = m_sax.string(m_text);
        break;
      case 't':
        if (!literal("true")) return Lexed::unsure;
        accepted = m_sax.boolean(true);
        break;
      case 'f':
        if (!literal("false")) return Lexed::unsure;
        accepted = m_sax.boolean(false);
        break;
      case 'n':
        if (!literal("null")) return Lexed::unsure;
        accepted = m_sax.null();
        break;
      default:
        return number();
    }
    return accepted ? Lexed::read : Lexed::refused;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(m_end - m_p) < word.size() ||
        std::string_view(m_p, word.size()) != word) {
      return false;
    }
    m_p += word.size();
    return true;
  }

  Lexed number() {
    const char* const start = m_p;
    const bool negative = *m_p == '-';
    if (negative) ++m_p;
    if (m_p == m_end) return Lexed::unsure;
    if (*m_p == '0') {
      ++m_p;
      if (m_p != m_end && digit(*m_p)) return Lexed::unsure;
    } else if (digit(*m_p)) {
      while (m_p != m_end && digit(*m_p)) ++m_p;
    } else {
      return Lexed::unsure;
    }
    const char* const integerEnd = m_p;
    bool real = false;
    if (m_p != m_end && *m_p == '.') {
      real = true;
      ++m_p;
      if (m_p == m_end || !digit(*m_p)) return Lexed::unsure;
      while (m_p != m_end && digit(*m_p)) ++m_p;
    }
    if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
      real = true;
      ++m_p;
      if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
      if (m_p == m_end || !digit(*m_p)) return Lexed::unsure;
      while (m_p != m_end && digit(*m_p)) ++m_p;
    }
    if (real) {
      double value = 0;
      const auto [stop, error] = std::from_chars(start, m_p, value);
      // Underflow and overflow are the library's, which words them its way.
      if (error != std::errc{} || stop != m_p || !std::isfinite(value)) return Lexed::unsure;
      m_text.assign(start, m_p);
      return m_sax.number_float(value, m_text) ? Lexed::read : Lexed::refused;
    }
    uint64_t magnitude = 0;
    for (const char* d = negative ? start + 1 : start; d != integerEnd; ++d) {
      const auto digitValue = static_cast<uint64_t>(*d - '0');
      if (magnitude > (std::numeric_limits<uint64_t>::max() - digitValue) / 10) {
        return Lexed::unsure;
      }
      magnitude = magnitude * 10 + digitValue;
    }
    if (!negative) return m_sax.number_unsigned(magnitude) ? Lexed::read : Lexed::refused;
    constexpr uint64_t kLeast = uint64_t{1} << 63;
    if (magnitude > kLeast) return Lexed::unsure;
    const int64_t value = magnitude == kLeast ? std::numeric_limits<int64_t>::min()
                                              : -static_cast<int64_t>(magnitude);
    return m_sax.number_integer(value) ? Lexed::read : Lexed::refused;
  }

  /// The string at m_p into m_text; false where the library would decode it
  /// otherwise or refuse it.
  bool string() {
    ++m_p;
    m_text.clear();
    const char* run = m_p;
    while (m_p != m_end) {
      const auto c = static_cast<unsigned char>(*m_p);
      if (c == '"') {
        m_text.append(run, m_p);
        ++m_p;
        return true;
      }
      if (c == '\\') {
        m_text.append(run, m_p);
        if (++m_p == m_end) return false;
        const char escaped = escape(*m_p);
        if (escaped == 0) return false;
        m_text.push_back(escaped);
        run = ++m_p;
      } else if (c < 0x20) {
        return false;
      } else if (c < 0x80) {
        ++m_p;
      } else {
        const std::size_t length = utf8Length();
        if (length == 0) return false;
        m_p += length;
      }
    }
    return false;
  }

  static char escape(char c) {
    switch (c) {
      case '"':
        return '"';
      case '\\':
        return '\\';
      case '/':
        return '/';
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      default:
        return 0;  // \u and anything else
    }
  }

  /// The length of the well-formed UTF-8 sequence at m_p, 0 for none.
  [[nodiscard]] std::size_t utf8Length() const {
    const auto at = [&](std::size_t i) {
      return m_p + i < m_end ? static_cast<unsigned char>(m_p[i]) : 0u;
    };
    const auto in = [](unsigned v, unsigned lo, unsigned hi) { return v >= lo && v <= hi; };
    const unsigned b0 = at(0);
    if (in(b0, 0xC2, 0xDF)) return in(at(1), 0x80, 0xBF) ? 2 : 0;
    if (in(b0, 0xE0, 0xEF)) {
      const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
      const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
      return in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) ? 3 : 0;
    }
    if (in(b0, 0xF0, 0xF4)) {
      const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
      const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
      return in(at(1), lo, hi) && in(at(2), 0x80, 0xBF) && in(at(3), 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
  }

  const char* m_p;
  const char* const m_end;
  Sax& m_sax;
  std::string m_text;
};

}  // namespace direct

/// Whether readRecordDirectly can read R.
template <class R>
inline constexpr bool kReadsDirectly = Record<R>&& direct::readsDirectly<R>();

/// The record in `text` as readRecord reads the same text parsed whole; none
/// where that read would fail, or where the text has a key twice.
template <Record R>
std::optional<R> readRecordDirectly(std::string_view text) {
  static_assert(kReadsDirectly<R>, "this record has fields that only the tree reader reads");
  std::optional<R> out(std::in_place);
  {
    direct::Reader reader(std::make_unique<direct::RecordFrame<R>>(*out));
    switch (direct::QuickLexer(text, reader).run()) {
      case direct::Lexed::read:
        if (!reader.readWhole()) return std::nullopt;
        return out;
      case direct::Lexed::refused:
        return std::nullopt;
      case direct::Lexed::unsure:
        break;
    }
  }
  out.emplace();
  direct::Reader reader(std::make_unique<direct::RecordFrame<R>>(*out));
  if (!nlohmann::json::sax_parse(text, &reader) || !reader.readWhole()) return std::nullopt;
  return out;
}

}  // namespace core::record
