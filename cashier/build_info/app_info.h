#pragma once

#include <QString>

namespace cashier {

/// The version the till reports about itself.
QString appVersion();

/// The build of that version, set when the till is built ("1" by default).
QString appBuildNumber();

}  // namespace cashier
