// The settings holder publishes a new record on every resize of the window:
// the fitted and user-scaled record beside one plain copy of the stored one,
// and the real holder through window resizes, counting preference accesses
// (there must be none).
#include <benchmark/benchmark.h>

#include <QSizeF>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <fstream>
#include <memory>

#include "bench_application.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "test_support/temp_dir.h"

namespace {

using cashier::PosSettings;
using cashier::PosSettingsScopeState;

const std::array<QSizeF, 4> kWindows{QSizeF(1366, 768), QSizeF(1920, 1080), QSizeF(1024, 768),
                                     QSizeF(390, 844)};

PosSettings storedRecord() {
  return PosSettings().copyWith([](PosSettings& c) {
    c.userScale = 1.1;
    c.productTitleSize = 18;
  });
}

void BM_SettingsPlainCopy(benchmark::State& state) {
  const PosSettings stored = storedRecord();
  for (auto _ : state) {
    PosSettings copy = stored;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SettingsPlainCopy);

void BM_SettingsDerivePublishedOnResize(benchmark::State& state) {
  const PosSettings stored = storedRecord();
  size_t i = 0;
  for (auto _ : state) {
    PosSettings published = PosSettingsScopeState::derive(stored, kWindows[i++ % kWindows.size()]);
    benchmark::DoNotOptimize(published);
  }
}
BENCHMARK(BM_SettingsDerivePublishedOnResize);

void BM_SettingsHolderWindowResize(benchmark::State& state) {
  bench::application();
  test_support::TempDir dir;
  // A till past its first start: the migrations have run, so loading is done
  // before the window is shown.
  std::ofstream(dir.file("shared_preferences.json"))
      << R"({"till.pos.hall.sideDefault.migrated":true,"till.pos.product.imagesOff.migrated":true,)"
      << R"("till.pos.hall.tableColumnsAuto.migrated":true,"till.pos.hall.classicColors.migrated":true})";
  auto store = std::make_shared<cashier::CrashSafePrefsStore>([d = dir.path()] { return d; });
  auto preferences = std::make_shared<cashier::Preferences>(store);
  cashier::ProviderContainer container(
      {cashier::preferencesProvider.overrideWithValue(preferences)});
  QWidget window;
  auto* scope = cashier::makeConsumerWidget<cashier::PosSettingsScope>(container, &window);
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(scope);
  window.resize(1366, 768);
  window.show();
  QCoreApplication::processEvents();

  const uint64_t before = preferences->accessCount();
  int64_t rebuilds = 0;
  size_t i = 0;
  for (auto _ : state) {
    const auto previous = scope->state().published();
    window.resize(kWindows[i++ % kWindows.size()].toSize());
    QCoreApplication::sendPostedEvents();
    if (scope->state().published() != previous) ++rebuilds;
  }
  state.counters["preferenceAccesses"] = static_cast<double>(preferences->accessCount() - before);
  state.counters["rebuildsPerResize"] =
      static_cast<double>(rebuilds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettingsHolderWindowResize);

}  // namespace
