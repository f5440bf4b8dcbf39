#pragma once

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier.h"
#include "core/models/shop_receipt_identity.h"

namespace cashier {

/// The shop's name, address and phone printed at the head of receipts; empty
/// after every start (it is not cached) until the server answers. A failed
/// read keeps what it holds.
class ShopIdentityNotifier : public Notifier<core::ShopReceiptIdentity> {
 public:
  /// Reads once, until a read succeeds.
  QCoro::Task<> ensureLoaded();
  /// Reads again, loaded or not (the periodic sync).
  QCoro::Task<> refresh();

  [[nodiscard]] bool loaded() const { return m_loaded; }

 protected:
  core::ShopReceiptIdentity build() override;

 private:
  /// Whether the read succeeded.
  QCoro::Task<bool> read();

  bool m_started = false;
  bool m_loaded = false;
};

}  // namespace cashier
