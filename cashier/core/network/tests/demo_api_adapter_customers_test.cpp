// The demo server's customer directory, read and grown by the till's own
// repository as the branch server's would be.
#include <memory>
#include <string>
#include <vector>

#include "cashier/core/network/tests/demo_api_fixture.h"
#include "cashier/features/pos/data/customer_repository.h"

namespace cashier {
namespace {

class DemoCustomersTest : public DemoApiAdapterTest {
 protected:
  // The fixture's own client, which outlives the repository.
  CustomerRepository repository{std::shared_ptr<ApiClient>(&client, [](ApiClient*) {})};

  std::vector<std::string> namesFound(const std::string& query) {
    const auto found = run(repository.search(query));
    if (!found) throw std::runtime_error(found.failure().toString());
    std::vector<std::string> names;
    for (const auto& customer : found.value()) names.push_back(customer.name);
    return names;
  }
};

TEST_F(DemoCustomersTest, FindsByNameOrPhoneDigitsAndKeepsWhatTheTillAdds) {
  EXPECT_EQ(namesFound(""), (std::vector<std::string>{"TEXNO MChJ", "Dilnoza Rahimova"}));
  EXPECT_EQ(namesFound(" dilnoza "), std::vector<std::string>{"Dilnoza Rahimova"});
  EXPECT_TRUE(namesFound("Zz").empty());

  const auto made = run(repository.create(" Aziza Karimova ", "+998 (93) 777-12-12", "  "));
  ASSERT_TRUE(made) << made.failure().toString();
  EXPECT_EQ(made.value().name, "Aziza Karimova");
  EXPECT_EQ(made.value().address, std::nullopt);
  EXPECT_EQ(namesFound("93 777"), std::vector<std::string>{"Aziza Karimova"});
  EXPECT_EQ(namesFound("").size(), 3U);
}

}  // namespace
}  // namespace cashier
