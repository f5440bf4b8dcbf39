#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/order.h"
#include "core/models/shift.h"
#include "core/models/user.h"

#include <functional>
#include <optional>
#include <string>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include "cashier/core/errors/failure.h"
#include "cashier/core/widgets/dialog_panel.h"
#include "cashier/l10n/app_localizations.h"

class QScrollArea;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class Consumer;
class ProviderContainer;

/// What the caller of the action sheet adds: the notice at its top and the
/// ways into the terminal (no edit action without `onOpenOrder`).
struct OrderActionSheetOptions {
  std::optional<QString> notice = std::nullopt;
  std::function<void(const core::Order&)> onOpenOrder = {};
  std::function<void(const core::Order&)> onOpenPayment = {};
};

/// Opens the action sheet of `order`, an order not edited in the terminal, as
/// a dialog that a tap beside it closes; ends once it has closed, true when a
/// hand-over to the courier closed it.
QCoro::Task<bool> showOrderActionSheet(QWidget* context, ProviderContainer& container,
                                       core::Shift shift, core::User user, core::Order order,
                                       OrderActionSheetOptions options = {});

/// The full refund of a paid order, as a dialog a tap beside it does not
/// close; true only when the refund was done.
QCoro::Task<bool> openRefundModal(QWidget* context, ProviderContainer& container,
                                  core::Order order);

/// The order's contents, its customer and delivery platform, and the actions
/// that fit its source and its paid state, which it follows. Made with
/// `makeConsumerWidget`.
class OrderActionSheet : public DialogPanel {
 public:
  OrderActionSheet(Consumer& consumer, QWidget* context, core::Shift shift, core::User user,
                   core::Order order, OrderActionSheetOptions options);
  ~OrderActionSheet() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void _buildContents(QVBoxLayout* column);
  void _render();
  void _renderPlatform();
  void _renderActions();
  void _fitHeight();
  [[nodiscard]] bool _canEdit() const;
  [[nodiscard]] bool _hasCustomerInfo() const;
  [[nodiscard]] bool _fiscalRefund() const;
  [[nodiscard]] bool _isPlatform() const;

  QCoro::Task<> _complete();
  QCoro::Task<> _handOver();
  QCoro::Task<> _print();
  QCoro::Task<> _cancel(bool paid, bool fiscalRefund);
  void _afterAction(const Failure* failure, const LocalizedText& success, bool refundDone = false);
  void _goToPayment();
  void _edit();
  void _close(bool handedOver = false);
  void _notify(const QString& text, int seconds = 4);

  Consumer& m_consumer;
  // The caller's screen, for the scale and the message bars.
  QPointer<QWidget> m_context;
  core::Shift m_shift;
  core::User m_user;
  core::Order m_order;
  OrderActionSheetOptions m_options;
  // One key for every hand-over tap of this sheet: a retry after a lost
  // answer must not record the platform's money twice.
  std::string m_handOverKey;
  bool m_handingOver = false;
  qreal m_radius = 16;
  QScrollArea* m_scroll = nullptr;
  QWidget* m_content = nullptr;
  QVBoxLayout* m_platform = nullptr;
  QVBoxLayout* m_actions = nullptr;
  ui_kit::PosButton* m_handOverButton = nullptr;
};

}  // namespace cashier
