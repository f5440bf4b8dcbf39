#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/features/scale/data/scale_port.h"

namespace cashier {

/// The till's serial ports, through libserialport.
class LibSerialPortLayer final : public ScalePortLayer {
 public:
  LibSerialPortLayer();

  std::vector<std::string> portNames() override;
  std::unique_ptr<ScalePort> portByName(const std::string& name) override;
  [[nodiscard]] std::optional<std::string> lastErrorMessage() const override;

  // What the last call of the layer or of its ports answered.
  struct LastResult;

 private:
  std::shared_ptr<LastResult> m_last;
};

}  // namespace cashier
