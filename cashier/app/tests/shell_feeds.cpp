// The feeds and fakes the shell's background tests put in the till, apart
// from the JSON they push, since together they made a heavy compile.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "cashier/app/tests/shell_events.h"
#include "cashier/core/db/database_provider.h"
#include "cashier/core/providers/stream_controller.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/orders_overview/providers/arrival_chime_provider.h"
#include "cashier/features/pos/providers/active_orders_provider.h"
#include "cashier/features/print/providers/print_providers.h"
#include "cashier/features/queue/providers/queue_announcer_provider.h"
#include "core/models/order.h"
#include "test_support/fake_print_service.h"
#include "test_support/recording_queue_announcer.h"

namespace cashier {

std::vector<Override> filesIn(const std::filesystem::path& folder) {
  // Preferences and database get separate subfolders. The preferences' callback holds its own copy
  // of the path, so it does not depend on the argument outliving this call.
  return {
      preferencesProvider.overrideWithValue(std::make_shared<Preferences>(
          std::make_shared<CrashSafePrefsStore>([d = folder / "prefs"] { return d; }))),
      databaseFolderProvider.overrideWithValue(folder / "db"),
  };
}

Override printServiceIssuing(const std::string& localJob) {
  // The fake is given a set with this one id, so a job with any other id is not among those it
  // issued.
  return printServiceProvider.overrideWithValue(std::shared_ptr<PrintService>(
      std::make_shared<test_support::FakePrintService>(std::set<std::string>{localJob})));
}

LocalPrintFeed::LocalPrintFeed()
    : m_results(std::make_unique<StreamController<core::SharedJsonObject>>()) {}

// Defined here because the header only declares StreamController, and unique_ptr needs the
// complete type to delete it.
LocalPrintFeed::~LocalPrintFeed() = default;

Override LocalPrintFeed::override() const {
  // The callback holds a bare pointer to the controller, so the feed must outlive the till that
  // gets this override.
  return localPrintFailuresProvider.overrideWith(
      [results = m_results.get()](Ref&) { return results->stream(); });
}

void LocalPrintFeed::add(const std::string& json) {
  m_results->add(jsonObjectOf(json));
}

ActiveOrdersFeed::ActiveOrdersFeed()
    : m_orders(std::make_unique<StreamController<core::List<core::Order>>>()) {}

ActiveOrdersFeed::~ActiveOrdersFeed() = default;

Override ActiveOrdersFeed::override() const {
  // The same lifetime rule as for the print feed: declare the feed before the till.
  return activeOrdersProvider.overrideWith(
      [orders = m_orders.get()](Ref&) { return orders->stream(); });
}

void ActiveOrdersFeed::add(core::List<core::Order> orders) {
  m_orders->add(std::move(orders));
}

Override queueAnnouncerOf(std::shared_ptr<test_support::RecordingQueueAnnouncer> announcer) {
  // Converted to the interface's pointer type for the provider; the test's own pointer shares the
  // same recorder and can read what was announced.
  return queueAnnouncerProvider.overrideWithValue(std::shared_ptr<QueueAnnouncer>(announcer));
}

Override chimeCounting(int& chimes) {
  // Counts through a reference, so the caller's variable must live as long as the chime can ring.
  return arrivalChimeProvider.overrideWithValue(std::function<void()>([&chimes] { ++chimes; }));
}

}  // namespace cashier
