/*
 * Drives the menu settings panel in a test window: it signs a user in, opens the panel through
 * showMenuSettings, finds widgets by object name, clicks them and waits for the result to show.
 * The window, page, scope, navigator, container and folder it works on come from the base class.
 * Whether the panel is open or closed is judged by one lookup over the navigator's routes. Helpers
 * that return a value record a failure and go on, while the void ones stop at it, since a gtest
 * ASSERT can only return from a void function.
 */
#include "cashier/features/settings/tests/menu_settings_till.h"

#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include "cashier/app/shell/desktop_scroll_behavior.h"
#include "cashier/core/domain/current_user_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/pos/presentation/panels/menu_settings_parts.h"
#include "cashier/features/settings/presentation/menu_settings.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/quiet_loop.h"
#include "test_support/wait_until.h"
#include "ui_kit/elided_label.h"

namespace cashier {

MenuTill::MenuTill()
    : SettingsPanelTill({menuSettingsPartsProvider.overrideWithValue(menuSettingsParts())},
                        QStringLiteral("page")) {
  // As in the till: a drag in a list scrolls it unless a slider takes it.
  DesktopScrollBehavior::install();
}

MenuTill::~MenuTill() {
  // This body runs before the base class is destroyed, so animations still under way end while
  // their widgets exist.
  test_support::waitUntilQuiet(test_support::Animations::awaited);
}

void MenuTill::signIn(core::UserRole role) {
  core::User user;
  user.id = role == core::UserRole::admin ? "e9" : "e2";
  user.name = role == core::UserRole::admin ? "Zarina" : "Bekzod";
  user.role = role;
  container->read(currentUserProvider.notifier()).setUser(user);
}

// Read this anew after each change(): an update publishes another record instead of editing the
// one referred to here.
const PosSettings& MenuTill::published() const {
  return *scope->state().published();
}

void MenuTill::change(const std::function<void(PosSettings&)>& edit) {
  // Taken before the update, or a record published at once would be mistaken for the old one and
  // the wait would never end. The records are compared by identity, so an edit that leaves the
  // values equal still counts.
  const auto before = scope->state().published();
  updateSettings(page, [edit](const PosSettings& old) { return old.copyWith(edit); });
  ASSERT_TRUE(test_support::waitUntil([&] { return scope->state().published() != before; }));
}

QWidget* MenuTill::openPanel() {
  return openPanelWith([this] { showMenuSettings(page, *container); }, [this] { return panel(); });
}

QWidget* MenuTill::panel() const {
  // Pages are passed over, and a route may have no content yet, so that is checked before its name
  // is read.
  for (Route* route : navigator->routes()) {
    if (!route->isPage() && route->content() != nullptr &&
        route->content()->objectName() == QStringLiteral("menu-settings")) {
      return route->content();
    }
  }
  return nullptr;
}

bool MenuTill::panelClosed() const {
  return panel() == nullptr;
}

template <typename W>
W* MenuTill::find(const QString& name) const {
  // The search covers all descendants of the navigator. A miss is recorded but null is still
  // returned, so callers check before they dereference.
  W* found = navigator->findChild<W*>(name);
  EXPECT_NE(found, nullptr) << name.toStdString();
  return found;
}

// The template's body is visible only here, so other test files can link only against the types
// listed; another widget type needs its own line.
template QWidget* MenuTill::find<QWidget>(const QString&) const;
template QAbstractButton* MenuTill::find<QAbstractButton>(const QString&) const;
template QLabel* MenuTill::find<QLabel>(const QString&) const;
template QScrollArea* MenuTill::find<QScrollArea>(const QString&) const;
template ui_kit::ElidedLabel* MenuTill::find<ui_kit::ElidedLabel>(const QString&) const;

void MenuTill::tap(const QString& name) const {
  auto* button = find<QAbstractButton>(name);
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::processEvents();
}

void MenuTill::answerImport(bool yes) const {
  // Polls with findChild because find() would record a failure for each poll made before the
  // dialog is there.
  ASSERT_TRUE(test_support::waitUntil([&] {
    return navigator->findChild<QAbstractButton*>(QStringLiteral("confirm-dialog-confirm")) !=
           nullptr;
  }));
  test_support::waitUntilQuiet(test_support::Animations::awaited);
  tap(yes ? QStringLiteral("confirm-dialog-confirm") : QStringLiteral("confirm-dialog-cancel"));
}

QString MenuTill::writeFile(const char* name, const QByteArray& bytes) const {
  // The file is closed when this returns, so the bytes are on disk before a caller opens the path.
  const QString path = QString::fromStdString((dir.path() / name).string());
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return path;
}

}  // namespace cashier
