#pragma once

// Writes a record straight to compact JSON text: byte for byte what
// dumpJson(writeRecord(r, form)) gives, without building the JSON tree first,
// which costs as much again as writing the text. Include it in .cpp files only.
//
// Nones::leftOut also leaves out, at every depth, the key of every field that
// holds none: reading takes an absent key exactly as null, and a cache of
// thousands of rows is read faster for it.

#include <charconv>
#include <cmath>
#include <string>

#include "core/records/record.h"
#include "core/records/record_json.h"
#include "core/utils/json_text.h"
#include "core/utils/real_text.h"

namespace core::record {

template <class T>
void appendJsonValue(std::string& out, const T& v, WriteForm form, Nones nones);

/// Appends a field's key, after a comma unless it is the first. Field names
/// are plain ASCII identifiers: nothing to escape.
void appendKey(std::string& out, bool& first, std::string_view name);

/// The record's fields, compiled here whether or not the record has them out of line.
template <Record R>
void appendRecordFields(std::string& out, const R& r, WriteForm form, Nones nones) {
  out += '{';
  bool first = true;
  std::string_view field;
  try {
    record::applyFields(
        [&](const auto&... f) {
          (
              [&] {
                if (leavesOut(f, r, form)) return;
                if (nones == Nones::leftOut && holdsNone(r.*(f.member))) return;
                field = f.name;
                appendKey(out, first, f.name);
                appendJsonValue(out, writtenValue(f, r), form, nones);
              }(),
              ...);
        },
        R::fields());
  } catch (const JsonWriteError& e) {
    throwInField(R::kTypeName, field, e);
  }
  out += '}';
}

template <Record R>
void appendRecordJson(std::string& out, const R& r, WriteForm form = WriteForm::wire,
                      Nones nones = Nones::asDeclared) {
  if constexpr (JsonOutOfLine<R>) {
    r.appendJson(out, form, nones);
  } else {
    appendRecordFields(out, r, form, nones);
  }
}

template <class T>
void appendJsonValue(std::string& out, const T& v, WriteForm form, Nones nones) {
  if constexpr (IsOptional<T>::value) {
    if (v) {
      appendJsonValue(out, *v, form, nones);
    } else {
      out += "null";
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    appendJsonString(out, v);
  } else if constexpr (std::is_same_v<T, double>) {
    if (!std::isfinite(v)) {
      throw JsonWriteError("a real that is not finite cannot be written as JSON");
    }
    appendRealText(out, v);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<T, int64_t>) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, res.ptr);
  } else if constexpr (std::is_same_v<T, DateTime>) {
    appendJsonString(out, v.toIso8601());
  } else if constexpr (WireEnum<T>) {
    appendJsonString(out, enumWire(v));
  } else if constexpr (IsList<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ',';
      first = false;
      appendJsonValue(out, e, form, nones);
    }
    out += ']';
  } else if constexpr (std::is_same_v<T, SharedJsonObject>) {
    out += v ? dumpJson(*v) : std::string("null");
  } else if constexpr (std::is_same_v<T, TextMap>) {
    out += '{';
    bool first = true;
    for (const auto& [name, value] : v) {
      if (!first) out += ',';
      first = false;
      appendJsonString(out, name);
      out += ':';
      appendJsonString(out, value);
    }
    out += '}';
  } else if constexpr (Record<T>) {
    appendRecordJson(out, v, form, nones);
  } else {
    static_assert(sizeof(T) == 0, "no JSON text for this field type");
  }
}

/// The compact JSON text of `r` in the given form.
template <Record R>
std::string writeRecordText(const R& r, WriteForm form = WriteForm::wire,
                            Nones nones = Nones::asDeclared) {
  std::string out;
  out.reserve(1024);
  appendRecordJson(out, r, form, nones);
  return out;
}

}  // namespace core::record

/// Defines, in the record's .cpp, what CORE_RECORD_JSON_OUT_OF_LINE declares.
#define CORE_RECORD_JSON_DEFINE(R)                                            \
  R R::readJson(const nlohmann::json& j, ::core::record::ReadContext& ctx) {  \
    return ::core::record::readRecordFields<R>(j, ctx);                       \
  }                                                                           \
  nlohmann::ordered_json R::writeJson(::core::record::WriteForm form) const { \
    return ::core::record::writeRecordFields(*this, form);                    \
  }                                                                           \
  void R::appendJson(std::string& out, ::core::record::WriteForm form,        \
                     ::core::record::Nones nones) const {                     \
    ::core::record::appendRecordFields(out, *this, form, nones);              \
  }
