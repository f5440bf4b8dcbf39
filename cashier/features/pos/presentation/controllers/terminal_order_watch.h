#pragma once

#include <functional>
#include <optional>

#include <qcorotask.h>

namespace core {
struct WsMessage;
}  // namespace core

namespace cashier {

class ProviderContainer;
class TerminalNotices;
class TerminalOrderFacts;
class TerminalSaveController;
struct CurrentOrderState;

/// What the watch changes on the screen when the order moves under it.
struct TerminalOrderWatchHost {
  /// The order went: the menu's choices and the note waiting for it go too.
  std::function<void()> forgetOrder{};
  std::function<bool()> hasActiveGuest{};
  std::function<void()> clearActiveGuest{};
  /// Leaves the screen once `clearing` has ended.
  std::function<void(QCoro::Task<>)> backAfter{};
};

/// How the terminal hears that its order changed, was closed or cancelled on
/// another device, or that another device took its lock.
class TerminalOrderWatch {
 public:
  TerminalOrderWatch(ProviderContainer& container, const TerminalOrderFacts& facts,
                     TerminalNotices& notices, TerminalSaveController& saves,
                     TerminalOrderWatchHost host);

  /// The order engine's current order moved from `previous` to `next`.
  void _onOrderChanged(const std::optional<CurrentOrderState>& previous,
                       const CurrentOrderState& next);
  /// An order event of the server.
  void _onOrderEvent(const core::WsMessage& message);
  void _onRemoteOrderClosure(const core::WsMessage& message);
  void _onLockTaken(const core::WsMessage& message);

 private:
  ProviderContainer& m_container;
  const TerminalOrderFacts& m_facts;
  TerminalNotices& m_notices;
  TerminalSaveController& m_save;
  TerminalOrderWatchHost m_host;
  bool m_heardOrder = false;
};

}  // namespace cashier
