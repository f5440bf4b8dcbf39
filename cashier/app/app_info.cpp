/*
 * Turns the CASHIER_VERSION macro, which must expand to a string literal, into a QString.
 */
#include "cashier/app/app_info.h"

namespace cashier {

QString appVersion() {
  return QStringLiteral(CASHIER_VERSION);
}

}  // namespace cashier
