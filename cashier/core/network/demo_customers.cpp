/*
 * Keeps the demo's customers in a vector, searches them and adds new ones. The constructor seeds
 * two customers, listed() filters them by name or phone digits, and made() appends one from a
 * request body. Records are only ever appended, so the listing follows the order of creation.
 */
#include "cashier/core/network/demo_customers.h"

#include <algorithm>

#include <QString>
#include <nlohmann/json.hpp>

#include "cashier/core/network/demo_body_reads.h"

namespace cashier {

namespace {

using demo_body::valueOf;
using nlohmann::ordered_json;

constexpr std::size_t kMostListed = 50;

// Drops spaces, plus signs and dashes so that phones compare by digits alone: "+998 71 200 10 20"
// becomes "998712001020", and a search for "200-10" finds it as "20010".
std::string digitsOf(const std::string& text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
               [](char c) { return c >= '0' && c <= '9'; });
  return digits;
}

// A missing text and one of blanks only both come back as none, so callers need a single check.
std::optional<std::string> trimmed(const std::optional<nlohmann::json>& body, const char* key) {
  const auto text = valueOf<std::string>(body, key);
  if (!text) return std::nullopt;
  std::string out = QString::fromStdString(*text).trimmed().toStdString();
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace

// The ids of the debts' sample customers, so a debt sale finds them here too.
DemoCustomers::DemoCustomers(core::DateTime start) {
  const auto seed = [&](std::string id, std::string name, std::optional<std::string> phone) {
    core::Customer customer;
    customer.id = std::move(id);
    customer.name = std::move(name);
    customer.phone = std::move(phone);
    customer.createdAt = start;
    customer.updatedAt = start;
    m_kept.push_back(std::move(customer));
  };
  seed("demo-customer-1", "TEXNO MChJ", "+998 71 200 10 20");
  seed("demo-customer-2", "Dilnoza Rahimova", "+998 90 555 12 34");
}

ordered_json DemoCustomers::listed(const std::map<std::string, std::string>& query) const {
  const auto q = query.find("q");
  const QString text = q == query.end() ? QString() : QString::fromStdString(q->second).trimmed();
  const std::string digits = digitsOf(text.toStdString());
  std::size_t size = kMostListed;
  if (const auto given = query.find("size"); given != query.end()) {
    // The size can only lower the limit: "10" gives 10, "200" gives 50, and text without a leading
    // number reads as 0 and lists nothing.
    size = std::min<std::size_t>(kMostListed, std::strtoul(given->second.c_str(), nullptr, 10));
  }
  ordered_json items = ordered_json::array();
  for (const core::Customer& customer : m_kept) {
    if (items.size() >= size) break;
    const bool byName = QString::fromStdString(customer.name).contains(text, Qt::CaseInsensitive);
    // The check for empty digits matters: find("") succeeds at position 0, so without it a search
    // by letters alone would match every customer.
    const bool byPhone =
        !digits.empty() && digitsOf(customer.phone.value_or("")).find(digits) != std::string::npos;
    if (text.isEmpty() || byName || byPhone) items.push_back(customer.toJson());
  }
  return ordered_json{{"items", std::move(items)}};
}

int DemoCustomers::made(const std::optional<nlohmann::json>& body, core::DateTime now,
                        ordered_json& value) {
  const std::optional<std::string> name = trimmed(body, "name");
  if (!name) {
    value = ordered_json{{"detail", "Mijoz ismi bo'sh bo'la olmaydi"}};
    return 400;
  }
  core::Customer customer;
  // The count goes up only after the name was accepted, so a refused body uses no number. The
  // "demo-cust-" prefix keeps these ids apart from the seeded "demo-customer-" ones.
  customer.id = "demo-cust-" + std::to_string(++m_count);
  customer.name = *name;
  customer.phone = trimmed(body, "phone");
  customer.address = trimmed(body, "address");
  customer.createdAt = now;
  customer.updatedAt = now;
  m_kept.push_back(customer);
  value = customer.toJson();
  return 201;
}

}  // namespace cashier
