/*
 * A key holds its navigator by guarded pointer, so the lookup yields null once that navigator is
 * destroyed.
 */
#include "cashier/core/ui/navigator_key.h"

#include "cashier/core/ui/navigator.h"

namespace cashier {

Navigator* NavigatorKey::currentNavigator() const {
  return m_navigator;
}

NavigatorKey& cashierNavigatorKey() {
  static NavigatorKey key(QStringLiteral("cashier-root-navigator"));
  return key;
}

}  // namespace cashier
