#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include "core/records/record.h"

namespace cashier {

class ApiClient;

/// What the server said about a logo. The empty answer (no logo, no text)
/// says that it has none.
struct ReceiptLogoAnswer {
  /// The logo map {"width", "height", "bits"} of `printing::decodeLogoBitsFromWire`.
  core::SharedJsonObject logo;
  /// The "bitsBase64" the server sent for it.
  std::optional<std::string> bitsBase64;

  [[nodiscard]] bool empty() const { return !logo && !bitsBase64; }
};

/// The answer of GET "/receipt-logo" or "/receipt-footer-logo": only a 200
/// whose "ready" is true tells anything; then a null or absent "logo" is the
/// empty answer, and a logo that decodes gives it with its text. None for
/// everything else, a logo whose bits are too short or no base64 included.
[[nodiscard]] std::optional<ReceiptLogoAnswer> parseReceiptLogo(int status,
                                                                const nlohmann::json& body);

/// One logo of the branch's receipts, at its path.
class ReceiptLogoRepository {
 public:
  ReceiptLogoRepository(std::shared_ptr<ApiClient> api, std::string path);

  /// None when the request fails or the answer tells nothing: keep the last.
  QCoro::Task<std::optional<ReceiptLogoAnswer>> fetch();

 private:
  std::shared_ptr<ApiClient> m_api;
  std::string m_path;
};

}  // namespace cashier
