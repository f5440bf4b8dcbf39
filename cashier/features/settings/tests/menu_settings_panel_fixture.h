#pragma once

// The menu settings panel opened in a till's window 1366 wide, and what its
// tests share.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QString>

#include "cashier/features/settings/data/pos_settings_io.h"
#include "cashier/features/settings/tests/menu_settings_till.h"

namespace cashier {

inline const QColor kMenuGreen = QColor::fromRgba(0xFF38A169);
inline const QColor kMenuRed = QColor::fromRgba(0xFFEF4444);

/// The panel's control named "menu-settings-" + `piece`.
inline QString menuName(const char* piece) {
  return QStringLiteral("menu-settings-") + QString::fromUtf8(piece);
}

/// A settings file of `settings`.
inline QByteArray settingsFileOf(const PosSettings& settings) {
  return PosSettingsIo::encode(settings, core::DateTime::local(2025, 3, 5));
}

class MenuSettingsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    till.show(1366, 768);
    shown = till.openPanel();
    ASSERT_NE(shown, nullptr);
  }

  MenuTill till;
  QWidget* shown = nullptr;
};

}  // namespace cashier
