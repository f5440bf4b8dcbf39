#pragma once

class QWidget;

namespace cashier {

class ProviderContainer;

/// Opens the menu settings panel over the whole application (the root
/// navigator, else the navigator of `context`) and returns at once.
void showMenuSettings(QWidget* context, ProviderContainer& container);

}  // namespace cashier
