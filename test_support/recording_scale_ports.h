#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/scale/data/scale_port.h"

namespace test_support {

/// A scripted port layer that records every call its ports take, for what a
/// tty cannot show: a refused open, with or without a message, a refused
/// configuration, a failing read, and which ports were closed and freed.
class RecordingScalePortLayer final : public cashier::ScalePortLayer {
 public:
  struct Script {
    std::vector<std::string> listed{};
    bool lookupFails = false;
    bool openRefused = false;
    /// The message of a refused open; none leaves the layer without one.
    std::optional<std::string> openMessage{};
    bool configureRefused = false;
    /// What each poll finds waiting: a count below 0 as it is, else the
    /// bytes; once used up, nothing waits.
    std::deque<std::string> reads{};
    std::optional<int> waitingCount{};
    bool readFails = false;
  };

  explicit RecordingScalePortLayer(Script script) : m_state(std::make_shared<State>()) {
    m_state->script = std::move(script);
  }

  std::vector<std::string> portNames() override;
  std::unique_ptr<cashier::ScalePort> portByName(const std::string& name) override;
  [[nodiscard]] std::optional<std::string> lastErrorMessage() const override {
    return m_state->lastMessage;
  }

  /// Every call, in order: "list", "get COM3", "open", "configure 9600 8",
  /// "waiting", "read 9", "close", "free".
  [[nodiscard]] const std::vector<std::string>& calls() const { return m_state->calls; }
  Script& script() { return m_state->script; }

  struct State {
    Script script;
    std::vector<std::string> calls;
    std::optional<std::string> lastMessage;
  };

 private:
  std::shared_ptr<State> m_state;
};

}  // namespace test_support
