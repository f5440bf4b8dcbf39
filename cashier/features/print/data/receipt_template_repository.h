#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "printing/print_job.h"
#include "printing/receipt_template.h"

namespace cashier {

class ApiClient;

/// The branch's receipt templates by the job type they lay out; a type
/// without one prints in the catalog's default layout.
using ReceiptTemplates = std::map<printing::PrintJobType, printing::ReceiptTemplate>;

/// The templates of an answer of GET "/receipt-templates", or of the cache
/// read as a 200 answer: none unless the status is 200 and "templates" is an
/// object. An entry under a key that names no job type, or that does not
/// read as a template, is dropped alone; each kept one is brought in line
/// with the catalog of its type. May be empty.
[[nodiscard]] std::optional<ReceiptTemplates> parseReceiptTemplates(int status,
                                                                    const nlohmann::json& body);

/// The cache text of `templates`: {"templates": {type name: template}}.
[[nodiscard]] std::string receiptTemplatesCacheText(const ReceiptTemplates& templates);

/// The cache text read back as a 200 answer; throws the parser's error for a
/// text that is no JSON.
[[nodiscard]] std::optional<ReceiptTemplates> parseReceiptTemplatesCache(std::string_view text);

/// The server's receipt templates.
class ReceiptTemplateRepository {
 public:
  explicit ReceiptTemplateRepository(std::shared_ptr<ApiClient> api);

  /// None when the request fails or the answer is unusable: keep the last.
  QCoro::Task<std::optional<ReceiptTemplates>> fetchAll();

 private:
  std::shared_ptr<ApiClient> m_api;
};

}  // namespace cashier
