/*
 * Checks the order and lifetime rules of StreamController: late listeners, composed filters,
 * events raised during a dispatch, cancelling and closing. Events reach the listeners within
 * add(), so the tests compare their records without running an event loop.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cashier/core/providers/stream_controller.h"

namespace cashier {
namespace {

TEST(Stream, ListenersFollowFromWhenTheyStartAndFiltersAndMapsCompose) {
  StreamController<std::string> messages;
  std::vector<std::string> all;
  std::vector<std::size_t> orderLengths;
  auto a = messages.stream().listen([&](const std::string& m) { all.push_back(m); });
  messages.add("table.statusChanged");
  // Only "order.created" passes the filter, and map() turns it into its length, 13.
  auto b = messages.stream()
               .where([](const std::string& m) { return m.starts_with("order."); })
               .map([](const std::string& m) { return m.size(); })
               .listen([&](const std::size_t& n) { orderLengths.push_back(n); });
  messages.add("order.created");
  messages.add("payment.completed");
  EXPECT_EQ(
      all, (std::vector<std::string>{"table.statusChanged", "order.created", "payment.completed"}));
  EXPECT_EQ(orderLengths, std::vector<std::size_t>{13});
}

TEST(Stream, EventsRaisedByAListenerFollowTheCurrentOneForEveryone) {
  StreamController<int> events;
  std::vector<int> first;
  std::vector<int> second;
  auto a = events.stream().listen([&](const int& v) {
    first.push_back(v);
    // Raised while 1 is still being delivered, so 2 must queue behind it. Otherwise the second
    // listener would record 2 before 1.
    if (v == 1) events.add(2);
  });
  auto b = events.stream().listen([&](const int& v) { second.push_back(v); });
  events.add(1);
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, (std::vector<int>{1, 2}));
}

TEST(Stream, CancellingDuringADispatchAndEndingTheStream) {
  StreamController<int> events;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, whose handler cancels it before its turn in the same
  // event, so "b" is never recorded.
  StreamSubscription b;
  auto a = events.stream().listen(StreamHandlers<int>{
      [&](const int&) {
        calls.push_back("a");
        b.cancel();
      },
      [&](std::exception_ptr) { calls.push_back("a error"); }, [&] { calls.push_back("a done"); }});
  b = events.stream().listen([&](const int&) { calls.push_back("b"); });
  events.add(1);
  events.addError(std::make_exception_ptr(std::runtime_error("x")));
  events.close();
  // Dropped, since the stream has ended. A listener that arrives after the close gets just the
  // done call.
  events.add(2);
  auto late =
      events.stream().listen(StreamHandlers<int>{{}, {}, [&] { calls.push_back("late done"); }});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a error", "a done", "late done"}));
  EXPECT_FALSE(events.hasListeners());
}

TEST(Stream, DestroyingTheControllerEndsItsStream) {
  bool done = false;
  // Lives outside the scope so that the subscription outlasts its controller.
  StreamSubscription sub;
  {
    StreamController<int> events;
    sub = events.stream().listen(StreamHandlers<int>{{}, {}, [&] { done = true; }});
  }
  EXPECT_TRUE(done);
  sub.cancel();  // after the controller: harmless
}

}  // namespace
}  // namespace cashier
