#include "cashier/features/orders_overview/application/settled_queue_gate.h"

#include "cashier/core/providers/ref.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {

namespace {

constexpr LocalizedText kMayAdd{
    "This order is paid and waits in the queue: lines may still be added.",
    "Заказ оплачен и ждёт в очереди: позиции ещё можно добавить.",
    "Buyurtma to'langan va navbatda: hali mahsulot qo'shish mumkin.",
    "Буюртма тўланган ва навбатда: ҳали маҳсулот қўшиш мумкин."};
constexpr LocalizedText kHandedOver{
    "This order is paid and cannot be changed: it is handed over when ready.",
    "Заказ оплачен и не может быть изменён: его выдадут, когда он будет готов.",
    "Buyurtma to'langan, uni o'zgartirib bo'lmaydi: tayyor bo'lganda topshiriladi.",
    "Буюртма тўланган, уни ўзгартириб бўлмайди: тайёр бўлганда топширилади."};
constexpr LocalizedText kTableFreed{
    "This order is paid: the table is freed once it is handed over.",
    "Заказ оплачен: стол освободится после выдачи.",
    "Buyurtma to'langan: topshirilgach stol bo'shaydi.",
    "Буюртма тўланган: топширилгач стол бўшайди."};

// Finds no paid queue order, so the hall opens every order on its table.
class StandInSettledQueueGate final : public SettledQueueGate {
 public:
  QCoro::Task<bool> isSettledQueueOrder(core::Order) override { co_return false; }
  QCoro::Task<bool> fiscalEnabledForPaidEditGate() override { co_return true; }
  QCoro::Task<> showOrderActionSheet(QWidget*, core::Shift, core::User, core::Order,
                                     QString) override {
    co_return;
  }
};

}  // namespace

const Provider<std::shared_ptr<SettledQueueGate>> settledQueueGateProvider(
    "settledQueueGateProvider", [](Ref&) -> std::shared_ptr<SettledQueueGate> {
      return std::make_shared<StandInSettledQueueGate>();
    });

QString settledQueueNotice(const AppLocalizations& l10n, const core::Order& order,
                           bool fiscalEnabled) {
  if (order.tableId && !order.tableId->empty()) return l10n.text(kTableFreed);
  return l10n.text(fiscalEnabled ? kHandedOver : kMayAdd);
}

}  // namespace cashier
