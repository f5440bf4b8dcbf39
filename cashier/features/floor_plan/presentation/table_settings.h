#pragma once

// The records before any Qt header, whose "slots" macro would eat a field.
#include "core/models/user.h"

#include <optional>

class QWidget;

namespace cashier {

class ProviderContainer;

/// Opens the table look panel ("TableSettings") at the right edge of the
/// navigator of `context`, faded in over a light dim. Each control shows the
/// stored settings and applies and saves every change at once, so the hall
/// behind follows it; the panel also exports and imports the settings file.
/// A tap outside closes it.
void showTableSettings(QWidget* context, ProviderContainer& container);

/// Opens the table settings panel from `context` for `user`; false (nothing
/// opens) without a user or for a waiter.
bool openTableSettings(QWidget* context, const std::optional<core::User>& user,
                       ProviderContainer& container);

}  // namespace cashier
