#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/provider.h"

namespace cashier {

/// Whether crashes and uncaught errors are reported: never in this build, which
/// has no reporting key and links no reporter.
QCoro::Task<bool> shouldEnableSentry();

/// Runs the start-up under crash reporting; with reporting off it logs so
/// once and awaits `bootstrap` itself.
QCoro::Task<> runWithSentry(std::function<QCoro::Task<>()> bootstrap);

/// Who works at the till, as the reporter would tag its reports.
struct SentryUser {
  std::string deviceId;
  std::optional<std::string> userId;
  std::optional<std::string> userName;
  std::optional<std::string> role;
  bool operator==(const SentryUser&) const = default;
};

/// Hands the context to the reporter; does nothing while reporting is off.
QCoro::Task<> configureSentryUser(SentryUser user);

/// Where the context is handed; tests override it to see each hand-over.
extern const Provider<std::function<QCoro::Task<>(SentryUser)>> sentryUserConfiguratorProvider;

/// While read, keeps the reporter's context in step with the saved connection
/// and the signed-in employee: one hand-over at once for each of the two, then
/// one on every change of either, and none while no connection is saved.
extern const Provider<std::monostate> sentryContextProvider;

}  // namespace cashier
