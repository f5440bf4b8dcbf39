#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

#include <QString>

#include "core/enums/order_enums.h"
#include "core/ws/kitchen_item_status_event.h"

namespace cashier {

class AppLocalizations;

enum class KitchenNoticeKind { itemReady, orderReady };

/// What a ready alert says.
struct KitchenNotice {
  KitchenNoticeKind kind = KitchenNoticeKind::itemReady;
  std::string itemName;
  std::optional<int64_t> tableNumber;
  std::optional<std::string> orderNumber;
  // Only for itemReady.
  std::optional<int64_t> readyQuantity;
  std::optional<int64_t> firedQuantity;

  bool operator==(const KitchenNotice&) const = default;
};

/// Keys in the order they were last remembered, at most `kMaxKeys`.
template <typename V>
class RememberedKeys {
 public:
  static constexpr std::size_t kMaxKeys = 200;

  [[nodiscard]] const V* find(const std::string& key) const {
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &it->second->second;
  }
  void erase(const std::string& key) {
    const auto it = m_index.find(key);
    if (it == m_index.end()) return;
    m_entries.erase(it->second);
    m_index.erase(it);
  }
  /// The key becomes the newest; the oldest go beyond `kMaxKeys`.
  void remember(const std::string& key, V value) {
    erase(key);
    m_entries.emplace_back(key, std::move(value));
    m_index.emplace(key, std::prev(m_entries.end()));
    while (m_entries.size() > kMaxKeys) erase(m_entries.front().first);
  }
  [[nodiscard]] std::size_t size() const { return m_entries.size(); }

 private:
  std::list<std::pair<std::string, V>> m_entries;
  std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> m_index;
};

/// What was announced in this run: which orders were ready as a whole, and
/// how far each item got. Decides whether a kitchen event deserves a notice
/// for the signed-in employee.
class KitchenReadyNotices {
 public:
  /// A cashier or admin hears once of each order that becomes ready as a
  /// whole; a waiter hears of each step forward of the items they may see;
  /// kitchen and delivery hear nothing.
  std::optional<KitchenNotice> decide(const core::KitchenItemStatusEvent& event,
                                      core::UserRole role, const std::string& userId);

 private:
  // An item's ready and fired quantities when the event counts them, else
  // its status.
  using Progress = std::variant<std::pair<int64_t, std::optional<int64_t>>, std::string>;

  std::optional<KitchenNotice> _orderNotice(const core::KitchenItemStatusEvent& event);
  std::optional<KitchenNotice> _waiterNotice(const core::KitchenItemStatusEvent& event,
                                             const std::string& userId);
  template <typename V>
  static void _remember(RememberedKeys<V>& map, const std::string& key, V value) {
    map.remember(key, std::move(value));
  }

  RememberedKeys<bool> m_ordersAnnounced;
  RememberedKeys<Progress> m_itemProgress;
};

/// Whether the alert is the user's own: the event names them as its waiter.
[[nodiscard]] bool readyAlertTargets(const std::string& userId,
                                     const std::optional<std::string>& waiterId);

/// The notice in the language of `l10n`: "Lagman · 1/3 ready · Table 5",
/// "Order is ready · Table 5".
[[nodiscard]] QString kitchenNoticeText(const AppLocalizations& l10n, const KitchenNotice& notice);

}  // namespace cashier
