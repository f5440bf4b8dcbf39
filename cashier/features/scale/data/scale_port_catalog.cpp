/*
 * Lists the port names through the port layer, which the coroutine keeps alive with a reference of
 * its own.
 */
#include "cashier/features/scale/data/scale_port_catalog.h"

#include "cashier/features/scale/data/scale_port.h"

namespace cashier {

SerialScalePortCatalog::SerialScalePortCatalog(std::shared_ptr<ScalePortLayer> ports)
    : m_ports(std::move(ports)) {}

QCoro::Task<std::vector<std::string>> SerialScalePortCatalog::availablePorts() {
  const std::shared_ptr<ScalePortLayer> ports = m_ports;
  co_return ports->portNames();
}

}  // namespace cashier
