// Pictures of the screens before sign-in, for people to look at, in English,
// Russian and Uzbek Cyrillic (build/screenshots/first_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include <QtTest/qtestmouse.h>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/features/discovery/presentation/demo_mode.h"
#include "cashier/features/discovery/presentation/reconnecting_screen.h"
#include "cashier/features/discovery/presentation/setup_screen.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/discovery/tests/first_screens.h"
#include "test_support/fake_qr_frame_source.h"
#include "test_support/qr_image.h"
#include "test_support/screenshot.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

// The suffix ends both the picture's file name and the test's name. No locale leaves the app's own
// default in place.
struct Language {
  const char* suffix;
  std::optional<AppLocale> locale;
};

class FirstScreensGallery : public FirstScreensTest,
                            public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    FirstScreensTest::SetUp();
    // Must come before the first app() call, which reads it when it builds the container.
    locale = GetParam().locale;
  }
  // Settles first, so the picture shows the finished layout. For "setup_idle" in Russian the name
  // is "first_setup_idle_ru". An empty result from saveScreenshot() counts as a failure.
  void snap(const std::string& name) {
    settle();
    EXPECT_FALSE(test_support::saveScreenshot(*navigator, "first_" + name + "_" + GetParam().suffix)
                     .empty());
  }
  // Writes the state straight into the notifier, so each look of the screen can be had without a
  // scan that leads to it.
  void setScan(DiscoveryState state) {
    app().read(discoveryStateProvider.notifier()).setState(std::move(state));
    settle();
  }
  static DiscoveredServer found(const std::string& url, const char* name, const char* id) {
    return DiscoveredServer{url, id, std::string("b-1"), name};
  }
};

TEST_P(FirstScreensGallery, SetupScreenInEveryState) {
  startMonitor();
  show(makeConsumerWidget<SetupScreen>(app()));
  // The screen starts a scan of its own when shown. Waiting for it keeps that start from
  // overwriting a state set below.
  ASSERT_TRUE(test_support::waitUntil([&] { return scan().status == DiscoveryStatus::scanning; }));
  snap("setup_scanning");
  setScan(DiscoveryState{});
  snap("setup_idle");
  // Results with an empty list is the "none found" look, which differs from the idle state before
  // it.
  setScan(DiscoveryState{DiscoveryStatus::results, {}, std::nullopt});
  snap("setup_none_found");
  setScan(DiscoveryState{DiscoveryStatus::error, {}, std::string("Socket bind failed: 10048")});
  snap("setup_scan_error");

  // One tile connecting (its health answer is held back), the other faint;
  // the answer names another device, which puts up the error banner.
  answersAs("srv-9", 5s);
  // The first tile points at the server double and expects srv-1, so the srv-9 answer is a
  // mismatch. The second is there to be seen faint and is not tapped.
  setScan(DiscoveryState{DiscoveryStatus::results,
                         {found(url(), "Kassa-1", "srv-1"),
                          found("http://192.168.1.41:8080", "Ravelt Server Oshxona", "srv-2")},
                         std::nullopt});
  // On a loaded machine the tiles can come after the settling turn.
  std::vector<QWidget*> tiles;
  // The list is filled again on each try, so once this passes it holds the two tiles to click.
  ASSERT_TRUE(test_support::waitUntil([&] {
    tiles = findAll("setup-server-tile");
    return tiles.size() == 2U;
  })) << tiles.size()
      << " tiles";
  QTest::mouseClick(tiles[0], Qt::LeftButton, {}, tiles[0]->rect().center());
  // The request has arrived, but its answer waits for 5 s of virtual time. snap() moves none, so
  // the tile stays in its connecting look.
  ASSERT_TRUE(server.waitForRequests(1));
  snap("setup_connecting");

  // Exactly the delay given to answersAs(), which lets the answer go.
  timers->advance(5s);
  ASSERT_TRUE(runUntil([&] { return find("setup-error-banner")->isVisible(); }));
  snap("setup_error_banner");

  click("setup-manual-url");
  snap("manual_url_dialog");
}

TEST_P(FirstScreensGallery, QrPageOverACameraPicture) {
  startMonitor();
  show(makeConsumerWidget<SetupScreen>(app()), QSize(800, 600));
  ASSERT_TRUE(test_support::waitUntil([&] { return scan().status == DiscoveryStatus::scanning; }));
  setScan(DiscoveryState{DiscoveryStatus::results, {}, std::nullopt});
  click("setup-scan-qr");
  settle();
  // The factory in app() adds one camera for each QR page opened; the picture below goes to that
  // one.
  ASSERT_EQ(cameras.size(), 1U);
  // A grey desk with a code that is no server's, so that the page stays.
  QImage picture(1280, 720, QImage::Format_RGB32);
  picture.fill(QColor(0x55, 0x5b, 0x66));
  QPainter p(&picture);
  const QImage code = test_support::qrCodeImage("https://example.invalid/menu", 5);
  p.drawImage((picture.width() - code.width()) / 2, (picture.height() - code.height()) / 2, code);
  // The painter has to let go of the picture before it is handed to the camera.
  p.end();
  cameras.back()->show(picture);
  snap("qr_scan");
}

TEST_P(FirstScreensGallery, ReconnectingScreenWithAndWithoutAnOffer) {
  // The inputs are written by hand, so no monitor has to run. There is no offer yet, and the adopt
  // callback is null until one is set below.
  ReconnectingInputs inputs{
      ConnectionConfig{"http://10.1.2.3:8080", "srv-1", "b-1", "till-1", std::nullopt, false},
      std::nullopt, [] {}, nullptr, [] {}};
  auto* screen = makeConsumerWidget<ReconnectingScreen>(app(), inputs);
  show(screen);
  snap("reconnecting");
  inputs.adoptable = DiscoveredServer{"http://10.1.2.9:8080", "srv-2", "Chilonzor-1", "Kassa 2"};
  inputs.onAdopt = [] {};
  // Changes the inputs of the screen already shown, so the second picture is an update and not a
  // new page.
  screen->setInputs(inputs);
  snap("reconnecting_offer");
}

TEST_P(FirstScreensGallery, DemoBannerAndItsDialogs) {
  startMonitor();
  auto* root = new QWidget;
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(makeConsumerWidget<DemoBanner>(app()));
  // The stretch of 1 gives the setup screen all the height that the strip leaves.
  column->addWidget(makeConsumerWidget<SetupScreen>(app()), 1);
  show(root);
  ASSERT_TRUE(test_support::waitUntil([&] { return scan().status == DiscoveryStatus::scanning; }));
  setScan(DiscoveryState{DiscoveryStatus::results, {}, std::nullopt});
  click("setup-demo-mode");
  snap("demo_enter_dialog");
  click("confirm-dialog-confirm");
  // Saving takes turns of the event loop, so the stored link is waited for before the strip is
  // pictured.
  ASSERT_TRUE(runUntil([&] { return stored() && stored()->demo; }));
  snap("demo_banner");
  // A point near the corner, since the strip as a whole takes the click and not just its exit
  // text.
  QTest::mouseClick(find("demo-banner"), Qt::LeftButton, {}, QPoint(3, 3));
  snap("demo_exit_dialog");
  // The strip alone in a narrow window, where its text must give way.
  navigator->resize(300, 200);
  settle();
  // Saves the strip by itself, not the window around it.
  EXPECT_FALSE(
      test_support::saveScreenshot(*find("demo-banner"),
                                   std::string("first_demo_banner_narrow_") + GetParam().suffix)
          .empty());
}

// Four tests in three languages make twelve runs. GoogleTest puts the suffix into the test name,
// so suffixes must differ and hold letters, digits and underscores alone.
INSTANTIATE_TEST_SUITE_P(Languages, FirstScreensGallery,
                         ::testing::Values(Language{"en", std::nullopt},
                                           Language{"ru", AppLocale{"ru", std::nullopt}},
                                           Language{"uz_cyrl", AppLocale{"uz", "Cyrl"}}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace cashier
