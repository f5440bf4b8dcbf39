/*
 * Turns the open shift into a report range and fetches the reports for such a range. The four
 * report families share one template, which takes the repository, calls one of its methods with
 * the range and awaits the result. A failure reaches the reader as an exception, whether the
 * repository is absent or its call failed.
 */
#include "cashier/features/reports/providers/reports_providers.h"

#include <utility>

#include "cashier/core/domain/current_shift_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/network/api_client_provider.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "core/utils/clock.h"

namespace cashier {

namespace {

// Watches the repository rather than reading it once, which ties each report to it: a report that
// failed for want of a client can be asked again when one arrives.
std::shared_ptr<ReportsRepository> requireRepository(Ref& ref) {
  auto repository = ref.watch(reportsRepositoryProvider);
  if (!repository) throw NetworkFailure(kReportsNoClient);
  return repository;
}

// Turns a Result into a value or an exception; value() may be taken only after the check for
// failure.
template <typename T>
T valueOrThrow(Result<T> read) {
  if (!read) read.failure().raise();
  return std::move(read).value();
}

// One family per repository call, read the same way.
template <typename T, auto Call>
FutureProviderFamily<T, ReportRange, ReportRangeHash> reportFamily(const char* name) {
  // The lambda captures nothing, since Call is a template argument: the coroutine needs no closure
  // to stay alive while it is suspended.
  return FutureProviderFamily<T, ReportRange, ReportRangeHash>(
      name, [](Ref& ref, const ReportRange& range) -> QCoro::Task<T> {
        // This shared pointer keeps the repository alive across the co_await, even if the provider
        // swaps it meanwhile.
        const auto repository = requireRepository(ref);
        auto call = ((*repository).*Call)(range);
        auto read = co_await std::move(call);
        co_return valueOrThrow(std::move(read));
      });
}

}  // namespace

const Provider<std::optional<ReportRange>> currentShiftRangeProvider(
    "currentShiftRangeProvider", [](Ref& ref) -> std::optional<ReportRange> {
      const std::optional<core::Shift> shift = ref.watch(currentShiftProvider);
      if (!shift) return std::nullopt;
      // Read, not watched: a new timer factory alone must not move the range's end, since the
      // range is the key of the reports and a new end would fetch them all again.
      const auto timers = ref.read(timerFactoryProvider);
      const core::DateTime now =
          timers ? timers->clock().now() : core::SystemClock::instance().now();
      return ReportRange{shift->startTime, now, shift->id, std::nullopt};
    });

const Provider<std::shared_ptr<ReportsRepository>> reportsRepositoryProvider(
    "reportsRepositoryProvider", [](Ref& ref) -> std::shared_ptr<ReportsRepository> {
      // A null client gives a null repository, which requireRepository turns into the failure.
      auto api = ref.watch(apiClientProvider);
      if (!api) return nullptr;
      return std::make_shared<ReportsRepository>(std::move(api));
    });

const FutureProviderFamily<SummaryReport, ReportRange, ReportRangeHash> reportSummaryProvider =
    reportFamily<SummaryReport, &ReportsRepository::summary>("reportSummaryProvider");
const FutureProviderFamily<std::vector<EmployeeReportRow>, ReportRange, ReportRangeHash>
    reportEmployeesProvider =
        reportFamily<std::vector<EmployeeReportRow>, &ReportsRepository::employees>(
            "reportEmployeesProvider");
const FutureProviderFamily<std::vector<CategoryReportRow>, ReportRange, ReportRangeHash>
    reportCategoriesProvider =
        reportFamily<std::vector<CategoryReportRow>, &ReportsRepository::categories>(
            "reportCategoriesProvider");
const FutureProviderFamily<std::vector<ProductReportRow>, ReportRange, ReportRangeHash>
    reportProductsProvider =
        reportFamily<std::vector<ProductReportRow>, &ReportsRepository::products>(
            "reportProductsProvider");

}  // namespace cashier
