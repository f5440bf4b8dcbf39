#pragma once

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier.h"
#include "cashier/features/print/data/receipt_template_repository.h"

namespace cashier {

/// The branch's receipt templates, kept in the preference
/// "pos.print.receiptTemplates" so that the first receipt after a start needs
/// no network. Seeded from there once, on the turn after it is made, then
/// refreshed; a failed refresh keeps what it holds.
class ReceiptTemplatesNotifier : public Notifier<ReceiptTemplates> {
 public:
  /// Every usable answer, even an empty one, becomes the state and the cache.
  QCoro::Task<> refresh();

 protected:
  ReceiptTemplates build() override;

 private:
  QCoro::Task<> seedThenRefresh();
  void seedFromCache();

  bool m_started = false;
  bool m_refreshed = false;  // a seed never overwrites what a refresh set
};

}  // namespace cashier
