#include "cashier/features/orders_overview/application/settled_order_gate.h"

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/fiscal/providers/tax_integration_providers.h"
#include "cashier/features/orders_overview/providers/order_action_providers.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/order_policies.h"

namespace cashier {

namespace {

constexpr LocalizedText kMayAddItems{
    "The order is paid and queued. You may add items — collect the difference. To reduce it, "
    "complete the order and use the Refund dialog.",
    "Заказ оплачен и стоит в очереди. Позицию добавить можно — разницу возьмёте с гостя. Чтобы "
    "уменьшить, завершите заказ и используйте окно «Возврат».",
    "Buyurtma to‘langan va navbatda. Pozitsiya qo‘shish mumkin — jami oshsa farqni undirasiz. "
    "Kamaytirish uchun buyurtmani yakunlab, «Qaytarish» oynasidan foydalaning.",
    "Буюртма тўланган ва навбатда. Позиция қўшиш мумкин — жами ошса фарқни ундирасиз. Камайтириш "
    "учун буюртмани якунлаб, «Қайтариш» ойнасидан фойдаланинг."};
constexpr LocalizedText kHandOverWhenReady{
    "The order is paid and in the queue — it cannot be edited. Mark it handed over once it is "
    "ready.",
    "Заказ оплачен и находится в очереди — редактировать нельзя. После готовности отметьте "
    "«Выдан».",
    "Buyurtma to‘langan va navbatda — uni tahrirlab bo‘lmaydi. Tayyor bo‘lgach “Topshirildi” "
    "qiling.",
    "Буюртма тўланган ва навбатда — уни таҳрирлаб бўлмайди. Тайёр бўлгач “Топширилди” қилинг."};
constexpr LocalizedText kTableFreedOnHandOver{
    "The order is paid and in the queue — it cannot be edited. The table is freed once it is "
    "handed over.",
    "Заказ оплачен и находится в очереди — редактировать нельзя. Стол освободится после статуса "
    "«Выдан».",
    "Buyurtma to‘langan va navbatda — uni tahrirlab bo‘lmaydi. “Topshirildi” bo‘lgach stol "
    "bo‘shaydi.",
    "Буюртма тўланган ва навбатда — уни таҳрирлаб бўлмайди. “Топширилди” бўлгач стол бўшайди."};

}  // namespace

QCoro::Task<bool> isSettledQueueOrder(ProviderContainer& container, core::Order order) {
  if (core::isFinishedStatus(order.status)) co_return false;
  const core::ServiceMode mode = container.read(branchSettingsProvider).serviceMode();
  if (!core::paymentKeepsOrderOpen(mode, order.orderType, order.source)) co_return false;
  // Read afresh: the entry an action sheet watches may be older than a payment.
  const auto entry = orderPaidProvider(order);
  container.invalidate(entry);
  bool paid = false;
  try {
    auto reading = container.readFuture(entry);
    paid = co_await reading;
  } catch (...) {
    co_return false;
  }
  co_return core::settledQueueOrder(paid, mode, order.orderType, order.source, order.status);
}

QString settledQueueNotice(const AppLocalizations& l10n, const core::Order& order,
                           bool fiscalEnabled) {
  if (core::paidOrderTypeEditable(fiscalEnabled, order.orderType, order.source)) {
    return l10n.text(kMayAddItems);
  }
  if (!order.tableId) return l10n.text(kHandOverWhenReady);
  return l10n.text(kTableFreedOnHandOver);
}

QCoro::Task<bool> fiscalEnabledForPaidEditGate(ProviderContainer& container) {
  try {
    auto reading = container.readFuture(taxIntegrationEnabledStrictProvider);
    co_return co_await reading;
  } catch (...) {
    co_return true;
  }
}

}  // namespace cashier
