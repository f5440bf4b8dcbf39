#pragma once

#include <optional>

#include <QCoro/QCoroTask>

#include "cashier/core/providers/notifier.h"

namespace cashier {

class DeviceConfigRepository;

/// One switch of the device on the server. It holds its initial value until
/// the first known answer, then the last known one: an unknown answer (a
/// failure, another status, a missing or mistyped key) never moves it.
class DeviceFlagNotifier : public Notifier<bool> {
 public:
  /// Fetches the flag; a known answer that differs becomes the state.
  QCoro::Task<> refresh();

 protected:
  using Fetch = QCoro::Task<std::optional<bool>> (DeviceConfigRepository::*)();

  DeviceFlagNotifier(Fetch fetch, bool initial, bool refreshAtCreation);

  bool build() override;
  /// Runs after every known answer, changed or not.
  virtual QCoro::Task<> afterKnownAnswer(bool value);

 private:
  Fetch m_fetch;
  bool m_initial;
  bool m_refreshAtCreation;
};

/// "tableShowElapsed": table cards show the time since the table was
/// occupied. Off until the server says so; its periodic sync fetches it first.
class TableShowElapsedNotifier : public DeviceFlagNotifier {
 public:
  TableShowElapsedNotifier();
};

/// "forceCloseOrders": orders of other employees may be paid and closed here.
class ForceCloseOrdersNotifier : public DeviceFlagNotifier {
 public:
  ForceCloseOrdersNotifier();
};

/// "preReceiptEnabled": pre-receipts (bills) may be printed.
class PreReceiptEnabledNotifier : public DeviceFlagNotifier {
 public:
  PreReceiptEnabledNotifier();
};

/// "onlyPin": the sign-in screen asks for the PIN only. Never polled: the
/// sign-in screen refreshes it, and the last known value is kept in the
/// preference "pos.device.onlyPin" for the next start.
class OnlyPinModeNotifier : public DeviceFlagNotifier {
 public:
  OnlyPinModeNotifier();

  /// Once: a stored true turns the mode on before the server answers.
  QCoro::Task<> seedFromCache();

 protected:
  bool build() override;
  QCoro::Task<> afterKnownAnswer(bool value) override;

 private:
  bool m_seeded = false;
};

}  // namespace cashier
