/*
 * Lets code that holds a Ref reach the one Preferences object of the process.
 */
#include "cashier/core/utils/preferences_provider.h"

namespace cashier {

const Provider<std::shared_ptr<Preferences>> preferencesProvider("preferencesProvider", [](Ref&) {
  return Preferences::instance();
});

}  // namespace cashier
