// The terminal's camera page over a camera that the test feeds with drawn
// codes: which codes it takes, what it hands back, and how it looks.

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QCameraDevice>
#include <QImage>
#include <QLabel>
#include <QMediaDevices>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/discovery/data/camera_qr_frame_source.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/pos/presentation/panels/barcode_scan_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "test_support/barcode_image.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_qr_frame_source.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/qr_image.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {
namespace {

using test_support::barcodeImage;
using test_support::BarcodeKind;
using test_support::FakeQrFrameSource;

// Holds no code at all, so a page that is shown one must stay open.
QImage blankFrame(int width = 640, int height = 360) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkGray);
  return image;
}

// A window holding the settings holder, a navigator under it and a first
// page, over a container whose product camera is the fake.
class ScanPageTest : public ::testing::Test {
 protected:
  // The overrides go in before any widget is mounted, so the page finds the fakes when it asks for
  // its camera. Two plain routes are pushed, and a page opened later is the third.
  void SetUp() override {
    preferences = std::make_shared<Preferences>(
        std::make_shared<CrashSafePrefsStore>([d = dir.path()] { return d; }));
    container = std::make_unique<ProviderContainer>(std::vector<Override>{
        preferencesProvider.overrideWithValue(preferences),
        timerFactoryProvider.overrideWithValue(timers),
        productCodeFrameSourceProvider.overrideWithValue(
            QrFrameSourceFactory([this]() -> std::shared_ptr<QrFrameSource> {
              // Runs when a camera is asked for and reads the two flags at that moment, so a test
              // sets them before open(). Every camera made is kept, which makes cameras.back() the
              // one of the latest opening.
              auto camera = std::make_shared<FakeQrFrameSource>(CodeKinds::productCodes);
              if (cameraFails) camera->failToStart();
              camera->withTorch(cameraHasTorch);
              cameras.push_back(camera);
              return camera;
            })),
    });
    std::tie(scope, navigator) = settings_test::mountSettingsWindow(window, *container, timers);
    spawn(discard(navigator->push(pageRoute(new QWidget))));
    // The terminal the page opens over, which a second close would take.
    spawn(discard(navigator->push(pageRoute(new QWidget))));
  }

  // Lets running work end while the container and the timers it may use still exist.
  void TearDown() override {
    window.hide();
    test_support::waitUntilQuiet();
  }

  // Turns a push into a task without a result, for routes whose answer nobody reads.
  static QCoro::Task<> discard(QCoro::Task<RouteResult> task) { co_await std::move(task); }

  void showAt(QSize size) {
    window.resize(size);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Being exposed is not enough: sizes depend on the window size the settings holder has taken
    // up, so that is waited for too.
    ASSERT_TRUE(test_support::waitUntil([&] { return scope->windowSize().has_value(); }));
  }

  // Stores the scale `k`; the holder publishes it (a phone's window at 1
  // takes its own scale instead).
  void setScale(double k) {
    updateSettings(navigator, [k](const PosSettings& now) {
      return now.copyWith([k](PosSettings& c) { c.globalScale = k; });
    });
    test_support::waitUntilQuiet();
  }

  using Answer = std::shared_ptr<test_support::TaskResult<RouteResult>>;

  // Opens the page; the answer fills in with what it hands back.
  Answer open() {
    auto* page = makeConsumerWidget<BarcodeScanScreen>(*container);
    // Kept before the push, so shown() and part() already point at this page while it opens.
    current = page;
    Answer answer = test_support::startTask(navigator->push(pageRoute(page)));
    EXPECT_TRUE(test_support::waitUntil([&] { return shown() == page; }));
    // The page may still be moving in until its animations end; taps and geometry checks need it
    // at rest.
    EXPECT_TRUE(test_support::waitUntilQuiet(test_support::Animations::awaited));
    return answer;
  }

  BarcodeScanScreen* shown() const { return current.data(); }

  template <class W = QWidget>
  W* part(const char* key) const {
    return shown() ? shown()->findChild<W*>(QString::fromUtf8(key)) : nullptr;
  }

  // What the page handed back once it closed: the code, or "<none>".
  std::string answerOf(const Answer& answer) {
    EXPECT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    // A page that never closed gets a text of its own, so it cannot pass for one that closed
    // without a code.
    if (!answer->done || !answer->value) return "<still open>";
    const RouteResult& result = *answer->value;
    return result && result->canConvert<QString>() ? result->toString().toStdString()
                                                   : std::string("<none>");
  }

  void tap(const char* key) {
    QWidget* target = part(key);
    ASSERT_NE(target, nullptr) << key;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
  }

  // Order matters from here on: members are destroyed in reverse, so the window and its widgets go
  // before the container, the timers and the clock they work with.
  test_support::TempDir dir;
  test_support::FakeClock clock{core::DateTime::local(2025, 3, 6, 12, 0, 0)};
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<Preferences> preferences;
  std::unique_ptr<ProviderContainer> container;
  std::vector<std::shared_ptr<FakeQrFrameSource>> cameras;
  bool cameraFails = false;
  bool cameraHasTorch = true;
  QWidget window;
  PosSettingsScope* scope = nullptr;
  Navigator* navigator = nullptr;
  // Clears itself when the page is destroyed, so part() then returns null and not a dangling
  // widget.
  QPointer<BarcodeScanScreen> current;
};

TEST_F(ScanPageTest, EachProductSymbologyIsReadAndHandedBackAsPrinted) {
  showAt({1366, 768});
  struct Case {
    const char* name;
    QImage picture;
    std::string expected;
  };
  // Digits come back as printed: UPC-A keeps its 12 without the leading zero of its EAN-13 form,
  // UPC-E stays at 8 and is not expanded, and the QR text keeps its blanks.
  const std::vector<Case> cases{
      {"EAN-13", barcodeImage(BarcodeKind::ean13, "4006381333931"), "4006381333931"},
      {"EAN-8", barcodeImage(BarcodeKind::ean8, "96385074"), "96385074"},
      {"UPC-A", barcodeImage(BarcodeKind::upcA, "036000291452"), "036000291452"},
      {"UPC-E", barcodeImage(BarcodeKind::upcE, "01234565"), "01234565"},
      {"Code 128", barcodeImage(BarcodeKind::code128, "ABC-128-xyz"), "ABC-128-xyz"},
      {"Code 39", barcodeImage(BarcodeKind::code39, "CODE39"), "CODE39"},
      {"QR with blanks", test_support::qrCodeImage("  010460 "), "  010460 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = open();
    ASSERT_EQ(cameras.size() > 0, true);
    auto camera = cameras.back();
    EXPECT_TRUE(camera->started());
    // One frame is enough: the page closes with the code, and the camera must be released by then.
    camera->show(c.picture);
    EXPECT_EQ(answerOf(task), c.expected);
    EXPECT_TRUE(camera->released());
  }
}

TEST_F(ScanPageTest, TakesOneCodePerOpeningAndPassesOverWhatCarriesNone) {
  showAt({1366, 768});
  auto task = open();
  auto camera = cameras.back();
  // Nothing readable: a DataMatrix (not a product symbology here), an empty
  // picture, pictures of odd sizes and formats, and codes without text.
  camera->show(barcodeImage(BarcodeKind::dataMatrix, "0104600000000000", 200, 200));
  camera->show(blankFrame());
  camera->show(QImage());
  camera->show(blankFrame(1, 1));
  camera->show(blankFrame(3, 2000));
  // QImage pads its rows to 4 bytes, so 33 pixels at 8 bits take 36 bytes; a reader that mistakes
  // the width for the row length would go wrong here.
  for (const QImage::Format format :
       {QImage::Format_Mono, QImage::Format_Indexed8, QImage::Format_Alpha8, QImage::Format_RGBA64,
        QImage::Format_Grayscale16}) {
    camera->show(blankFrame(33, 17).convertToFormat(format));
  }
  camera->detect({});
  // One code without a value and one with an empty value: neither may close the page.
  camera->detect({{std::nullopt}, {""}});
  // The rest needs the page open, so a code taken too early ends the test here.
  ASSERT_FALSE(task->done);
  EXPECT_FALSE(camera->released());

  // An empty value followed by a code in one detection, then a second
  // detection before the page has gone: the first code only.
  camera->detectInFlight({{{""}, {"4780000000017"}}, {{"4780000000024"}}});
  EXPECT_EQ(answerOf(task), "4780000000017");
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  // The two are the routes from SetUp; a second close would have left one.
  EXPECT_EQ(navigator->routes().size(), 2U) << "the page closed once, the one below stays";

  // Two codes in two frames: the first, once.
  auto again = open();
  auto second = cameras.back();
  second->show(barcodeImage(BarcodeKind::ean8, "96385074"));
  second->show(barcodeImage(BarcodeKind::code39, "CODE39"));
  EXPECT_EQ(answerOf(again), "96385074");
  // A closed page may be destroyed later than its answer arrives, so its going is waited for.
  EXPECT_TRUE(test_support::waitUntil([&] {
    return navigator->findChildren<BarcodeScanScreen*>().empty();
  })) << "the pages go with their cameras";
}

TEST_F(ScanPageTest, BackReturnsNothingAlsoWhenTheCameraCannotStart) {
  showAt({1366, 768});
  auto task = open();
  EXPECT_FALSE(part("barcode-scan-error")->isVisible());
  tap("barcode-scan-back");
  EXPECT_EQ(answerOf(task), "<none>");
  EXPECT_TRUE(cameras.back()->released());

  // The torch flag stays true, so the zero switches below come from the failed start and not from
  // a camera lacking a torch.
  cameraFails = true;
  auto failed = open();
  QLabel* error = part<QLabel>("barcode-scan-error");
  ASSERT_NE(error, nullptr);
  // The message takes the frame's place: it is hidden with a running camera, and the frame is
  // hidden without one.
  EXPECT_TRUE(error->isVisible());
  EXPECT_EQ(error->text(), QStringLiteral("The camera could not be started"));
  EXPECT_FALSE(part("barcode-scan-frame")->isVisible());
  test_support::saveScreenshot(window, "barcode_scan_no_camera");
  tap("barcode-scan-torch");
  EXPECT_EQ(cameras.back()->torchSwitches(), 0) << "no running camera, no torch";
  tap("barcode-scan-back");
  EXPECT_EQ(answerOf(failed), "<none>");
}

TEST_F(ScanPageTest, TheTorchSwitchesOnlyOnACameraThatHasOne) {
  showAt({1366, 768});
  auto task = open();
  auto* torch = part("barcode-scan-torch");
  ASSERT_NE(torch, nullptr);
  EXPECT_EQ(torch->toolTip(), QStringLiteral("Toggle torch"));
  tap("barcode-scan-torch");
  EXPECT_TRUE(cameras.back()->torchOn());
  tap("barcode-scan-torch");
  EXPECT_FALSE(cameras.back()->torchOn());
  // One switch per tap, on and off; the camera without a torch below must count none.
  EXPECT_EQ(cameras.back()->torchSwitches(), 2);
  tap("barcode-scan-back");
  EXPECT_EQ(answerOf(task), "<none>");

  cameraHasTorch = false;
  auto dark = open();
  tap("barcode-scan-torch");
  EXPECT_EQ(cameras.back()->torchSwitches(), 0);
  EXPECT_FALSE(cameras.back()->torchOn());
  tap("barcode-scan-back");
  EXPECT_EQ(answerOf(dark), "<none>");
}

TEST_F(ScanPageTest, TheFrameIsFixedOnAPhoneAndScaledElsewhere) {
  struct Case {
    const char* name;
    QSize window;
    double scale;
    QSize frame;
  };
  // Desktop frames are 280 x 180 times the scale, so 1.25 gives 350 x 225; a phone has 240 x 160
  // at either scale.
  const std::vector<Case> cases{
      {"phone at 1", {390, 844}, 1.0, {240, 160}},
      {"phone at 1.25", {390, 844}, 1.25, {240, 160}},
      {"desktop at 1.25", {1920, 1080}, 1.25, {350, 225}},
      {"desktop at 1", {1920, 1080}, 1.0, {280, 180}},
  };
  std::vector<double> phoneScales;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    showAt(c.window);
    setScale(c.scale);
    // A phone's window may use a scale other than the stored one, so the one in force is recorded
    // and not compared with the case.
    if (c.window.width() < 600) {
      phoneScales.push_back(s(navigator, 1));
    } else {
      // Elsewhere the stored scale must be in force before the page opens, since the expected
      // frame size follows from it.
      ASSERT_TRUE(test_support::waitUntil([&] { return s(navigator, 1) == c.scale; }));
    }
    auto task = open();
    // Gives the page a picture, then lets pending events run before anything is measured.
    cameras.back()->show(blankFrame(1280, 720));
    QCoreApplication::processEvents();
    QWidget* frame = part("barcode-scan-frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->size(), c.frame);
    EXPECT_EQ(frame->geometry().center(), part("barcode-scan-picture")->rect().center());
    // Taps on the frame must reach what lies under it.
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The hint sits 32 (scaled) above the bottom, 24 from each side.
    QWidget* hint = part("barcode-scan-hint");
    const QRect area = part("barcode-scan-picture")->rect();
    // QRect::bottom() is the last row inside, one less than top plus height, hence the extra 1. At
    // scale 1.25 the gap is 32 x 1.25 = 40.
    EXPECT_EQ(area.height() - hint->geometry().bottom() - 1, qRound(s(navigator, 32)));
    EXPECT_EQ(hint->x(), qRound(s(navigator, 24)));
    EXPECT_EQ(part<QLabel>("barcode-scan-title")->text(), QStringLiteral("Product code"));
    EXPECT_EQ(part<QLabel>("barcode-scan-hint")->text(),
              QStringLiteral("Point your camera at the product barcode or QR"));
    if (c.scale == 1.0) {
      test_support::saveScreenshot(
          window, c.window.width() < 600 ? "barcode_scan_phone" : "barcode_scan_desktop");
    }
    tap("barcode-scan-back");
    EXPECT_EQ(answerOf(task), "<none>");
  }
  ASSERT_EQ(phoneScales.size(), 2U);
  // Without this the phone cases would prove little: at equal scales a scaled frame would keep its
  // size as well.
  EXPECT_NE(phoneScales[0], phoneScales[1]) << "the phone's frame kept its size at two scales";
}

// The machine's own camera, where it has one: it starts, and lets go.
TEST(CameraQrFrameSource, StartsTheBackCameraAndLetsItGo) {
  if (QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "no camera on this machine";
  CameraQrFrameSource camera(CodeKinds::productCodes);
  bool failed = false;
  camera.start([](const QImage&) {}, [](const std::vector<ScannedCode>&) {},
               [&] { failed = true; });
  // The outcome is not asserted: a camera without a torch that does not fail uses up the 2
  // seconds, and the release is checked all the same.
  test_support::waitUntil([&] { return camera.hasTorch() || failed; }, std::chrono::seconds(2));
  camera.setTorch(false);
  camera.release();
  // A released source reports no torch, even where the machine's camera has one.
  EXPECT_FALSE(camera.hasTorch());
}

}  // namespace
}  // namespace cashier
