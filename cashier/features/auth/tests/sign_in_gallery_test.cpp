// Pictures of the sign-in and lock screens in every layout and state, in the
// four languages, for people to look at (build/screenshots/signin_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/features/auth/application/idle_lock_notifier.h"
#include "cashier/features/auth/presentation/lock_screen.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/auth/tests/sign_in_fixture.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/quiet_loop.h"
#include "test_support/screenshot.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

struct Language {
  const char* suffix;
  AppLocale locale;
};

class SignInGallery : public SignInTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    container.read(localeProvider.notifier()).setState(GetParam().locale);
    connect();
    route("GET", "/employees")
        .answer(employeesAnswer({
            {"e1", "Dilnoza Rahimova", "cashier", "4821"},
            {"e2", "Bobur", "waiter", "1357"},
            {"e3", "Zarina Karimova", "admin", "9034"},
            {"e4", "Jasur", "delivery", "2222"},
            {"e5", "Aziza", "cashier", "3333"},
            {"e6", "Sardor Toshmatov", "waiter", "4444"},
            {"e7", "Malika", "waiter", "5555"},
        }));
    answerPin(test_support::PosAnswer::jsonText(401, R"({"detail":"Invalid PIN"})"));
  }
  void snap(const std::string& name) {
    // The photos decode off the UI thread.
    EXPECT_TRUE(test_support::waitUntilQuiet());
    EXPECT_FALSE(test_support::saveScreenshot(navigator, "signin_" + name + "_" + GetParam().suffix)
                     .empty());
  }
  // The grid, the PIN step with two digits, and a refused PIN, at one size.
  void loginStates(const std::string& layout, QSize size) {
    resize(size.width(), size.height());
    if (login->pinStep()) pressKey(Qt::Key_Escape);
    ASSERT_TRUE(test_support::waitUntil([&] { return find("login-user-card") != nullptr; }));
    snap(layout + "_grid");
    selectFirstCard();
    typeKeys(QStringLiteral("48"));
    snap(layout + "_pin");
    typeKeys(QStringLiteral("21"));
    ASSERT_TRUE(test_support::waitUntil([&] { return login->error().has_value(); }));
    snap(layout + "_error");
  }
};

TEST_P(SignInGallery, SignInScreen) {
  showLogin(QSize(1280, 800));
  loginStates("phone", QSize(420, 860));
  loginStates("tablet", QSize(850, 800));
  loginStates("desktop", QSize(1280, 800));
  loginStates("monoblock", QSize(1366, 768));
}

TEST_P(SignInGallery, SignInScreenWithoutTheList) {
  route("GET", "/employees")
      .answer(test_support::PosAnswer::jsonText(500, R"({"detail":"HTTP 500"})"));
  showLogin(QSize(1280, 800));
  ASSERT_TRUE(test_support::waitUntil([&] { return find("login-list-failed") != nullptr; }));
  snap("desktop_list_failed");
}

TEST_P(SignInGallery, LockScreen) {
  container.read(currentUserProvider.notifier())
      .setUser(staffMember({"e1", "Dilnoza", "cashier", "4821"}));
  container.read(idleLockProvider.notifier()).lockNow();
  showLock(QSize(800, 860));
  snap("lock_single");
  tapKeys(QStringLiteral("4821"));
  ASSERT_TRUE(test_support::waitUntil([&] { return lock->error().has_value(); }));
  snap("lock_single_error");
  resize(1280, 800);
  tapKeys(QStringLiteral("12"));
  snap("lock_split");
}

INSTANTIATE_TEST_SUITE_P(Languages, SignInGallery,
                         ::testing::Values(Language{"en", {"en", std::nullopt}},
                                           Language{"ru", {"ru", std::nullopt}},
                                           Language{"uz", {"uz", std::nullopt}},
                                           Language{"uz_Cyrl", {"uz", std::string("Cyrl")}}),
                         [](const auto& info) { return std::string(info.param.suffix); });

}  // namespace
}  // namespace cashier
