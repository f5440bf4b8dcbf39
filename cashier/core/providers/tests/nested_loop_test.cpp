// A modal dialog opened from a listener or a render runs a nested event loop
// inside a notification; the container must go on without spinning.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/tests/counter_notifier.h"

using namespace std::chrono_literals;

namespace cashier {
namespace {

using testing::Counter;

const auto triggerProvider = NotifierProvider<Counter>("triggerProvider");
const auto watchedProvider = NotifierProvider<Counter>("watchedProvider");

// Counts the queued calls the application delivers, which is what a flush
// that re-posts itself would flood.
class QueuedCallCounter : public QObject {
 public:
  QueuedCallCounter() { qApp->installEventFilter(this); }
  ~QueuedCallCounter() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MetaCall) ++calls;
    return false;
  }
  int calls = 0;
};

class Readout : public QWidget {
 public:
  Readout(Consumer& consumer, QWidget* parent, std::vector<int>& seen) : QWidget(parent) {
    consumer.render([&consumer, &seen] { seen.push_back(consumer.watch(watchedProvider)); });
  }
};

// Opens the dialog from its render once the trigger is set.
class Opener : public QWidget {
 public:
  Opener(Consumer& consumer, std::function<void()> open) {
    consumer.render([&consumer, open = std::move(open)] {
      if (consumer.watch(triggerProvider) == 1) open();
    });
  }
};

struct DialogRun {
  std::vector<int> inside;
  int queuedCalls = -1;
};

// 200 ms of a modal dialog that shows the watched counter, while two timers
// change it.
void runDialog(ProviderContainer& container, DialogRun& run) {
  QDialog dialog;
  makeConsumerWidget<Readout>(container, &dialog, run.inside);
  auto& watched = container.read(watchedProvider.notifier());
  QTimer::singleShot(50ms, &dialog, [&watched] { watched.set(1); });
  QTimer::singleShot(100ms, &dialog, [&watched] { watched.set(2); });
  QTimer::singleShot(200ms, &dialog, &QDialog::accept);
  QueuedCallCounter counter;
  dialog.exec();
  run.queuedCalls = counter.calls;
}

TEST(NestedLoop, ScreensBehindAndInsideADialogFollowTheirProvidersWithoutSpinning) {
  struct Case {
    std::string opener;
    std::function<void(ProviderContainer&, DialogRun&, std::vector<QWidget*>&)> open;
  };
  const std::vector<Case> cases = {
      {"a listener",
       [](ProviderContainer& container, DialogRun& run, std::vector<QWidget*>&) {
         auto sub = container.listen(triggerProvider, [&](int) { runDialog(container, run); });
         container.read(triggerProvider.notifier()).set(1);
       }},
      {"a render",
       [](ProviderContainer& container, DialogRun& run, std::vector<QWidget*>& widgets) {
         widgets.push_back(makeConsumerWidget<Opener>(
             container, [&container, &run] { runDialog(container, run); }));
         container.read(triggerProvider.notifier()).set(1);
         container.flush();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("opened from " + c.opener);
    ProviderContainer container;
    std::vector<int> behind;
    std::vector<QWidget*> widgets{makeConsumerWidget<Readout>(container, nullptr, behind)};
    DialogRun run;
    c.open(container, run, widgets);
    EXPECT_EQ(run.inside, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(behind, (std::vector<int>{0, 1, 2}));
    EXPECT_LT(run.queuedCalls, 100);
    qDeleteAll(widgets);
  }
}

}  // namespace
}  // namespace cashier
