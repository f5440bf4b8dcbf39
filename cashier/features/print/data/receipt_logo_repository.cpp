/*
 * Fetches one logo and sorts the answer into three outcomes: none for unknown, an empty answer for
 * no logo, and a decoded logo. A caller can thus tell a removed logo from a failed request.
 */
#include "cashier/features/print/data/receipt_logo_repository.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/network/api_client.h"
#include "core/utils/logger.h"
#include "printing/logo_codec.h"

namespace cashier {

std::optional<ReceiptLogoAnswer> parseReceiptLogo(int status, const nlohmann::json& body) {
  if (status != 200 || !body.is_object()) return std::nullopt;
  const auto ready = body.find("ready");
  // The type is tested before the read, since get<bool> throws on anything but a boolean.
  if (ready == body.end() || !ready->is_boolean() || !ready->get<bool>()) return std::nullopt;
  const auto logo = body.find("logo");
  if (logo == body.end() || logo->is_null()) return ReceiptLogoAnswer{};
  auto decoded = printing::decodeLogoBitsFromWire(*logo);
  if (!decoded) return std::nullopt;
  ReceiptLogoAnswer answer;
  // Each parse makes a new object, even for the same bits, so a different pointer means a logo
  // read anew, not necessarily another picture.
  answer.logo = std::make_shared<const nlohmann::ordered_json>(std::move(*decoded));
  if (const auto bits = logo->find("bitsBase64"); bits != logo->end() && bits->is_string()) {
    answer.bitsBase64 = bits->get<std::string>();
  }
  return answer;
}

ReceiptLogoRepository::ReceiptLogoRepository(std::shared_ptr<ApiClient> api, std::string path)
    : m_api(std::move(api)), m_path(std::move(path)) {}

QCoro::Task<std::optional<ReceiptLogoAnswer>> ReceiptLogoRepository::fetch() {
  std::exception_ptr error;
  try {
    const ApiResponse answer = co_await m_api->get(m_path);
    // Parsed inside the try, so an exception from reading the body ends as none too.
    co_return parseReceiptLogo(answer.statusCode(), answer.data());
  } catch (...) {
    error = std::current_exception();
  }
  core::Logger::get("cashier.receiptLogo")
      .fine(m_path + " fetch failed (unknown, keep last): " + describeError(error));
  co_return std::nullopt;
}

}  // namespace cashier
