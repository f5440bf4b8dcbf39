#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/scale/data/scale_driver.h"

namespace cashier {

/// A scale driver that tells the test what was asked of it and publishes what
/// the test hands it. Its connect ends as its factory says: at once, failing
/// with a text, or only when the test finishes it, to stage the races of
/// the scale service.
class FakeScaleDriver final : public ScaleDriver {
 public:
  FakeScaleDriver(ScaleConfig config, bool hold, std::optional<std::string> failure);
  ~FakeScaleDriver() override;

  QCoro::Task<> connect() override;
  QCoro::Task<> disconnect() override;
  QCoro::Task<> dispose() override;
  [[nodiscard]] Stream<ScaleReading> readings() const override { return m_readings.stream(); }
  [[nodiscard]] Stream<std::string> errors() const override { return m_errors.stream(); }
  [[nodiscard]] bool isConnected() const override { return m_connected; }

  [[nodiscard]] const ScaleConfig& config() const { return m_config; }
  /// A connect waits for `finishConnect`.
  [[nodiscard]] bool connectHeld() const { return static_cast<bool>(m_waiting); }
  /// Ends the held connect, failing it with `failure` when one is given.
  void finishConnect(std::optional<std::string> failure = std::nullopt);

  void publishReading(int64_t grams, core::DateTime time);
  void publishError(const std::string& text);

  [[nodiscard]] int connects() const { return m_connects; }
  [[nodiscard]] int disconnects() const { return m_disconnects; }
  [[nodiscard]] int disposes() const { return m_disposes; }

 private:
  struct Gate;

  ScaleConfig m_config;
  bool m_hold;
  std::optional<std::string> m_failure;
  std::coroutine_handle<> m_waiting;
  StreamController<ScaleReading> m_readings;
  StreamController<std::string> m_errors;
  bool m_connected = false;
  int m_connects = 0;
  int m_disconnects = 0;
  int m_disposes = 0;
};

/// Makes FakeScaleDrivers and keeps each one for the test to look at.
/// Destroying it fails the connects still held, so that no waiting task
/// outlives the test.
class FakeScaleDriverFactory {
 public:
  FakeScaleDriverFactory();
  ~FakeScaleDriverFactory();
  FakeScaleDriverFactory(const FakeScaleDriverFactory&) = delete;
  FakeScaleDriverFactory& operator=(const FakeScaleDriverFactory&) = delete;

  /// How the connects of the drivers made from now on end (at once, by
  /// default).
  void connectsSucceed();
  void connectsFail(std::string text);
  void holdConnects();

  /// What the service (or the driver factory's provider) is given.
  [[nodiscard]] ScaleDriverFactory factory() const;

  [[nodiscard]] const std::vector<std::shared_ptr<FakeScaleDriver>>& drivers() const;
  /// The driver made last; throws when none was made.
  [[nodiscard]] FakeScaleDriver& last() const;

  struct State;

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace cashier
