/*
 * Reads receipt templates from JSON, writes them back and fits them to the blocks of a job type.
 * Each section read keeps its source object, so keys this code does not interpret survive a round
 * trip. The block tables serve both as the filter of known ids and as the default order, which is
 * why a default template is just an empty one reconciled.
 */
#include "printing/receipt_template.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

namespace printing {
namespace {

using namespace blocks;

// An id missing from a type's table is dropped from that type's templates. The array size must
// match the list: a larger one would leave an empty id at the end, which reconcile would add as a
// section.
constexpr std::array<std::string_view, 11> kReceiptBlocks{logo,   shopHeader, orderDetails, items,
                                                          totals, payments,   fiscal,       qr,
                                                          footer, thanks,     footerLogo};
// Has no fiscal or qr, so a pre-receipt template that names them loses them in reconcile.
constexpr std::array<std::string_view, 10> kPreReceiptBlocks{
    logo, shopHeader, preheader, orderDetails, items, totals, payments, footer, thanks, footerLogo};
constexpr std::array<std::string_view, 3> kKitchenBlocks{station, orderDetails, items};
constexpr std::array<std::string_view, 2> kReportBlocks{title, lines};

template <class J>
std::optional<ReceiptTemplateSection> readSection(const J& value) {
  if (!value.is_object()) return std::nullopt;
  const auto id = value.find("id");
  if (id == value.end() || !id->is_string()) return std::nullopt;
  ReceiptTemplateSection section;
  section.id = id->template get<std::string>();
  const auto visible = value.find("visible");
  // Only the boolean false hides a section; 0, null or the text "false" leave it visible.
  section.visible =
      visible == value.end() || !visible->is_boolean() || visible->template get<bool>();
  // Copied key by key because J may be either JSON type. Keys keep the order in which `value`
  // iterates: as written for ordered_json, sorted for plain json.
  nlohmann::ordered_json source = nlohmann::ordered_json::object();
  for (auto it = value.begin(); it != value.end(); ++it) source[it.key()] = *it;
  section.source = std::make_shared<const nlohmann::ordered_json>(std::move(source));
  return section;
}

template <class J>
std::optional<ReceiptTemplate> readTemplate(const J& value) {
  if (!value.is_object()) return std::nullopt;
  ReceiptTemplate tmpl;
  // Null reads like an absent key here and for "type" and "sections" below. A version of 1.0 is a
  // floating-point number and rejects the template.
  if (const auto v = value.find("version"); v != value.end() && !v->is_null()) {
    if (!v->is_number_integer()) return std::nullopt;
    tmpl.version = v->template get<int64_t>();
  }
  if (const auto t = value.find("type"); t != value.end() && !t->is_null()) {
    if (!t->is_string()) return std::nullopt;
    const auto type = core::enumFromWire<PrintJobType>(t->template get_ref<const std::string&>());
    if (!type) return std::nullopt;
    tmpl.type = *type;
  }
  if (const auto s = value.find("sections"); s != value.end() && !s->is_null()) {
    if (!s->is_array()) return std::nullopt;
    for (const auto& element : *s) {
      // A bad section costs only itself, while a bad version or type rejects the whole template.
      if (auto section = readSection(element)) tmpl.sections.push_back(std::move(*section));
    }
  }
  return tmpl;
}

}  // namespace

nlohmann::ordered_json ReceiptTemplateSection::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["visible"] = visible;
  if (source) {
    for (auto it = source->begin(); it != source->end(); ++it) {
      // Skipping these two keeps the old values in `source` from overwriting the current fields,
      // so a section read as visible and hidden later is written as hidden.
      if (it.key() != "id" && it.key() != "visible") j[it.key()] = *it;
    }
  }
  return j;
}

// The cheap fields are compared before any JSON is built. A section without `source` equals one
// whose source holds nothing beyond "id" and "visible".
bool operator==(const ReceiptTemplateSection& a, const ReceiptTemplateSection& b) {
  return a.id == b.id && a.visible == b.visible && a.toJson() == b.toJson();
}

std::optional<ReceiptTemplate> ReceiptTemplate::fromJson(const nlohmann::json& value) {
  return readTemplate(value);
}

std::optional<ReceiptTemplate> ReceiptTemplate::fromJson(const nlohmann::ordered_json& value) {
  return readTemplate(value);
}

nlohmann::ordered_json ReceiptTemplate::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["version"] = version;
  j["type"] = core::enumWire(type);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& section : sections) list.push_back(section.toJson());
  j["sections"] = std::move(list);
  return j;
}

// One visible section with the id is enough, even if an earlier one with the same id is hidden.
bool ReceiptTemplate::shows(std::string_view id) const {
  return std::any_of(sections.begin(), sections.end(),
                     [&](const ReceiptTemplateSection& s) { return s.id == id && s.visible; });
}

std::span<const std::string_view> ReceiptTemplateCatalog::blockIds(PrintJobType type) {
  switch (type) {
    case PrintJobType::receipt:
      return kReceiptBlocks;
    case PrintJobType::preReceipt:
      return kPreReceiptBlocks;
    case PrintJobType::kitchenTicket:
      return kKitchenBlocks;
    case PrintJobType::report:
    case PrintJobType::custom:
      return kReportBlocks;
  }
  // Reached only by a value outside the enumerators; with no known ids, reconcile then returns no
  // sections.
  return {};
}

// Omitted blocks go to the end, not to their default place: a kitchen template of items, logo,
// items becomes items, station, orderDetails.
ReceiptTemplate ReceiptTemplateCatalog::reconcile(const ReceiptTemplate& tmpl, PrintJobType type) {
  const auto known = blockIds(type);
  ReceiptTemplate out;
  out.version = tmpl.version;
  out.type = type;
  // The views point into the strings of `tmpl`, which stays unchanged here. Views into
  // `out.sections` could dangle when that vector grows.
  std::set<std::string_view> placed;
  for (const auto& section : tmpl.sections) {
    const bool isKnown = std::find(known.begin(), known.end(), section.id) != known.end();
    // Only known ids reach the insert, whose `second` is false for a repeat, so the first
    // occurrence keeps its place and visibility.
    if (isKnown && placed.insert(section.id).second) out.sections.push_back(section);
  }
  for (const auto id : known) {
    if (!placed.contains(id)) out.sections.push_back({std::string(id), true, nullptr});
  }
  return out;
}

ReceiptTemplate ReceiptTemplateCatalog::defaultTemplate(PrintJobType type) {
  return reconcile(ReceiptTemplate{0, type, {}}, type);
}

}  // namespace printing
