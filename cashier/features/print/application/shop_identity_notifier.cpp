/*
 * Holds the shop's identity for receipts, empty until a fetch succeeds. ensureLoaded() fetches
 * until one has succeeded, refresh() every time, both through read().
 */
#include "cashier/features/print/application/shop_identity_notifier.h"

#include <optional>
#include <utility>

#include "cashier/features/print/data/shop_identity_repository.h"
#include "cashier/features/print/providers/print_providers.h"

namespace cashier {

core::ShopReceiptIdentity ShopIdentityNotifier::build() {
  if (!m_started) {
    m_started = true;
    spawnOnLaterTurn(&ShopIdentityNotifier::ensureLoaded);
  }
  return {};
}

QCoro::Task<> ShopIdentityNotifier::ensureLoaded() {
  if (m_loaded) co_return;
  // Set before the wait so that a second call meanwhile does not fetch again; a failure clears it,
  // so a later call retries.
  m_loaded = true;
  const bool succeeded = co_await read();
  if (!succeeded) m_loaded = false;
}

QCoro::Task<> ShopIdentityNotifier::refresh() {
  co_await read();
}

QCoro::Task<bool> ShopIdentityNotifier::read() {
  const auto alive = guard();
  const auto repository = ref().read(shopIdentityRepositoryProvider);
  if (!repository) co_return false;
  auto fetching = repository->fetch();
  const std::optional<core::ShopReceiptIdentity> identity = co_await std::move(fetching);
  if (!alive || !identity) co_return false;
  m_loaded = true;
  if (*identity != state()) setState(*identity);
  co_return true;
}

}  // namespace cashier
