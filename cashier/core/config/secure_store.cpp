/*
 * Gives secure-store errors one readable text and lets a store count as available unless its class
 * overrides that.
 */
#include "cashier/core/config/secure_store.h"

namespace cashier {
namespace {

// Absent parts show as "null": code "Error" with message "locked" gives "SecureStoreError(Error,
// locked, null)".
std::string describe(const std::string& code, const std::optional<std::string>& message,
                     const std::optional<std::string>& details) {
  return "SecureStoreError(" + code + ", " + message.value_or("null") + ", " +
         details.value_or("null") + ")";
}

}  // namespace

// The base is initialised first, so describe reads the arguments before the members move them
// away.
SecureStoreError::SecureStoreError(std::string code, std::optional<std::string> message,
                                   std::optional<std::string> details)
    : std::runtime_error(describe(code, message, details)),
      m_code(std::move(code)),
      m_message(std::move(message)),
      m_details(std::move(details)) {}

QCoro::Task<std::optional<std::string>> SecureStore::unavailableReason() {
  co_return std::nullopt;
}

}  // namespace cashier
