/*
 * Holds the receipt templates as state, filled from the preference first and from the repository
 * after it. build() returns an empty set at once and starts that work on a later turn, one time
 * only. m_refreshed marks that the repository has answered, after which the cache is no longer
 * read into the state. Cache errors are logged and go no further.
 */
#include "cashier/features/print/application/receipt_templates_notifier.h"

#include <exception>
#include <string>

#include <QCoro/QCoroFuture>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "core/utils/logger.h"

namespace cashier {

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.receiptTemplates.provider");
}

}  // namespace

ReceiptTemplates ReceiptTemplatesNotifier::build() {
  if (!m_started) {
    m_started = true;
    spawnOnLaterTurn(&ReceiptTemplatesNotifier::seedThenRefresh);
  }
  return {};
}

QCoro::Task<> ReceiptTemplatesNotifier::seedThenRefresh() {
  seedFromCache();
  co_await refresh();
}

void ReceiptTemplatesNotifier::seedFromCache() {
  // An empty answer from the repository leaves the state empty too, so the flag is needed to stop
  // old cached templates from returning.
  if (m_refreshed || !state().empty()) return;
  try {
    const auto preferences = ref().read(preferencesProvider);
    const auto text = preferences->getString(kReceiptTemplatesCacheKey);
    if (!text) return;
    const auto cached = parseReceiptTemplatesCache(*text);
    if (!cached) {
      logger().fine("receipt templates cache seed failed: the entry holds no templates");
      return;
    }
    // An empty cache equals the starting state, so setting it would change nothing.
    if (!cached->empty() && !m_refreshed && state().empty()) setState(*cached);
  } catch (...) {
    logger().fine("receipt templates cache seed failed: " +
                  describeError(std::current_exception()));
  }
}

QCoro::Task<> ReceiptTemplatesNotifier::refresh() {
  const auto alive = guard();
  const auto repository = ref().read(receiptTemplateRepositoryProvider);
  if (!repository) co_return;
  auto fetching = repository->fetchAll();
  const std::optional<ReceiptTemplates> templates = co_await std::move(fetching);
  // No answer keeps both the state and the cache, while an empty set of templates replaces both.
  if (!alive || !templates) co_return;
  m_refreshed = true;
  // Set before the write, so a failed save still leaves the new templates in use until the next
  // start.
  setState(*templates);
  std::exception_ptr error;
  bool saved = false;
  try {
    const auto preferences = ref().read(preferencesProvider);
    saved = co_await preferences->setString(std::string(kReceiptTemplatesCacheKey),
                                            receiptTemplatesCacheText(*templates));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    logger().fine("receipt templates cache save failed: " + describeError(error));
  } else if (!saved) {
    logger().fine(
        "receipt templates cache save failed: the preference file did not take the write");
  }
}

}  // namespace cashier
