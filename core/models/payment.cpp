#include "core/models/payment.h"

#include "core/records/record_json.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace core {
namespace {

/// The value under `key`, or nullptr when it is absent or null.
const nlohmann::json* present(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || it->is_null()) return nullptr;
  return &*it;
}

[[noreturn]] void wrongType(const char* key, const char* expected, const nlohmann::json& value) {
  RecordReadError error(std::string("expected ") + expected + ", got " + value.type_name());
  error.prependPath(key);
  throw error;
}

const std::string* optionalText(const nlohmann::json& j, const char* key) {
  const nlohmann::json* v = present(j, key);
  if (!v) return nullptr;
  if (!v->is_string()) wrongType(key, "a text", *v);
  return &v->get_ref<const std::string&>();
}

bool flagOr(const nlohmann::json& j, const char* key, bool fallback) {
  const nlohmann::json* v = present(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) wrongType(key, "true or false", *v);
  return v->get<bool>();
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace

Payment Payment::fromJson(const nlohmann::json& j) {
  return record::readRecord<Payment>(j);
}

nlohmann::ordered_json Payment::toJson() const {
  return record::writeRecord(*this);
}

std::optional<PaymentMethodOption> PaymentMethodOption::tryFromJson(const nlohmann::json& j) {
  if (!j.is_object()) {
    throw RecordReadError(std::string("expected a JSON object for PaymentMethodOption, got ") +
                          j.type_name());
  }
  PaymentMethodOption option;

  const std::string* base = optionalText(j, "baseMethod");
  if (!base) return std::nullopt;
  // Lower-cased but not trimmed: "Payme " is no method.
  const std::string lowered = asciiLower(*base);
  bool matched = false;
  for (const PaymentType type : enumValues<PaymentType>()) {
    if (lowered == enumName(type)) {
      option.baseMethod = type;
      matched = true;
      break;
    }
  }
  if (!matched) return std::nullopt;

  const std::string* id = optionalText(j, "id");
  if (!id) return std::nullopt;
  option.id = *id;

  if (const std::string* name = optionalText(j, "name")) option.name = trimText(*name);
  option.isSystem = flagOr(j, "isSystem", false);
  option.isActive = flagOr(j, "isActive", true);
  if (const nlohmann::json* sort = present(j, "sortOrder")) {
    if (!sort->is_number()) wrongType("sortOrder", "a number", *sort);
    try {
      option.sortOrder = record::readWholeNumber(*sort);
    } catch (RecordReadError& e) {
      e.prependPath("sortOrder");
      throw;
    }
  }
  return option;
}

std::vector<PaymentMethodOption> PaymentMethodOption::listFromJson(const nlohmann::json& list) {
  const Logger& log = Logger::get("cashier.payments");
  std::vector<PaymentMethodOption> options;
  if (!list.is_array()) {
    log.warning(std::string("Payment method options are not a list but ") + list.type_name());
    return options;
  }
  options.reserve(list.size());
  size_t index = 0;
  for (const auto& element : list) {
    try {
      if (auto option = tryFromJson(element)) options.push_back(std::move(*option));
    } catch (const RecordReadError& e) {
      // One bad entry must not take every other payment button with it.
      log.warning("Skipping payment method option " + std::to_string(index), e.describe());
    }
    ++index;
  }
  return options;
}

nlohmann::ordered_json PaymentMethodOption::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["name"] = name;
  j["baseMethod"] = asciiUpper(enumName(baseMethod));
  j["isSystem"] = isSystem;
  j["isActive"] = isActive;
  j["sortOrder"] = sortOrder;
  return j;
}

std::string PaymentMethodOption::toString() const {
  std::string out = "PaymentMethodOption(";
  out += id;
  out += ", ";
  out += name;
  out += ", ";
  out += enumName(baseMethod);
  out += ", system: ";
  out += isSystem ? "true" : "false";
  out += ", active: ";
  out += isActive ? "true" : "false";
  out += ')';
  return out;
}

size_t PaymentMethodOption::hash() const {
  size_t seed = std::hash<std::string_view>{}("PaymentMethodOption");
  seed = record::combineHash(seed, record::hashValue(id));
  seed = record::combineHash(seed, record::hashValue(name));
  seed = record::combineHash(seed, record::hashValue(baseMethod));
  seed = record::combineHash(seed, record::hashValue(isSystem));
  seed = record::combineHash(seed, record::hashValue(isActive));
  seed = record::combineHash(seed, record::hashValue(sortOrder));
  return seed;
}

}  // namespace core
