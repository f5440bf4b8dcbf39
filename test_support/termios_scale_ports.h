#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cashier/features/scale/data/scale_port.h"

namespace test_support {

/// The scale's port layer over the tty paths a test hands it (the slave side
/// of a pseudo-terminal), through termios: libserialport cannot look such a
/// port up by name, nor lists it. Lists exactly the paths given.
class TermiosScalePortLayer final : public cashier::ScalePortLayer {
 public:
  explicit TermiosScalePortLayer(std::vector<std::string> paths);

  std::vector<std::string> portNames() override { return m_paths; }
  std::unique_ptr<cashier::ScalePort> portByName(const std::string& name) override;
  [[nodiscard]] std::optional<std::string> lastErrorMessage() const override;

  struct LastError;

 private:
  std::vector<std::string> m_paths;
  std::shared_ptr<LastError> m_last;
};

/// A pseudo-terminal pair: the test writes the scale's bytes on the master
/// side, the driver reads `slavePath()`. Closing the master makes the next
/// read of the slave fail, as an unplugged scale does.
class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  [[nodiscard]] const std::string& slavePath() const { return m_slavePath; }
  /// Writes every byte and waits until the slave can read them; false when
  /// the master is closed or refused them.
  bool write(std::string_view bytes);
  /// Closes the master and waits until the slave sees the hang-up.
  void closeMaster();

 private:
  int m_master = -1;
  int m_slave = -1;
  std::string m_slavePath;
};

}  // namespace test_support
