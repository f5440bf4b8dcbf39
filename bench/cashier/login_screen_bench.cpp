// The sign-in screen with 60 employees, from its creation to its first paint
// offscreen, beside a bare widget grid of 60 labels made and painted the same
// way.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>

#include "bench/cashier/bench_application.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/features/auth/presentation/login_screen.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "core/models/user.h"
#include "test_support/wait_until.h"

namespace {

constexpr int kEmployees = 60;
const QSize kWindow(1280, 800);

std::vector<core::User> staff() {
  std::vector<core::User> users;
  for (int i = 0; i < kEmployees; ++i) {
    core::User user;
    user.id = "e" + std::to_string(i);
    user.name = "Employee number " + std::to_string(i);
    user.role = i % 3 == 0 ? core::UserRole::waiter : core::UserRole::cashier;
    users.push_back(std::move(user));
  }
  return users;
}

// Shows `widget` off screen at the window's size and paints it once.
void firstPaint(QWidget& widget) {
  widget.setAttribute(Qt::WA_DontShowOnScreen);
  widget.resize(kWindow);
  widget.show();
  widget.layout()->activate();
  benchmark::DoNotOptimize(widget.grab());
}

void BM_SignInScreen60_FirstPaint(benchmark::State& state) {
  bench::application();
  cashier::ProviderContainer container{{cashier::employeesProvider.overrideWithValue(staff())}};
  (void)container.read(cashier::employeesProvider);
  {
    // The photo is decoded once, behind the till's first sign-in screen; the
    // screens timed are the later ones, made on every sign-in and lock.
    std::unique_ptr<QWidget> first(cashier::makeLoginScreen(container, [](core::User) {}));
    firstPaint(*first);
    auto* photo = first->findChild<cashier::LoginBackground*>();
    if (photo == nullptr || !test_support::waitUntil([&] { return photo->settled(); })) {
      state.SkipWithError("the photo behind the screen was not decoded");
      return;
    }
  }
  for (auto _ : state) {
    std::unique_ptr<QWidget> screen(cashier::makeLoginScreen(container, [](core::User) {}));
    firstPaint(*screen);
  }
}
BENCHMARK(BM_SignInScreen60_FirstPaint)->Unit(benchmark::kMillisecond);

// Sixty labels in five columns: any screen that shows the staff does this.
void BM_SignInScreen60_BareLabelGrid(benchmark::State& state) {
  bench::application();
  const std::vector<core::User> users = staff();
  for (auto _ : state) {
    QWidget grid;
    auto* layout = new QGridLayout(&grid);
    for (int i = 0; i < kEmployees; ++i) {
      const auto& user = users[static_cast<std::size_t>(i)];
      layout->addWidget(new QLabel(QString::fromStdString(user.name)), i / 5, i % 5);
    }
    firstPaint(grid);
  }
}
BENCHMARK(BM_SignInScreen60_BareLabelGrid)->Unit(benchmark::kMillisecond);

}  // namespace
