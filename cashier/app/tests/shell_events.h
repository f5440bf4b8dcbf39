#pragma once

// What the shell's background tests push to the till, read of what it sent
// and fake of its feeds and state, made in shell_events.cpp, shell_feeds.cpp
// and shell_state.cpp, so that their file need not compile the JSON library,
// the overrides of the feeds nor the notifiers it sets.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "cashier/core/providers/provider_override.h"
#include "cashier/core/providers/provider_subscription.h"
#include "core/records/list.h"

namespace core {
struct Order;
struct Shift;
}  // namespace core

namespace test_support {
class PosServerDouble;
class RecordingQueueAnnouncer;
}  // namespace test_support

namespace cashier {

struct AppLocale;
struct ShellTill;
template <typename T>
class StreamController;
enum class ShiftWatchdogNotice;
enum class WsConnectionStatus;

/// Pushes `type` with the JSON text `payload` (none when empty).
void pushWsEvent(test_support::PosServerDouble& server, const char* type,
                 const std::string& payload);

/// `shift` as JSON text.
std::string shiftText(const core::Shift& shift);

/// The JSON text `json` as an object of a feed.
std::shared_ptr<const nlohmann::ordered_json> jsonObjectOf(const std::string& json);

/// The customer display's messages the double received, in order, each
/// written compactly.
std::vector<std::string> displayFramesOf(const test_support::PosServerDouble& server);

/// The text at `path` in the JSON text `json`, or empty when there is none.
std::string textAt(const std::string& json, std::initializer_list<std::string_view> path);
/// The number at `path` in the JSON text `json`, if there is one.
std::optional<double> numberAt(const std::string& json,
                               std::initializer_list<std::string_view> path);

/// A print service that issued the job `localJob`.
Override printServiceIssuing(const std::string& localJob);

/// The local printer's job results as a test adds them, in place of the
/// print service's.
class LocalPrintFeed {
 public:
  LocalPrintFeed();
  ~LocalPrintFeed();
  LocalPrintFeed(const LocalPrintFeed&) = delete;
  LocalPrintFeed& operator=(const LocalPrintFeed&) = delete;

  /// The local print failures' provider as this feed.
  [[nodiscard]] Override override() const;
  /// Adds the job result the JSON text `json` holds.
  void add(const std::string& json);

 private:
  std::unique_ptr<StreamController<std::shared_ptr<const nlohmann::ordered_json>>> m_results;
};

/// The lists of active orders as a test adds them, in place of the server's.
class ActiveOrdersFeed {
 public:
  ActiveOrdersFeed();
  ~ActiveOrdersFeed();
  ActiveOrdersFeed(const ActiveOrdersFeed&) = delete;
  ActiveOrdersFeed& operator=(const ActiveOrdersFeed&) = delete;

  /// The active orders' provider as this feed.
  [[nodiscard]] Override override() const;
  void add(core::List<core::Order> orders);

 private:
  std::unique_ptr<StreamController<core::List<core::Order>>> m_orders;
};

/// The queue's announcer as `announcer`.
Override queueAnnouncerOf(std::shared_ptr<test_support::RecordingQueueAnnouncer> announcer);
/// An arrival chime that counts its rings in `chimes`.
Override chimeCounting(int& chimes);

/// The preferences and the database in `folder`, for a till whose work
/// reaches them (a reset of the shift watchdog empties the outbox).
std::vector<Override> filesIn(const std::filesystem::path& folder);

/// The shift watchdog's notice, as the watchdog sets it.
void setWatchdogNotice(ShellTill& till, ShiftWatchdogNotice notice);
/// The notice the shift watchdog holds, if any.
std::optional<ShiftWatchdogNotice> watchdogNotice(ShellTill& till);
/// The watchdog's runs and resets so far.
int64_t watchdogGeneration(ShellTill& till);
/// Counts each change of the current shift in `changes` while it lives.
[[nodiscard]] ProviderSubscription countShiftChanges(ShellTill& till, int& changes);
/// The saved connection's branch ("" without one).
std::string savedBranch(ShellTill& till);
void setLocale(ShellTill& till, const AppLocale& locale);
void setCurrentShift(ShellTill& till, const core::Shift& shift);
/// Starts attaching `order` at `version` as the current order.
void attachCurrentOrder(ShellTill& till, core::Order order, int64_t version);
/// Starts clearing the current order.
void clearCurrentOrder(ShellTill& till);
/// Puts the current order back to its state before any order.
void resetCurrentOrder(ShellTill& till);
/// The status of the till's socket client; none without one.
std::optional<WsConnectionStatus> wsStatus(ShellTill& till);
/// Whether a customer display's id is loaded.
bool holdsCfdDeviceId(ShellTill& till);
/// Locks the till as its idle lock does.
void lockNow(ShellTill& till);
void unlock(ShellTill& till);
/// Counts activity for the idle lock, as an input does.
void touchIdleLock(ShellTill& till);
/// The current order, if any.
std::optional<core::Order> currentOrder(ShellTill& till);
/// Asks for the settings, as the update banner does.
void requestSettings(ShellTill& till);
/// Keeps the tax integration flag watched while the subscription lives.
[[nodiscard]] ProviderSubscription watchTaxFlag(ShellTill& till);
/// Signs the current user out, as the lock screen's switch does.
void logout(ShellTill& till);
void clearCurrentShift(ShellTill& till);

}  // namespace cashier
