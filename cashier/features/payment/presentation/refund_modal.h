#pragma once

#include <memory>
#include <optional>

#include <QCoro/QCoroTask>
#include <QString>

#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/features/payment/application/refund_checkout.h"
#include "core/models/order.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;

/// The refund dialog of a paid order on the POS modal card: it reads the
/// order's returns and payments, shows what goes back and how, and runs the
/// refund of `RefundCheckout`, offering a failed fiscal refund again on its
/// own. Made with `makeConsumerWidget`.
class RefundModal : public DialogPanel {
 public:
  RefundModal(Consumer& consumer, core::Order order, RefundMode mode, QWidget* context);
  ~RefundModal() override;

  /// Opens the dialog over `context`; a tap beside it does not close it.
  /// True from its success screen, none when it was closed otherwise.
  static QCoro::Task<std::optional<bool>> open(QWidget* context, ProviderContainer& container,
                                               core::Order order, RefundMode mode);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Phase { loading, loadFailed, nothingLeft, ready, busy, failed, fiscalFailed, done };

  QCoro::Task<> _load();
  QCoro::Task<> _run();
  void close(bool refunded);
  void render();

  Consumer& m_consumer;
  std::shared_ptr<RefundCheckout> m_checkout;
  Phase m_phase = Phase::loading;
  QString m_message;
  qreal m_radius = 16;
  QLabel* m_title = nullptr;
  QLabel* m_body = nullptr;
  QLabel* m_amount = nullptr;
  QLabel* m_split = nullptr;
  QLineEdit* m_reason = nullptr;
  QCheckBox* m_restock = nullptr;
  QLabel* m_error = nullptr;
  ui_kit::PosButton* m_cancel = nullptr;
  ui_kit::PosButton* m_confirm = nullptr;
  ui_kit::PosButton* m_fiscalAgain = nullptr;
};

}  // namespace cashier
