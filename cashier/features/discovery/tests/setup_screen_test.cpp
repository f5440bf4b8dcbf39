/*
 * Drives the setup screen through its real widgets against a server double, virtual timers, a
 * secure store that can be stalled, and fake cameras. A test first scripts what the network will
 * say, then opens the screen, acts on widgets found by their keys, and checks both what is shown
 * and what was stored. Scanning, connecting, the typed address and the QR page share one screen,
 * so the tests also check which actions are locked while a flow runs. The URL check and the QR
 * reader also have plain tests of their own, without the fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/data/qr_code_reader.h"
#include "cashier/features/discovery/presentation/manual_url_dialog.h"
#include "cashier/features/discovery/presentation/setup_screen.h"
#include "cashier/features/discovery/tests/first_screens.h"
#include "test_support/fake_qr_frame_source.h"
#include "test_support/qr_image.h"
#include "ui_kit/pos_button.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

constexpr const char* kSetup = "cashier.setup";
constexpr const char* kNoResponse = "Server did not respond (/health)";

// Helpers look widgets up again on each call instead of keeping pointers, so they reflect the
// screen as it is at that moment.
class SetupScreenTest : public FirstScreensTest {
 protected:
  // Returns without waiting for the scan, so a caller can look at the scanning state; tests that
  // need the list use openWithResults().
  void open() {
    startMonitor();
    show(makeConsumerWidget<SetupScreen>(app()));
  }
  /// Opens the screen and lets its first scan end.
  void openWithResults(size_t servers) {
    open();
    // Waits for the status and the count together, so results with another number of servers do
    // not end the wait. A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(runUntil(
        [&] {
          return scan().status == DiscoveryStatus::results && scan().servers.size() == servers;
        },
        20s));
    settle();
  }
  // Dereferences the result of find(), so the key has to be on the screen when this is called.
  bool enabled(const char* key) { return find(key)->isEnabled(); }
  // An absent banner and a hidden one both give an empty string. Tests can therefore wait for a
  // non-empty text as the sign that an error is showing.
  std::string errorText() {
    auto* banner = find("setup-error-banner");
    if (banner == nullptr || !banner->isVisible()) return {};
    return textOf(find("setup-error-text"));
  }
  std::vector<std::string> statusTexts() {
    std::vector<std::string> out;
    for (auto* l : findAll<QLabel>("setup-status-text")) out.push_back(textOf(l));
    return out;
  }
  void tapTile(size_t index) {
    // Declared outside the lambda so that the list from the last poll is still there for the tap.
    // The result of the wait is dropped because the ASSERT_LT below reports a timeout, together
    // with the index and the tile count.
    std::vector<QWidget*> tiles;
    (void)test_support::waitUntil([&] {
      tiles = findAll("setup-server-tile");
      return index < tiles.size();
    });
    ASSERT_LT(index, tiles.size());
    tap(tiles[index]);
  }
  size_t spinning() { return findAll("setup-server-spinner").size(); }
};

TEST_F(SetupScreenTest, WhileScanningOnlyDemoModeWorksAndBackNeedsASavedConnection) {
  open();
  ASSERT_TRUE(test_support::waitUntil([&] { return scan().status == DiscoveryStatus::scanning; }));
  settle();
  for (const char* key : {"setup-rescan", "setup-scan-qr", "setup-manual-url"}) {
    EXPECT_FALSE(enabled(key)) << key;
  }
  EXPECT_TRUE(enabled("setup-demo-mode"));
  // Compares the whole list, so a second status line during the scan would fail the test too.
  EXPECT_EQ(statusTexts(), std::vector<std::string>{"Scanning for server... (5s)"});
  EXPECT_FALSE(find("setup-back")->isVisible());
  EXPECT_TRUE(find("fullscreen-toggle")->isVisible()) << "the window switch stays in the top bar";

  // A saved connection, the demo one too, brings the way back.
  finish(app()
             .read(connectionConfigProvider.notifier())
             .setConfig(ConnectionConfig::demoConnection("till")));
  // The saved connection and the forced picker are both in place before the back button is
  // expected. Tapping it clears the forced flag, which is what the check after the click relies
  // on.
  app().read(forcePickerProvider.notifier()).set(true);
  settle();
  ASSERT_TRUE(find("setup-back")->isVisible());
  click("setup-back");
  EXPECT_FALSE(forcePicker());

  // Both scans find nothing: the empty view, and the actions come back.
  ASSERT_TRUE(runUntil([&] { return scan().status == DiscoveryStatus::results; }, 20s));
  settle();
  EXPECT_EQ(statusTexts(),
            (std::vector<std::string>{
                "No server found",
                "Make sure you are on the same network, or connect via QR / manual URL."}));
  for (const char* key : {"setup-rescan", "setup-scan-qr", "setup-manual-url"}) {
    EXPECT_TRUE(enabled(key)) << key;
  }
}

// The two announcements differ in device id but share an address, so they make two tiles. Tapping
// one must spin both, which shows that the spinner follows the address and not the device.
TEST_F(SetupScreenTest, ATappedServerIsCheckedAndSavedAndEveryTileOfItsAddressSpins) {
  // Two announcements of one address; neither names a branch.
  announce("Kassa A", "srv-1");
  announce("Kassa B", "srv-2");
  // The two-second delay keeps the health check in flight while the spinners and the locked
  // buttons are inspected.
  answersAs("srv-1", 2s);
  openWithResults(2);
  // Set beforehand so that the later check can see the successful connect clear it.
  app().read(forcePickerProvider.notifier()).set(true);
  EXPECT_EQ(statusTexts().front(), "Discovered servers (2)");

  tapTile(0);
  settle();
  EXPECT_EQ(spinning(), 2U);
  EXPECT_FALSE(enabled("setup-rescan"));
  EXPECT_FALSE(enabled("setup-manual-url"));
  EXPECT_TRUE(enabled("setup-demo-mode"));
  // The proof that this tap did nothing comes further down: one health request in total, and srv-1
  // rather than srv-2 saved.
  tapTile(1);  // ignored while one connects
  ASSERT_TRUE(runUntil([&] { return stored().has_value(); }));
  settle();

  const ConnectionConfig saved = *stored();
  EXPECT_EQ(saved.baseUrl, url());
  EXPECT_EQ(saved.serverDeviceId, "srv-1");
  // A branch that nobody announced is stored as an empty string.
  EXPECT_EQ(saved.branchId, "");
  EXPECT_EQ(saved.cashierDeviceId, tillId());
  EXPECT_TRUE(saved.lastSeenAt.has_value());
  EXPECT_FALSE(saved.demo);
  EXPECT_EQ(status(), ConnectionStatus::ready(saved));
  EXPECT_FALSE(forcePicker());
  EXPECT_EQ(server.requests("GET", u"/health").size(), 1U);
  EXPECT_EQ(spinning(), 0U);
  EXPECT_EQ(errorText(), "");
}

// One way for the server to give no usable answer. A null warning means that the case must log no
// warning at all.
struct Silence {
  const char* name;
  std::function<void(test_support::PosServerDouble&)> script;
  const char* warning;  // the log line, when one is due
};

class SetupScreenNoAnswerTest : public SetupScreenTest,
                                public ::testing::WithParamInterface<Silence> {};

// To the cashier the three cases look the same: one message, nothing saved and the list usable
// again. The log is what sets the wrong-device case apart.
TEST_P(SetupScreenNoAnswerTest, SaysTheServerDidNotRespondAndKeepsTheListUsable) {
  announce("Kassa", "srv-1", "b-1");
  GetParam().script(server);
  openWithResults(1);
  tapTile(0);
  ASSERT_TRUE(runUntil([&] { return !errorText().empty(); }));
  EXPECT_EQ(errorText(), kNoResponse);
  EXPECT_EQ(stored(), std::nullopt);
  EXPECT_EQ(status().phase, ConnectionPhase::unconfigured);
  EXPECT_EQ(spinning(), 0U);
  EXPECT_TRUE(enabled("setup-rescan"));
  // For the wrong-device case this builds "connect refused: ", the address, then " answers as
  // device srv-9, found as srv-1". For the other two it stays empty.
  const std::string warning = GetParam().warning
                                  ? std::string(GetParam().warning) + url() +
                                        " answers as device srv-9" + ", found as srv-1"
                                  : std::string();
  // The count without a text covers every warning of this logger, so an extra one fails the test;
  // the count below then checks the wording.
  EXPECT_EQ(log.count(core::LogLevel::warning, kSetup), warning.empty() ? 0U : 1U);
  if (!warning.empty()) {
    EXPECT_EQ(log.count(core::LogLevel::warning, kSetup, warning), 1U);
  }

  // The next try clears the message while it runs.
  answersAs("srv-1", 1s);
  tapTile(0);
  settle();
  EXPECT_EQ(errorText(), "");
}

// The last argument names each instance after its case, for example
// Cases/SetupScreenNoAnswerTest.SaysTheServerDidNotRespondAndKeepsTheListUsable/NotFound.
// GoogleTest needs these suffixes to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupScreenNoAnswerTest,
    ::testing::Values(
        Silence{"ServerError",
                [](auto& s) {
                  s.route("GET", u"/health").answer(test_support::PosAnswer::jsonText(503, "null"));
                },
                nullptr},
        Silence{"NotFound",
                [](auto& s) {
                  s.route("GET", u"/health").answer(test_support::PosAnswer::jsonText(404, "null"));
                },
                nullptr},
        Silence{"AnotherDevice",
                [](auto& s) {
                  // A healthy 200 whose device id is not the announced srv-1 must be treated like
                  // silence.
                  s.route("GET", u"/health")
                      .answer(test_support::PosAnswer::jsonText(200, R"({"deviceId":"srv-9"})"));
                },
                "connect refused: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupScreenTest, AFlowPastItsLimitReportsItAndItsLateResultCountsOnlyWhileLatest) {
  announce("Kassa", "srv-1", "b-1");
  answersAs("srv-1");
  openWithResults(1);
  // Holding this read back stops the connect flow partway, so the test decides when it may finish.
  store->stall(FakeSecureStore::Op::read, "cashier_device_id");

  tapTile(0);
  // Time may move only once the read is known to be held; otherwise the limit could pass before
  // the flow has reached the store.
  ASSERT_TRUE(runUntil([&] { return store->stalledCount() == 1U; }));
  timers->advance(10s);
  settle();
  // A match of rfind at position 0 means "starts with". The size check after it requires some
  // detail behind the prefix.
  EXPECT_EQ(errorText().rfind("Connection error: ", 0), 0U) << errorText();
  EXPECT_GT(errorText().size(), std::string("Connection error: ").size());
  EXPECT_EQ(spinning(), 0U);
  EXPECT_TRUE(enabled("setup-rescan"));

  // Demo mode entered meanwhile is the later choice: the late result drops.
  click("setup-demo-mode");
  settle();
  click("confirm-dialog-confirm");
  // Two reads are held now: the one of the timed-out connect and the one of demo mode. Resuming
  // lets both go on, so the older result really arrives and has to be turned away.
  ASSERT_TRUE(runUntil([&] { return store->stalledCount() == 2U; }));
  store->resumeStalled();
  ASSERT_TRUE(runUntil([&] { return stored().has_value(); }));
  settle();
  EXPECT_TRUE(stored()->demo);
  EXPECT_EQ(log.count(core::LogLevel::info, kSetup,
                      "connect result for " + url() + " dropped: a later choice was made"),
            1U);

  // A late success of the latest choice still saves and moves the gate on.
  app().read(forcePickerProvider.notifier()).set(true);
  store->stall(FakeSecureStore::Op::read, "cashier_device_id");
  tapTile(0);
  ASSERT_TRUE(runUntil([&] { return store->stalledCount() == 1U; }));
  // Passes the limit again, but this time nothing is chosen afterwards, so the held connect is
  // still the latest choice when it resumes.
  timers->advance(10s);
  settle();
  EXPECT_FALSE(errorText().empty());
  store->resumeStalled();
  // The store already holds the demo connection, so waiting for any value would end at once. The
  // change of the demo flag marks the late save.
  ASSERT_TRUE(runUntil([&] { return !stored()->demo; }));
  EXPECT_EQ(stored()->baseUrl, url());
  EXPECT_EQ(stored()->branchId, "b-1");
  EXPECT_EQ(status().phase, ConnectionPhase::ready);
  EXPECT_FALSE(forcePicker());
}

TEST(ManualUrl, AcceptsOnlyHttpUrlsWithAnAuthority) {
  for (const char* text : {"http://", "http://10.0.0.5:8080", "https://pos.local", "HTTP://x"}) {
    EXPECT_TRUE(acceptsTypedServerUrl(text)) << text;
  }
  for (const char* text : {"", "192.168.1.10:8080", "ftp://x", "file://h/p", "http//x", "http:x",
                           "mailto:a@b", "http://exa mple"}) {
    EXPECT_FALSE(acceptsTypedServerUrl(text)) << text;
  }
}

TEST_F(SetupScreenTest, TheManualDialogRefusesWhatIsNoServerUrlAndKeepsItsText) {
  openWithResults(0);
  click("setup-manual-url");
  settle();
  ASSERT_EQ(routeNames().back(), "manual-url");
  auto* field = find<QLineEdit>("manual-url-field");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->text().toStdString(), "http://");
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->placeholderText().toStdString(), "http://192.168.1.10:8080");

  for (const char* text : {"192.168.1.10:8080", "ftp://x", "file://h/p", "http//x", "   "}) {
    SCOPED_TRACE(text);
    field->setText(QString::fromLatin1(text));
    click("manual-connect");
    settle();
    EXPECT_EQ(routeNames().back(), "manual-url");
    EXPECT_EQ(messageBarText(), "Invalid URL format");
    EXPECT_EQ(field->text(), QString::fromLatin1(text));
    // Takes the message away so that the next round cannot pass on the one left by this round.
    navigator->messageBars().hideCurrent();
  }

  // Enter never submits, not even a good address.
  field->setText(QString::fromStdString(url()));
  press(field, Qt::Key_Return);
  press(field, Qt::Key_Enter);
  settle();
  EXPECT_EQ(routeNames().back(), "manual-url");

  // The bare prefix passes, and the health check cannot reach anything.
  field->setText(QStringLiteral("http://"));
  click("manual-connect");
  ASSERT_TRUE(runUntil([&] { return !errorText().empty(); }));
  // The dialog has closed although the connect failed; the error shows on the setup screen
  // underneath.
  EXPECT_EQ(routeNames(), std::vector<std::string>{"first"});
  EXPECT_EQ(errorText(), kNoResponse);
}

// The typed address comes with no device id, so the health answer supplies it. An answer without
// one is saved as "unknown".
TEST_F(SetupScreenTest, ATypedServerIsSavedUnderTheIdItsHealthAnswerGives) {
  struct Case {
    std::optional<std::string> answered;
    const char* saved;
  };
  openWithResults(0);
  for (const Case& c : {Case{std::nullopt, "unknown"}, Case{"srv-7", "srv-7"}}) {
    SCOPED_TRACE(c.saved);
    answersAs(c.answered);
    click("setup-manual-url");
    settle();
    // Outer spaces and trailing slashes must both go: the field holds the address followed by "//"
    // inside blanks, yet the plain address is saved. A branch of blanks becomes an empty string.
    find<QLineEdit>("manual-url-field")->setText(QString::fromStdString("  " + url() + "//  "));
    find<QLineEdit>("manual-branch-field")->setText(QStringLiteral("   "));
    click("manual-connect");
    // Waits for the expected id, since in the second round the connection saved by the first is
    // already there.
    ASSERT_TRUE(runUntil([&] { return stored() && stored()->serverDeviceId == c.saved; }));
    EXPECT_EQ(stored()->baseUrl, url());
    EXPECT_EQ(stored()->branchId, "");
    settle();
  }
}

// A pairing code's text, its keys sorted as the JSON library writes them;
// written out so that this file needs no JSON library (nothing here needs
// escaping).
std::string payload(const std::string& url, const std::string& deviceId) {
  return R"({"branchId":"b-1","deviceId":")" + deviceId + R"(","url":")" + url + R"("})";
}

// Codes side by side on one white picture, as a camera would see two panels.
QImage sideBySide(const std::vector<QImage>& codes) {
  // Leaves 40 pixels of white around and between the codes. Two codes of 100 by 100 give a picture
  // of 320 by 180, with the codes drawn at x = 40 and x = 180.
  int width = 0;
  int height = 0;
  for (const QImage& c : codes) {
    width += c.width() + 40;
    height = std::max(height, c.height());
  }
  QImage picture(width + 40, height + 80, QImage::Format_RGB32);
  // A new QImage of a given size holds undefined pixels, so the background has to be painted.
  picture.fill(Qt::white);
  QPainter p(&picture);
  int x = 40;
  for (const QImage& c : codes) {
    p.drawImage(x, 40, c);
    x += c.width() + 40;
  }
  return picture;
}

TEST(QrCodeReader, ReadsEveryQrCodeOfAPicture) {
  const auto codes = readQrCodes(sideBySide(
      {test_support::qrCodeImage("first"), test_support::qrCodeImage("{\"url\":\"x\"}")}));
  std::vector<std::string> texts;
  for (const auto& c : codes) texts.push_back(c.rawText.value_or("<none>"));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "{\"url\":\"x\"}"}));
  QImage blank(200, 200, QImage::Format_RGB32);
  blank.fill(Qt::white);
  EXPECT_TRUE(readQrCodes(blank).empty());
}

// A product's EAN-13, as printed on goods, drawn with quiet zones around it.
QImage ean13Image(const std::string& digits) {
  const ZXing::BitMatrix bars =
      ZXing::MultiFormatWriter(ZXing::BarcodeFormat::EAN13).encode(digits, 380, 120);
  QImage image(bars.width(), bars.height(), QImage::Format_RGB32);
  // A set bit of the matrix is a dark bar, drawn as opaque black; the rest becomes opaque white.
  for (int y = 0; y < bars.height(); ++y) {
    for (int x = 0; x < bars.width(); ++x)
      image.setPixel(x, y, bars.get(x, y) ? 0xFF000000 : 0xFFFFFFFF);
  }
  return image;
}

TEST(QrCodeReader, TheProductCameraReadsBarcodesOnGoodsAndTheServerCameraOnlyQrCodes) {
  // The last digit of an EAN-13 is its check digit: with weights 1 and 3 in turn the first twelve
  // digits sum to 89, and 1 brings that to 90.
  const QImage both = sideBySide({ean13Image("4006381333931"), test_support::qrCodeImage("cola")});
  std::vector<std::string> texts;
  for (const auto& c : readCodes(both, CodeKinds::productCodes)) {
    texts.push_back(c.rawText.value_or("<none>"));
  }
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"4006381333931", "cola"}));
  // The same picture read again for QR codes must leave the barcode out, so the difference comes
  // from the kinds asked for and not from the image.
  std::vector<std::string> qrOnly;
  for (const auto& c : readQrCodes(both)) qrOnly.push_back(c.rawText.value_or("<none>"));
  EXPECT_EQ(qrOnly, (std::vector<std::string>{"cola"}));
}

TEST_F(SetupScreenTest, TheQrPageTakesTheFirstServerItReadsAndLetsTheCameraGo) {
  answersAs("srv-1");
  openWithResults(0);
  click("setup-scan-qr");
  settle();
  ASSERT_EQ(routeNames().back(), "qr-scan");
  // Each opening of the page adds one camera to this list, so the count goes 1, 2, 3 through the
  // test.
  ASSERT_EQ(cameras.size(), 1U);
  auto camera = cameras.back();
  EXPECT_TRUE(camera->started());

  // Codes that give no server are passed over, and the page goes on.
  camera->show(test_support::qrCodeImage("not a payload"));
  camera->show(test_support::qrCodeImage(payload("ftp://127.0.0.1:9", "srv-1")));
  // One detection with two codes, the first without any text and the second with an empty one.
  camera->detect({{std::nullopt}, {""}});
  settle();
  EXPECT_EQ(routeNames().back(), "qr-scan");
  EXPECT_FALSE(camera->released());

  // Of several codes in one picture the usable one wins.
  camera->show(sideBySide(
      {test_support::qrCodeImage("hello"), test_support::qrCodeImage(payload(url(), "srv-1"))}));
  settle();
  EXPECT_TRUE(camera->released());
  ASSERT_TRUE(runUntil([&] { return stored().has_value(); }));
  EXPECT_EQ(stored()->baseUrl, url());
  EXPECT_EQ(stored()->serverDeviceId, "srv-1");
  EXPECT_EQ(stored()->branchId, "b-1");
  EXPECT_EQ(routeNames(), std::vector<std::string>{"first"});

  // In one detection, the first usable code wins over the later ones.
  store->stall(FakeSecureStore::Op::read, "cashier_device_id");
  click("setup-scan-qr");
  settle();
  ASSERT_EQ(cameras.size(), 2U);
  cameras.back()->detect(
      {{"{}"}, {payload(url(), "srv-1")}, {payload("http://127.0.0.1:9", "srv-2")}});
  settle();
  ASSERT_TRUE(runUntil([&] { return store->stalledCount() == 1U; }));
  // One request from the first scan and one from this one. The third code points to another
  // address, so reaching the double shows that the second code was taken.
  EXPECT_EQ(server.requests("GET", u"/health").size(), 2U);

  // Back closes the page with nothing, and lets the camera go too.
  store->resumeStalled();
  // The held flow has to end first, since the scan button is locked while a connect runs.
  ASSERT_TRUE(runUntil([&] { return spinning() == 0U && enabled("setup-scan-qr"); }));
  click("setup-scan-qr");
  settle();
  ASSERT_EQ(cameras.size(), 3U);
  click("qr-scan-back");
  settle();
  EXPECT_TRUE(cameras.back()->released());
  EXPECT_EQ(routeNames(), std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace cashier
