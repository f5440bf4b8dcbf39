/*
 * Returns the version and build macros, which must be string literals.
 */
#include "cashier/build_info/app_info.h"

namespace cashier {

QString appVersion() {
  return QStringLiteral(CASHIER_VERSION);
}

QString appBuildNumber() {
  return QStringLiteral(CASHIER_BUILD_NUMBER);
}

}  // namespace cashier
