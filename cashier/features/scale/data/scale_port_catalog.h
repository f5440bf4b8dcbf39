#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QCoro/QCoroTask>

namespace cashier {

class ScalePortLayer;

/// The serial port names a scale can be chosen from.
class ScalePortCatalog {
 public:
  virtual ~ScalePortCatalog() = default;
  /// Throws when the system cannot list them.
  virtual QCoro::Task<std::vector<std::string>> availablePorts() = 0;
};

/// The ports the port layer lists, in its order.
class SerialScalePortCatalog final : public ScalePortCatalog {
 public:
  explicit SerialScalePortCatalog(std::shared_ptr<ScalePortLayer> ports);
  QCoro::Task<std::vector<std::string>> availablePorts() override;

 private:
  std::shared_ptr<ScalePortLayer> m_ports;
};

}  // namespace cashier
