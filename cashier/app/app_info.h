#pragma once

#include <QString>

namespace cashier {

/// The version the till reports about itself.
QString appVersion();

}  // namespace cashier
