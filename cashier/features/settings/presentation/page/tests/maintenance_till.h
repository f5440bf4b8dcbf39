#pragma once

// The settings page's maintenance cards and the versions page in a themed
// window over the settings holder and a navigator: the release list on the
// POS-server double, a fake update framework, and an updater whose checks the
// test answers through the scheduler.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QWidget>

#include "cashier/core/providers/provider_container.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/l10n/app_locale.h"
#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/fake_velopack_port.h"
#include "test_support/pos_server_double.h"
#include "test_support/temp_dir.h"
#include "updater/updater_scheduler.h"

class QAbstractButton;
class QLabel;

namespace cashier {

/// A value the test hands over when it likes: a provider that awaits it stays
/// pending until then.
class Gate : public QObject {
  Q_OBJECT

 public:
  void open() { emit opened(); }

 signals:
  void opened();
};

class MaintenanceTill : public ::testing::Test {
 protected:
  static constexpr const char16_t* kVersionsPath =
      u"/api/v1/public/updates/cashier/windows/versions";

  MaintenanceTill();
  ~MaintenanceTill() override;
  void SetUp() override;
  void TearDown() override;

  /// A container with the overrides of the members below, then `extra`.
  void start(std::vector<Override> extra = {}, std::optional<AppLocale> locale = std::nullopt);
  /// `content` as the navigator's first page, in the window.
  void show(QWidget* content);

  QWidget* top() const;
  QWidget* find(const char* name) const;
  QAbstractButton* button(const char* name) const;
  QString label(const char* name) const;
  /// The text of the message bar on screen; empty when none.
  QString messageBar() const;
  void tap(QWidget* target);
  void tap(const char* name) { tap(find(name)); }

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers;
  test_support::PosServerDouble server;
  /// The update framework the screens install through.
  std::shared_ptr<test_support::FakeVelopackPort> port;
  /// The updater's own check, held until the test finishes it.
  std::shared_ptr<test_support::FakeVelopackPort> check;
  updater::UpdaterScheduler::ProgressCallback progress;
  std::shared_ptr<updater::UpdaterScheduler> scheduler;
  std::unique_ptr<ProviderContainer> container;
  std::unique_ptr<QWidget> window;
  Navigator* navigator = nullptr;
};

}  // namespace cashier
