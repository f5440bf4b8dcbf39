/*
 * Holds one receipt logo as state, filled first from a preference and then from the repository.
 * build() answers null at once and leaves the work to a later turn, where the seed runs before the
 * refresh. The two share m_bitsBase64, which lets a repeated answer be dropped, and m_refreshed,
 * which keeps a late seed out. Trouble with the preference is only logged and leaves the state as
 * it was.
 */
#include "cashier/features/print/application/receipt_logo_notifier.h"

#include <exception>
#include <utility>

#include <QCoro/QCoroFuture>
#include <nlohmann/json.hpp>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/print/data/receipt_logo_repository.h"
#include "core/utils/json_parse.h"
#include "core/utils/json_text.h"
#include "core/utils/logger.h"
#include "printing/logo_codec.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.receiptLogo.provider");
}

}  // namespace

ReceiptLogoNotifier::ReceiptLogoNotifier(std::string cacheKey, const RepositoryProvider& repository)
    : m_cacheKey(std::move(cacheKey)), m_repository(&repository) {}

core::SharedJsonObject ReceiptLogoNotifier::build() {
  if (!m_started) {
    m_started = true;
    spawnOnLaterTurn(&ReceiptLogoNotifier::seedThenRefresh);
  }
  return nullptr;
}

QCoro::Task<> ReceiptLogoNotifier::seedThenRefresh() {
  seedFromCache();
  co_await refresh();
}

void ReceiptLogoNotifier::seedFromCache() {
  // A null state alone does not tell "nothing yet" from "the server has no logo"; m_refreshed
  // does, so a removed logo is not brought back.
  if (m_refreshed || state()) return;
  try {
    const auto preferences = ref().read(preferencesProvider);
    const auto text = preferences->getString(m_cacheKey);
    if (!text) return;
    const nlohmann::json stored = core::parseJson(*text);
    auto logo = printing::decodeLogoBitsFromWire(stored);
    if (!logo) {
      logger().fine(m_cacheKey + " seed failed: the entry holds no logo");
      return;
    }
    if (m_refreshed || state()) return;
    // at() and get() throw on a missing or non-text entry, and they run before setState(), so a
    // malformed entry changes nothing.
    m_bitsBase64 = stored.at("bitsBase64").get<std::string>();
    setState(std::make_shared<const nlohmann::ordered_json>(std::move(*logo)));
  } catch (...) {
    logger().fine(m_cacheKey + " seed failed: " + describeError(std::current_exception()));
  }
}

QCoro::Task<> ReceiptLogoNotifier::refresh() {
  const auto alive = guard();
  const auto repository = ref().read(*m_repository);
  if (!repository) co_return;
  auto fetching = repository->fetch();
  const std::optional<ReceiptLogoAnswer> answer = co_await std::move(fetching);
  // `alive` is tested before any member is touched, as the notifier may be gone after the wait. An
  // empty `answer` keeps the present logo, unlike an answer whose logo is null, which clears it.
  if (!alive || !answer) co_return;
  // The text must be present to count as a repeat: with no logo applied and none in the answer the
  // two are equal, yet m_refreshed must still be set and the preference removed.
  if (answer->bitsBase64 && answer->bitsBase64 == m_bitsBase64) co_return;
  m_refreshed = true;
  m_bitsBase64 = answer->bitsBase64;
  setState(answer->logo);
  co_await store(answer->logo);
}

QCoro::Task<> ReceiptLogoNotifier::store(core::SharedJsonObject logo) {
  std::exception_ptr error;
  // Starts true so that a logo encodeLogoBitsForWire() gives nothing for is passed over without a
  // message about the write.
  bool saved = true;
  try {
    const auto preferences = ref().read(preferencesProvider);
    if (!logo) {
      saved = co_await preferences->remove(m_cacheKey);
    } else if (const auto wire = printing::encodeLogoBitsForWire(*logo)) {
      saved = co_await preferences->setString(m_cacheKey, core::dumpJson(*wire));
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    logger().fine(m_cacheKey + " save failed: " + describeError(error));
  } else if (!saved) {
    logger().fine(m_cacheKey + " save failed: the preference file did not take the write");
  }
}

}  // namespace cashier
