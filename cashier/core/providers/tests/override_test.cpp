/*
 * Checks that overrides handed to a ProviderContainer replace plain, notifier, family and future
 * providers there and nowhere else. The same constant providers are read through a container with
 * overrides and then through one without, and a global counter shows whether the real API builder
 * ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/core/providers/future_provider.h"
#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/providers/provider.h"

namespace cashier {
namespace {

struct Api {
  virtual ~Api() = default;
  [[nodiscard]] virtual std::string baseUrl() const { return "http://10.0.0.5:8080"; }
};

struct FakeApi : Api {
  [[nodiscard]] std::string baseUrl() const override { return "http://127.0.0.1:1"; }
};

int realApiBuilds = 0;

const auto apiClientProvider = Provider<std::shared_ptr<Api>>("apiClientProvider", [](Ref&) {
  ++realApiBuilds;
  return std::make_shared<Api>();
});

// Watches the client instead of making one, so overriding apiClientProvider alone changes this
// address as well.
const auto endpointProvider = Provider<std::string>("endpointProvider", [](Ref& ref) {
  return ref.watch(apiClientProvider)->baseUrl() + "/api/v1/pos";
});

class Locale : public Notifier<std::string> {
 protected:
  std::string build() override { return "en"; }
};

// Derives from Locale because the provider's notifier type is Locale, and changes only the state
// that build() returns.
class FixedLocale : public Locale {
 protected:
  std::string build() override { return "uz"; }
};

const auto localeProvider = NotifierProvider<Locale>("localeProvider");

const auto greetingProvider = ProviderFamily<std::string, std::string>(
    "greetingProvider", [](Ref&, const std::string& name) { return "Hello, " + name; });

const auto branchNameProvider = FutureProvider<std::string>(
    "branchNameProvider", [](Ref&) -> QCoro::Task<std::string> { co_return "real branch"; });

TEST(Override, ReplacesTheRealProviderInThatContainerOnly) {
  realApiBuilds = 0;
  ProviderContainer test({
      apiClientProvider.overrideWithValue(std::make_shared<FakeApi>()),
      localeProvider.overrideWith([] { return std::make_unique<FixedLocale>(); }),
      greetingProvider.overrideWith([](Ref&, const std::string& name) { return "Salom, " + name; }),
      branchNameProvider.overrideWithValue("test branch"),
  });
  EXPECT_EQ(test.read(endpointProvider), "http://127.0.0.1:1/api/v1/pos");
  EXPECT_EQ(realApiBuilds, 0) << "the real builder never ran";
  EXPECT_EQ(test.read(localeProvider), "uz");
  EXPECT_EQ(test.read(greetingProvider("Aziz")), "Salom, Aziz");
  // The result is a wrapper that may hold no value yet, so hasValue() is asserted before value()
  // is dereferenced.
  const auto branch = test.read(branchNameProvider);
  ASSERT_TRUE(branch.hasValue()) << "an overriding value is there at once";
  EXPECT_EQ(*branch.value(), "test branch");

  ProviderContainer real;
  EXPECT_EQ(real.read(endpointProvider), "http://10.0.0.5:8080/api/v1/pos");
  EXPECT_EQ(real.read(localeProvider), "en");
  EXPECT_EQ(real.read(greetingProvider("Aziz")), "Hello, Aziz");
  // The counter was reset at the start, so this one build comes from the second container's
  // endpoint read.
  EXPECT_EQ(realApiBuilds, 1);
}

}  // namespace
}  // namespace cashier
