/*
 * Reads receipt templates from a server answer or from the cache text, both through
 * parseReceiptTemplates, so cached entries are checked and reconciled with the catalog again. The
 * cache writer produces the shape that function reads, and the two must change together. A failed
 * fetch becomes none, while a cache text that is no JSON throws.
 */
#include "cashier/features/print/data/receipt_template_repository.h"

#include <exception>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client.h"
#include "core/enums/wire_enum.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"

namespace cashier {

std::optional<ReceiptTemplates> parseReceiptTemplates(int status, const nlohmann::json& body) {
  if (status != 200 || !body.is_object()) return std::nullopt;
  const auto found = body.find("templates");
  if (found == body.end() || !found->is_object()) return std::nullopt;
  ReceiptTemplates templates;
  for (auto it = found->begin(); it != found->end(); ++it) {
    const auto type = core::enumFromWire<printing::PrintJobType>(it.key());
    if (!type || !it->is_object()) continue;
    try {
      auto read = printing::ReceiptTemplate::fromJson(*it);
      // A template can be refused in two ways, by none or by an exception, and both skip just this
      // entry.
      if (!read) continue;
      templates.insert_or_assign(*type, printing::ReceiptTemplateCatalog::reconcile(*read, *type));
    } catch (const std::exception&) {
      // That entry alone is dropped.
    }
  }
  // An empty "templates" object gives an empty map, which is an answer; none is kept for answers
  // that tell nothing.
  return templates;
}

std::string receiptTemplatesCacheText(const ReceiptTemplates& templates) {
  nlohmann::ordered_json entries = nlohmann::ordered_json::object();
  for (const auto& [type, tmpl] : templates) {
    // The name written here must be one that enumFromWire reads back, or the entry is dropped when
    // the cache is loaded.
    entries[std::string(core::enumName(type))] = tmpl.toJson();
  }
  nlohmann::ordered_json cache = nlohmann::ordered_json::object();
  cache["templates"] = std::move(entries);
  return core::dumpJson(cache);
}

std::optional<ReceiptTemplates> parseReceiptTemplatesCache(std::string_view text) {
  return parseReceiptTemplates(200, core::parseJson(text));
}

ReceiptTemplateRepository::ReceiptTemplateRepository(std::shared_ptr<ApiClient> api)
    : m_api(std::move(api)) {}

QCoro::Task<std::optional<ReceiptTemplates>> ReceiptTemplateRepository::fetchAll() {
  std::exception_ptr error;
  try {
    const ApiResponse answer = co_await m_api->get("/receipt-templates");
    co_return parseReceiptTemplates(answer.statusCode(), answer.data());
  } catch (...) {
    error = std::current_exception();
  }
  core::Logger::get("cashier.receiptTemplates")
      .fine("receipt templates fetch failed (unknown, keep last): " + describeError(error));
  co_return std::nullopt;
}

}  // namespace cashier
