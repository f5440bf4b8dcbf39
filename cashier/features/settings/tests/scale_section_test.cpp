// The scale card over the real scale controller, fake scale drivers and a
// scripted port catalog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/providers/provider_container.h"
#include "cashier/features/scale/providers/scale_providers.h"
#include "cashier/features/settings/presentation/page/scale_section.h"
#include "cashier/features/settings/presentation/page/settings_rows.h"
#include "cashier/features/settings/tests/settings_page_till.h"
#include "test_support/fake_scale_driver.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/wait_until.h"
#include "ui_kit/settings_tones.h"

namespace cashier {
namespace {

// A stored configuration whose port COM9 and speed 19200 both differ from the defaults, COM1 and
// 9600, so the tests can tell a loaded value from a default.
const char* const kCom3 = R"({"enabled":true,"portName":"COM9","baudRate":19200,"dataBits":8})";

// Reads the entries in the order the box shows them, because the place of the configured port is
// part of what is tested.
std::vector<std::string> entries(const SettingsPageTill& till) {
  auto* port = till.find<QComboBox>(QStringLiteral("settings-scale-port"));
  std::vector<std::string> names;
  for (int i = 0; i < port->count(); ++i) names.push_back(port->itemText(i).toStdString());
  return names;
}

QString textOf(const SettingsPageTill& till, const char* key) {
  return till.find<QLabel>(QString::fromLatin1(key))->text();
}

// isVisible is also false when a parent is hidden, so this tells whether the user could see the
// widget.
bool shown(const SettingsPageTill& till, const char* key) {
  return till.find(QString::fromLatin1(key))->isVisible();
}

void pictureOfTheCard(SettingsPageTill& till, const std::string& name) {
  // Waits for the page to settle so that the picture does not catch it halfway through a change.
  test_support::waitUntilQuiet();
  test_support::saveScreenshot(*till.find(QStringLiteral("ScaleSection")), name);
}

TEST(ScaleSection, PortsAreListedOnlyAfterARefreshAndAConfiguredPortStaysFirst) {
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    bool listingFails;
    std::vector<std::string> entries;
    const char* note;
  };
  // The first case lists COM3 twice, COM9 and an empty name. The box then holds COM9 and COM3: the
  // configured port leads, and repeats and empty names are left out. With nothing listed, or a
  // failed listing, the configured port is still offered.
  for (const Case& c :
       {Case{"listed", {"COM3", "COM9", "", "COM3"}, false, {"COM9", "COM3"}, nullptr},
        Case{"none", {}, false, {"COM9"}, "No COM ports found"},
        Case{"failing",
             {},
             true,
             {"COM9"},
             "COM portlarni o'qib bo'lmadi: no access to /sys/class/tty"}}) {
    SCOPED_TRACE(c.name);
    SettingsPageTill till({.scale = kCom3});
    till.ports->ports = c.listed;
    till.ports->fails = c.listingFails;
    // The speed field showing 19200 proves that the stored configuration has arrived; before that,
    // the port box could still hold the default.
    ASSERT_TRUE(test_support::waitUntil([&] {
      return till.find<QLineEdit>(QStringLiteral("settings-scale-baud"))->text() ==
             QStringLiteral("19200");
    }));
    EXPECT_EQ(entries(till), std::vector<std::string>{"COM9"}) << "nothing asked yet";
    // Opening the page must not ask for the ports by itself.
    EXPECT_EQ(till.ports->listings, 0);
    EXPECT_EQ(textOf(till, "settings-scale-ports-note"), QStringLiteral("No COM ports found"));

    till.tap(QStringLiteral("settings-scale-refresh"));
    // Counting the listings proves that the refresh asked. In the "none" case the entries and the
    // note read the same before and after it, so they could not show this.
    ASSERT_TRUE(test_support::waitUntil([&] { return till.ports->listings == 1; }));
    EXPECT_TRUE(test_support::waitUntil([&] { return entries(till) == c.entries; }));
    auto* port = till.find<QComboBox>(QStringLiteral("settings-scale-port"));
    EXPECT_EQ(port->currentText(), QStringLiteral("COM9")) << "the configured one stays chosen";
    // A null note means the note has to be hidden, whatever text its label still holds.
    if (c.note == nullptr) {
      EXPECT_TRUE(
          test_support::waitUntil([&] { return !shown(till, "settings-scale-ports-note"); }));
    } else {
      EXPECT_TRUE(test_support::waitUntil([&] {
        return shown(till, "settings-scale-ports-note") &&
               textOf(till, "settings-scale-ports-note") == QString::fromUtf8(c.note);
      }));
    }
    if (c.listingFails) pictureOfTheCard(till, "settings_scale_listing_failed");
  }
}

TEST(ScaleSection, SwitchedOnWithTheDefaultsItTriesCom1AndShowsTheLiveWeight) {
  SettingsPageTill till;
  auto* port = till.find<QComboBox>(QStringLiteral("settings-scale-port"));
  auto* reconnect = till.find(QStringLiteral("settings-scale-reconnect"));
  // While the scale is off, the port and reconnect cannot be used, but refreshing the list of
  // ports can.
  EXPECT_FALSE(port->isEnabled());
  EXPECT_FALSE(reconnect->isEnabled());
  EXPECT_TRUE(till.find(QStringLiteral("settings-scale-refresh"))->isEnabled());
  EXPECT_EQ(textOf(till, "settings-scale-status"), QStringLiteral("Disconnected"));
  // The status colour is read from the label's palette, where the text colour is the WindowText
  // role.
  EXPECT_EQ(till.find<QLabel>(QStringLiteral("settings-scale-status"))
                ->palette()
                .color(QPalette::WindowText),
            ui_kit::SettingsTones::disconnected());
  pictureOfTheCard(till, "settings_scale_disabled");

  till.tap(QStringLiteral("settings-scale-enabled"));
  // last() needs a driver to exist, so the test stops here if switching on made none.
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.drivers.drivers().empty(); }));
  EXPECT_EQ(till.drivers.last().config().portName, "COM1");
  EXPECT_EQ(till.drivers.last().config().baudRate, 9600);
  EXPECT_TRUE(test_support::waitUntil([&] { return port->isEnabled() && reconnect->isEnabled(); }));
  EXPECT_TRUE(till.find<SwitchRow>(QStringLiteral("settings-scale-enabled"))->isChecked());

  // A negative weight checks that the sign reaches the status text.
  till.drivers.last().publishReading(-150, till.clock.now());
  EXPECT_TRUE(test_support::waitUntil([&] {
    return textOf(till, "settings-scale-status") ==
           QStringLiteral("Connected · Current weight: -150 g");
  }));
  EXPECT_EQ(till.find<QLabel>(QStringLiteral("settings-scale-status"))
                ->palette()
                .color(QPalette::WindowText),
            ui_kit::SettingsTones::connected());
  pictureOfTheCard(till, "settings_scale_connected");

  // Reconnecting makes a new driver instead of reusing the old one, so a growing count is the sign
  // that it happened.
  const size_t made = till.drivers.drivers().size();
  till.tap(QStringLiteral("settings-scale-reconnect"));
  EXPECT_TRUE(test_support::waitUntil([&] { return till.drivers.drivers().size() > made; }));
}

TEST(ScaleSection, AFailedConnectShowsItsTextUntilAReadingAndAnotherPortIsStored) {
  SettingsPageTill till({.scale = kCom3});
  // The first driver is made before failures are switched on, so the error below comes from the
  // reconnect.
  ASSERT_TRUE(test_support::waitUntil([&] { return !till.drivers.drivers().empty(); }));
  till.drivers.connectsFail("COM9 topilmadi");
  till.tap(QStringLiteral("settings-scale-reconnect"));
  ASSERT_TRUE(test_support::waitUntil([&] { return shown(till, "settings-scale-error"); }));
  // The shown text is the driver's message with "Bad state: " in front.
  EXPECT_EQ(textOf(till, "settings-scale-error"), QStringLiteral("Bad state: COM9 topilmadi"));
  EXPECT_EQ(textOf(till, "settings-scale-status"), QStringLiteral("Disconnected"));
  pictureOfTheCard(till, "settings_scale_error");

  till.ports->ports = {"COM3"};
  till.tap(QStringLiteral("settings-scale-refresh"));
  ASSERT_TRUE(test_support::waitUntil([&] {
    return entries(till) == std::vector<std::string>{"COM9", "COM3"};
  }));
  // Switched back before the new port is chosen, because choosing it makes a new driver at once.
  till.drivers.connectsSucceed();
  auto* port = till.find<QComboBox>(QStringLiteral("settings-scale-port"));
  const size_t made = till.drivers.drivers().size();
  port->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // sends the signal itself.
  emit port->activated(1);
  ASSERT_TRUE(test_support::waitUntil([&] { return till.drivers.drivers().size() > made; }));
  EXPECT_EQ(till.drivers.last().config().portName, "COM3");
  EXPECT_EQ(till.drivers.last().config().baudRate, 19200) << "the stored speed is kept";
  // The old error has to go once the connect to the new port succeeds.
  EXPECT_TRUE(test_support::waitUntil([&] { return !shown(till, "settings-scale-error"); }));
  EXPECT_EQ(port->currentText(), QStringLiteral("COM3"));
  // The quotes are part of the search, so it matches the whole JSON string "COM3" and not a longer
  // name that contains it.
  EXPECT_NE(till.storedPreference("cashier.scale.config.v1").find("\"COM3\""), std::string::npos);
}

}  // namespace
}  // namespace cashier
