/*
 * Defines the one provider object through which the count is read and raised.
 */
#include "cashier/features/updates/providers/open_settings_request.h"

namespace cashier {

const NotifierProvider<OpenSettingsRequestNotifier> openSettingsRequestProvider(
    "openSettingsRequestProvider");

}  // namespace cashier
