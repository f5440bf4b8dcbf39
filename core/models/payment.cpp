/*
 * Converts payments through the shared record templates and configurable payment methods by hand.
 * An option can be refused in two ways: a missing or unknown base method or a missing id gives
 * none, while a key of the wrong type throws. The list reader absorbs both, so the remaining
 * entries survive.
 */
#include "core/models/payment.h"

#include "core/records/lenient_json.h"
#include "core/records/record_json.h"
#include "core/utils/logger.h"
#include "core/utils/text.h"

namespace core {
namespace {

// Changes only the bytes A to Z, whatever the locale, so UTF-8 text beyond ASCII passes through
// intact: "CASH" becomes "cash".
std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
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

std::string Payment::toString() const {
  return record::toString(*this);
}

std::optional<PaymentMethodOption> PaymentMethodOption::tryFromJson(const nlohmann::json& j) {
  lenient::expectObject(j, "PaymentMethodOption");
  PaymentMethodOption option;

  // Settled before the id is looked at, so an entry with an unknown method and a numeric id gives
  // none instead of throwing.
  const std::optional<std::string> base = lenient::valueAt<std::string>(j, "baseMethod");
  if (!base) return std::nullopt;
  // Lower-cased but not trimmed: "Payme " is no method.
  const std::string lowered = asciiLower(*base);
  // A new option already holds cash as its base method, so without this flag an unknown text would
  // pass for a cash option.
  bool matched = false;
  for (const PaymentType type : enumValues<PaymentType>()) {
    if (lowered == enumName(type)) {
      option.baseMethod = type;
      matched = true;
      break;
    }
  }
  if (!matched) return std::nullopt;

  const std::optional<std::string> id = lenient::valueAt<std::string>(j, "id");
  if (!id) return std::nullopt;
  option.id = *id;

  // A missing name does not drop the option; the name stays empty.
  if (const auto name = lenient::valueAt<std::string>(j, "name")) option.name = trimText(*name);
  option.isSystem = lenient::valueAt<bool>(j, "isSystem").value_or(false);
  option.isActive = lenient::valueAt<bool>(j, "isActive").value_or(true);
  option.sortOrder = lenient::valueAt<int64_t>(j, "sortOrder").value_or(0);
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
    // Only RecordReadError is absorbed for a single element; another exception type would end the
    // whole read.
    try {
      if (auto option = tryFromJson(element)) options.push_back(std::move(*option));
    } catch (const RecordReadError& e) {
      // One bad entry must not take every other payment button with it.
      log.warning("Skipping payment method option " + std::to_string(index), e.describe());
    }
    // Runs for dropped elements too, so the logged number is the position in the received list,
    // not in the result.
    ++index;
  }
  return options;
}

nlohmann::ordered_json PaymentMethodOption::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["id"] = id;
  j["name"] = name;
  j["baseMethod"] = toUpperForMatch(enumName(baseMethod));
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

// Mixes the same members that operator== compares. Equal options must hash alike, so a member that
// equality ignores must not be added here.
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
