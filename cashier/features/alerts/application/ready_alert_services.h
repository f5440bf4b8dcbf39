#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace cashier {

/// The operating system's notification of a ready dish, for a waiter whose
/// till is in the background. No call ever fails.
class ReadyNotifier {
 public:
  virtual ~ReadyNotifier() = default;
  virtual QCoro::Task<> ensureReady() = 0;
  virtual QCoro::Task<> show() = 0;
};

/// Over the system's local notification service, which a desktop does not
/// offer: it never gets ready there, and showing then does nothing.
class LocalReadyNotifier final : public ReadyNotifier {
 public:
  /// Alternating pause and vibration, in milliseconds.
  static constexpr int kVibrationPattern[] = {0, 260, 140, 260, 140, 420};

  QCoro::Task<> ensureReady() override;
  QCoro::Task<> show() override;
  [[nodiscard]] bool initialised() const { return m_initialised; }

 private:
  bool m_initialised = false;
};

/// The service that keeps a phone receiving kitchen events with its screen
/// off. No call ever fails.
class AlertServiceController {
 public:
  virtual ~AlertServiceController() = default;
  virtual QCoro::Task<> start(QString text, QString title) = 0;
  virtual QCoro::Task<> stop() = 0;
};

/// The platform's foreground service, which a desktop does not have: the
/// first failing call says so at FINE, later ones say nothing; any other
/// failure is a warning.
class ForegroundAlertService final : public AlertServiceController {
 public:
  QCoro::Task<> start(QString text, QString title) override;
  QCoro::Task<> stop() override;

 private:
  void _init();
  /// Logs the exception being handled, a failure of the call `prefix` names.
  void failed(const char* prefix);

  bool m_configured = false;
  bool m_running = false;
  bool m_saidUnavailable = false;
};

}  // namespace cashier
