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

const auto titleProvider = NotifierProvider<Text>("titleProvider");
const auto subtitleProvider = NotifierProvider<Text>("subtitleProvider");

// A small screen that renders two providers into a label.
class Header : public QLabel {
 public:
  Header(ProviderContainer& container, QWidget* parent) : QLabel(parent) {
    auto* consumer = new Consumer(container, this);
    consumer->render([this, consumer] {
      ++renders;
      setText(QString::fromStdString(consumer->watch(titleProvider) + " / " +
                                     consumer->watch(subtitleProvider)));
    });
    consumer->listen(titleProvider, [this](const std::string& t) { titles.push_back(t); });
  }
  int renders = 0;
  std::vector<std::string> titles;
};

TEST(Consumer, RendersOnceAndAtOncePerTurnWhateverChanged) {
  ProviderContainer container;
  QWidget window;
  auto* header = new Header(container, &window);
  EXPECT_EQ(header->renders, 1);
  EXPECT_EQ(header->text(), QStringLiteral(" / "));

  auto& title = container.read(titleProvider.notifier());
  auto& subtitle = container.read(subtitleProvider.notifier());
  for (int i = 0; i < 50; ++i) title.set("Table " + std::to_string(i));
  subtitle.set("Hall");
  ASSERT_TRUE(test_support::waitUntil([&] { return header->renders > 1; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(header->renders, 2);
  EXPECT_EQ(header->text(), QStringLiteral("Table 49 / Hall"));
  EXPECT_EQ(header->titles.size(), 50u) << "listen sees each change";
}

TEST(Consumer, DeletingTheWidgetDropsItsSubscriptions) {
  int disposed = 0;
  const Provider<std::string> badgeProvider{"badgeProvider",
                                            [&](Ref& ref) {
                                              ref.onDispose([&] { ++disposed; });
                                              return ref.watch(titleProvider) + "!";
                                            },
                                            {.autoDispose = true}};
  ProviderContainer container;
  QPointer<QWidget> widget = new QWidget();
  auto* consumer = new Consumer(container, widget);
  int calls = 0;
  consumer->render([&] {
    ++calls;
    (void)consumer->watch(badgeProvider);
  });
  consumer->listen(titleProvider, [&](const std::string&) { ++calls; });
  delete widget;
  container.read(titleProvider.notifier()).set("after");
  container.flush();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(disposed, 1);
  EXPECT_FALSE(container.contains(badgeProvider));
}

TEST(Consumer, MayOutliveItsContainer) {
  std::unique_ptr<Consumer> consumer;
  {
    ProviderContainer container;
    consumer = std::make_unique<Consumer>(container);
    consumer->render([&] { (void)consumer->watch(titleProvider); });
    consumer->listen(subtitleProvider, [](const std::string&) {});
  }
  EXPECT_THROW((void)consumer->container(), ProviderDisposedError);
  consumer.reset();
}

}  // namespace
}  // namespace cashier
