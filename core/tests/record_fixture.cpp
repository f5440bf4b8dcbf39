/*
 * Connects the fixture records to the engine's templates, so that suites can call plain member
 * functions. Reading from text parses a tree and fills the record from it. Writing goes either
 * straight to text or through a tree that is then dumped, and the suites compare the two results.
 */
#include "record_fixture.h"

#include <algorithm>

#include "core/records/record_json.h"
#include "core/records/record_json_text.h"

namespace fixture {

// Moves 2.5 to 1 and -1 to 0, and returns 0.25 unchanged.
double clampToUnit(double value) {
  return std::clamp(value, 0.0, 1.0);
}

Sample Sample::fromJson(const nlohmann::json& j) {
  return record::readRecord<Sample>(j);
}

Sample Sample::fromJsonText(std::string_view text) {
  return fromJson(record::parseJsonText(text));
}

nlohmann::ordered_json Sample::toJson() const {
  return record::writeRecord(*this);
}

std::string Sample::toJsonText() const {
  return core::dumpJson(toJson());
}

Ruled Ruled::fromJson(const nlohmann::json& j, DateTime now, bool* tookNow) {
  // The context carries the time in and the fallback flag out, so it must outlive the read. If the
  // read throws, the caller's flag is left untouched.
  record::ReadContext ctx{.now = now};
  Ruled r = record::readRecord<Ruled>(j, ctx);
  if (tookNow != nullptr) *tookNow = ctx.tookNow;
  return r;
}

std::string Ruled::toJsonText() const {
  return record::writeRecordText(*this);
}

std::string Ruled::toTreeJsonText() const {
  return core::dumpJson(record::writeRecord(*this));
}

Ledger Ledger::fromJsonText(std::string_view text) {
  return record::readRecord<Ledger>(record::parseJsonText(text));
}

std::string Ledger::toJsonText(record::WriteForm form) const {
  return record::writeRecordText(*this, form);
}

std::string Ledger::toTreeJsonText(record::WriteForm form) const {
  return core::dumpJson(record::writeRecord(*this, form));
}

// Counterpart of `CORE_RECORD_JSON_OUT_OF_LINE(Slip)` in the header; a record that uses one needs
// the other.
CORE_RECORD_JSON_DEFINE(Slip)

Book Book::fromJsonText(std::string_view text, DateTime now, bool* tookNow) {
  record::ReadContext ctx{.now = now};
  Book b = record::readRecord<Book>(record::parseJsonText(text), ctx);
  if (tookNow != nullptr) *tookNow = ctx.tookNow;
  return b;
}

std::string Book::toJsonText(record::WriteForm form, record::Nones nones) const {
  return record::writeRecordText(*this, form, nones);
}

std::string Book::toTreeJsonText(record::WriteForm form) const {
  return core::dumpJson(record::writeRecord(*this, form));
}

}  // namespace fixture
