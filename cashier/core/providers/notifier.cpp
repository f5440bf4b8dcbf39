/*
 * Logs an ignored state change under the retired provider's name, or as "a notifier" when none was
 * recorded.
 */
#include "cashier/core/providers/notifier.h"

#include "core/utils/logger.h"

namespace cashier::detail {

void NotifierBase::logIgnoredState() const {
  core::Logger::get("cashier.providers")
      .fine((m_retiredFrom.empty() ? std::string("a notifier") : m_retiredFrom) +
            ": a state change after disposal was ignored");
}

}  // namespace cashier::detail
