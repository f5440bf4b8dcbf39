/*
 * Ties providers to widget lifetimes: makeConsumerWidget hands a Consumer to a widget's
 * constructor, which registers render and listen callbacks on it. Listeners run synchronously on
 * each change, whereas renders are put off and merged until the container is flushed or the event
 * loop turns. The later tests destroy the widget or the container at awkward moments and count
 * callbacks, to show that none runs once its widget has begun to die.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"
#include "test_support/wait_until.h"

namespace cashier {
namespace {

class Text : public Notifier<std::string> {
 public:
  void set(std::string v) { setState(std::move(v)); }

 protected:
  std::string build() override { return ""; }
};

// Shared by all the tests here, yet the state lives in each test's own container, so every test
// starts from the empty string.
const auto titleProvider = NotifierProvider<Text>("titleProvider");
const auto subtitleProvider = NotifierProvider<Text>("subtitleProvider");

// A small screen that renders two providers into a label.
class Header : public QLabel {
 public:
  Header(Consumer& consumer, QWidget* parent) : QLabel(parent) {
    // Runs once right away, during construction, and again after a provider it watched has
    // changed. This is why the test finds one render before anything is set.
    consumer.render([this, &consumer] {
      ++renders;
      setText(QString::fromStdString(consumer.watch(titleProvider) + " / " +
                                     consumer.watch(subtitleProvider)));
    });
    consumer.listen(titleProvider, [this](const std::string& t) { titles.push_back(t); });
  }
  int renders = 0;
  std::vector<std::string> titles;
};

TEST(Consumer, RendersOnceAndAtOncePerTurnWhateverChanged) {
  ProviderContainer container;
  QWidget window;
  auto* header = makeConsumerWidget<Header>(container, &window);
  EXPECT_EQ(header->renders, 1);
  EXPECT_EQ(header->text(), QStringLiteral(" / "));

  auto& title = container.read(titleProvider.notifier());
  auto& subtitle = container.read(subtitleProvider.notifier());
  for (int i = 0; i < 50; ++i) title.set("Table " + std::to_string(i));
  subtitle.set("Hall");
  ASSERT_TRUE(test_support::waitUntil([&] { return header->renders > 1; }));
  // Gives an unwanted extra render the chance to happen before the count is checked. 50 titles and
  // one subtitle make 51 changes, but only one more render.
  QCoreApplication::processEvents();
  EXPECT_EQ(header->renders, 2);
  EXPECT_EQ(header->text(), QStringLiteral("Table 49 / Hall"));
  EXPECT_EQ(header->titles.size(), 50u) << "listen sees each change";
}

// Counts its renders and listener calls into the test's own variables.
class Badge : public QWidget {
 public:
  template <typename P>
  Badge(Consumer& consumer, const P& watched, int& calls) {
    // `watched` and `calls` are captured by reference, so both must outlive the widget.
    consumer.render([&consumer, &watched, &calls] {
      ++calls;
      (void)consumer.watch(watched);
    });
    consumer.listen(titleProvider, [&calls](const std::string&) { ++calls; });
  }
};

TEST(Consumer, DeletingTheWidgetDropsItsSubscriptions) {
  int disposed = 0;
  const Provider<std::string> badgeProvider{"badgeProvider",
                                            [&](Ref& ref) {
                                              ref.onDispose([&] { ++disposed; });
                                              return ref.watch(titleProvider) + "!";
                                            },
                                            {.autoDispose = true}};
  ProviderContainer container;
  int calls = 0;
  QPointer<QWidget> widget = makeConsumerWidget<Badge>(container, badgeProvider, calls);
  delete widget;
  container.read(titleProvider.notifier()).set("after");
  container.flush();
  // The single call is the render at construction. Neither the listener nor a render may react to
  // "after", and badgeProvider goes because the widget was its only user.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(disposed, 1);
  EXPECT_FALSE(container.contains(badgeProvider));
}

// A child that announces its own end by changing a provider, as a closing
// editor would.
class Farewell : public QWidget {
 public:
  Farewell(ProviderContainer& container, QWidget* parent)
      : QWidget(parent), m_container(container) {}
  // As a child of Panel this runs from the base-class destructor, after Panel's own destructor and
  // members are finished. The change it makes would reach Panel's listener if that were still
  // subscribed.
  ~Farewell() override { m_container.read(titleProvider.notifier()).set("closing"); }

 private:
  ProviderContainer& m_container;
};

// Its listener writes into members that are gone before QObject deletes the
// children.
class Panel : public QWidget {
 public:
  Panel(Consumer& consumer, ProviderContainer& container, std::vector<std::string>& log)
      : m_log(log) {
    new Farewell(container, this);
    consumer.listen(titleProvider, [this](const std::string& title) {
      m_log.push_back("listener: " + title);
      // Touches a member on purpose, so that a callback arriving too late would use a destroyed
      // string.
      m_text += title + " arrived while the panel was still whole";
    });
    consumer.render([this, &consumer] {
      m_log.push_back("render: " + consumer.watch(titleProvider));
      m_text += " and was shown";
    });
  }
  ~Panel() override { m_log.push_back("destructor"); }

 private:
  std::vector<std::string>& m_log;
  std::string m_text = "a text long enough to live on the heap";
};

TEST(Consumer, NoListenerOrRenderOfAWidgetRunsOnceItsDestructorStarted) {
  ProviderContainer container;
  std::vector<std::string> log;
  auto* panel = makeConsumerWidget<Panel>(container, container, log);
  container.read(titleProvider.notifier()).set("Table 4");
  container.flush();
  delete panel;
  container.flush();
  // The listener logs at once and the render follows in the flush. Deleting the panel adds only
  // "destructor", although the child changes the title straight afterwards.
  EXPECT_EQ(log, (std::vector<std::string>{"render: ", "listener: Table 4", "render: Table 4",
                                           "destructor"}));
  // Proves that the child's change really took place, so the short log is not just the result of
  // nothing having happened.
  EXPECT_EQ(container.read(titleProvider), "closing");
}

// Deletes itself from its first listener; its second one must not run.
class SelfClosing : public QWidget {
 public:
  SelfClosing(Consumer& consumer, int& heard) {
    // Registered first and so called first. The widget and its subscriptions vanish in the middle
    // of the notification, so the dispatch has to skip the second listener even for the change it
    // is delivering.
    consumer.listen(titleProvider, [this](const std::string&) { delete this; });
    consumer.listen(titleProvider, [&heard](const std::string&) { ++heard; });
  }
};

TEST(Consumer, AWidgetDeletedFromItsOwnListenerIsSafe) {
  ProviderContainer container;
  int heard = 0;
  QPointer<QWidget> widget = makeConsumerWidget<SelfClosing>(container, heard);
  container.read(titleProvider.notifier()).set("a");
  // A second change, after the widget is gone, shows that no subscription was left behind either.
  container.read(titleProvider.notifier()).set("b");
  EXPECT_TRUE(widget.isNull());
  EXPECT_EQ(heard, 0);
}

TEST(Consumer, MayOutliveItsContainer) {
  std::unique_ptr<QWidget> widget;
  int calls = 0;
  {
    ProviderContainer container;
    widget.reset(makeConsumerWidget<Badge>(container, subtitleProvider, calls));
  }
  // The widget now lets go of subscriptions whose container no longer exists. The count stays at
  // the one render made at construction.
  widget.reset();
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace cashier
