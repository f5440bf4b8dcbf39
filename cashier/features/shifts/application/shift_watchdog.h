#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "core/records/record.h"
#include "core/utils/date_time.h"

namespace cashier {

/// What the shift watchdog tells the cashier, in this order.
enum class ShiftWatchdogNotice { shiftClosed, shiftResumed, dataReset, branchChanged };

/// Keeps the current shift in step with the server, which owns its truth: a
/// shift closed or deleted elsewhere turns closed (the cart stays), the same
/// employee's newer shift on this device replaces it, and a central data
/// reset or a LAN server now serving another branch wipes the till's working
/// state (order, outbox, shift, signed-in user). Its state is the last
/// notice, until the shell has shown it and cleared it.
///
/// Runs overlap across their waits. Each raises `generation` as it starts,
/// and so does every reset: a run applies its shift decision only while its
/// number is still the newest and the current shift is the one it started
/// with, so a late answer never overwrites what came after it.
class ShiftWatchdogNotifier : public Notifier<std::optional<ShiftWatchdogNotice>> {
 public:
  /// How a revalidation run ended: nothing could be decided (no repository,
  /// or the server's sessions could not be read); a newer run, a reset or a
  /// change of the current shift overtook it; decided.
  enum class Revalidation { unknown, superseded, decided };

  /// One revalidation of the current shift against the server's open
  /// sessions and what the server says of its branch and data.
  QCoro::Task<Revalidation> check();
  /// A WebSocket message whose type begins with "session.".
  QCoro::Task<> onSessionEvent(std::string eventType, core::SharedJsonObject payload);
  /// A "tenant.dataReset" message, read into its time (UTC) and its branch.
  QCoro::Task<> onResetEvent(std::optional<core::DateTime> dataResetAt,
                             std::optional<std::string> branchId);
  void clear() { setState(std::nullopt); }

  /// Only grows; 0 at first.
  [[nodiscard]] int64_t generation() const { return m_generation; }

 protected:
  std::optional<ShiftWatchdogNotice> build() override { return std::nullopt; }

 private:
  QCoro::Task<> _applyReset(std::optional<core::DateTime> time, ShiftWatchdogNotice notice);
  QCoro::Task<> _adoptBranch(std::string branchId);

  int64_t m_generation = 0;
};

extern const NotifierProvider<ShiftWatchdogNotifier> shiftWatchdogProvider;

/// Wires the watchdog's triggers while it is watched: a check every 30 s, on
/// the WebSocket link becoming connected again and on every shift-closed
/// answer of the API client, and the session and tenant events. Each runs on
/// a later turn of the loop, in arrival order. A new API client makes them
/// anew.
extern const Provider<std::monostate> shiftWatchdogBootProvider;

}  // namespace cashier
