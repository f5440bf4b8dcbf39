#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "cashier/features/scale/domain/scale_config.h"

namespace cashier {

/// A configuration of the scale on `port`, enabled unless said otherwise.
inline ScaleConfig scaleConfig(std::string port, bool enabled = true, int64_t baudRate = 9600,
                               int64_t dataBits = 8) {
  ScaleConfig c;
  c.enabled = enabled;
  c.portName = std::move(port);
  c.baudRate = baudRate;
  c.dataBits = dataBits;
  return c;
}

}  // namespace cashier
