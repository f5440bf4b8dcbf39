/*
 * Decides which kitchen events deserve a notice, and words the ones that do. `decide` first
 * updates the memory of announced orders, then sends the event down the whole-order path or the
 * per-item path by role. Both paths change what is remembered, so each event should be passed in
 * once and in order of arrival. `kitchenNoticeText` works from the finished notice alone and
 * touches none of that memory.
 */
#include "cashier/features/alerts/domain/kitchen_ready_notices.h"

#include "cashier/features/pos/domain/ready_dish_visibility.h"
#include "cashier/l10n/alerts/kitchen_ready_texts.h"
#include "cashier/l10n/app_localizations.h"

namespace cashier {

std::optional<KitchenNotice> KitchenReadyNotices::decide(const core::KitchenItemStatusEvent& event,
                                                         core::UserRole role,
                                                         const std::string& userId) {
  // An order that is not all ready any more may be announced again later.
  if (!event.allFiredReady) m_ordersAnnounced.erase(event.orderId);
  switch (role) {
    case core::UserRole::waiter:
      return _waiterNotice(event, userId);
    case core::UserRole::cashier:
    case core::UserRole::admin:
      return _orderNotice(event);
    case core::UserRole::kitchen:
    case core::UserRole::delivery:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<KitchenNotice> KitchenReadyNotices::_orderNotice(
    const core::KitchenItemStatusEvent& event) {
  // For one order, all-ready events of true, true, false, true give notice, silence, silence,
  // notice: the false erased the key in `decide`.
  if (!event.allFiredReady || m_ordersAnnounced.find(event.orderId) != nullptr) {
    return std::nullopt;
  }
  _remember(m_ordersAnnounced, event.orderId, true);
  return KitchenNotice{KitchenNoticeKind::orderReady,
                       event.itemName,
                       event.tableNumber,
                       event.orderNumber,
                       std::nullopt,
                       std::nullopt};
}

std::optional<KitchenNotice> KitchenReadyNotices::_waiterNotice(
    const core::KitchenItemStatusEvent& event, const std::string& userId) {
  // The order id is part of the key, so the same item id in two orders keeps two separate
  // progresses.
  const std::string key = event.orderId + "/" + event.itemId;
  std::optional<Progress> previous;
  // Copied, because `_remember` below erases the old entry and would leave `known` dangling.
  if (const Progress* known = m_itemProgress.find(key)) previous = *known;
  const Progress next = event.readyQuantity
                            ? Progress(std::pair(*event.readyQuantity, event.firedQuantity))
                            : Progress(event.itemStatus);
  // Stored before any return below, so silent events move the baseline too, even downwards: after
  // 2/3 then 1/3, another 2/3 is announced again.
  _remember(m_itemProgress, key, next);

  // An unfinished item is news only from the first ready portion: 0/3 stays silent, 1/3 goes on.
  if (!event.isReady()) {
    const bool partlyDone = event.readyQuantity && event.firedQuantity &&
                            *event.readyQuantity >= 1 &&
                            *event.readyQuantity < *event.firedQuantity;
    if (!partlyDone) return std::nullopt;
  }
  if (previous == next) return std::nullopt;
  if (event.readyQuantity && previous) {
    // Progress only counts upwards.
    const auto* counted = std::get_if<std::pair<int64_t, std::optional<int64_t>>>(&*previous);
    // A changed fired count alone is no step forward: 2/3 followed by 2/4 differs as a pair, yet 2
    // >= 2 keeps it silent. A previous status without counts cannot be compared and lets the event
    // through.
    if (counted != nullptr && counted->first >= *event.readyQuantity) return std::nullopt;
  }
  if (!readyDishVisibleTo(event.waiterId, core::UserRole::waiter, userId)) return std::nullopt;
  return KitchenNotice{
      KitchenNoticeKind::itemReady, event.itemName,     event.tableNumber, event.orderNumber,
      event.readyQuantity,          event.firedQuantity};
}

bool readyAlertTargets(const std::string& userId, const std::optional<std::string>& waiterId) {
  return waiterId && *waiterId == userId;
}

namespace {

using namespace kitchenReadyTexts;

}  // namespace

QString kitchenNoticeText(const AppLocalizations& l10n, const KitchenNotice& notice) {
  QString place;
  // The table wins over the order number; with neither, or an empty order number, the separator is
  // left out as well.
  if (notice.tableNumber) {
    place = l10n.text(kTable) + QString::number(*notice.tableNumber);
  } else if (notice.orderNumber && !notice.orderNumber->empty()) {
    place = QString::fromStdString(*notice.orderNumber);
  }
  const QString atPlace = place.isEmpty() ? QString() : QStringLiteral(" · ") + place;

  if (notice.kind == KitchenNoticeKind::orderReady) return l10n.text(kOrderReady) + atPlace;
  const QString item = QString::fromStdString(notice.itemName);
  // 3/3, or a missing quantity, takes the plain ready wording.
  const bool partial =
      notice.readyQuantity && notice.firedQuantity && *notice.readyQuantity < *notice.firedQuantity;
  if (partial) {
    const QString count = QString::number(*notice.readyQuantity) + QStringLiteral("/") +
                          QString::number(*notice.firedQuantity);
    return item + l10n.text(kBeforeCount) + count + l10n.text(kAfterCount) + atPlace;
  }
  return item + l10n.text(kIsReady) + atPlace;
}

}  // namespace cashier
