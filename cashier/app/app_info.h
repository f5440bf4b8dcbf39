#pragma once

#include <QString>

namespace cashier {

/// Name and version the till reports about itself.
QString appVersion();

}  // namespace cashier
