#pragma once

#include "cashier/core/async/lifetime_guard.h"

class QWidget;

namespace cashier {

/// The "screen still shown" check of asynchronous actions: alive while
/// `screen` exists and has not left (its route is still on its navigator, and
/// nobody retired it). Take it before the first wait and check it after each:
///
///     const LifetimeGuard shown = screenGuard(this);
///     const auto order = co_await repository.fetch(id);
///     if (!shown) co_return;
[[nodiscard]] LifetimeGuard screenGuard(QWidget* screen);

/// Ends the guards of `screen` and of everything below it, for good: a screen
/// that leaves is retired before it is deleted, which may happen later.
void retireScreen(QWidget* screen);

/// Undoes `retireScreen` for a screen that is shown again: guards taken from
/// now on are alive, those of its earlier showing stay ended.
void reviveScreen(QWidget* screen);

}  // namespace cashier
