#include "cashier/features/pos/tests/pos_server_fixture.h"

#include <optional>

#include "cashier/core/db/database_provider.h"
#include "cashier/core/network/api_client.h"

namespace cashier {

PosServerTest::PosServerTest() = default;

PosServerTest::~PosServerTest() {
  // What a suite's container let go with deleteLater (a network manager with
  // its connection thread) goes while the server and the database stand,
  // and the waits it failed on its way out end.
  test_support::runPostedEvents();
}

void PosServerTest::SetUp() {
  FineLogs::SetUp();
  ASSERT_TRUE(server.start());
  ConnectionConfig config{
      server.baseUrl().toString().toStdString(), "srv-1", "b-1", "till-1", std::nullopt, false};
  client = std::make_shared<ApiClient>(config, timers);
  db = openCashierDatabase(dir.path() / "db", timers, [this](std::string_view sql) {
    if (sql == "COMMIT;") ++commits;
  });
}

template void PosServerTest::finish(QCoro::Task<void>);
template bool PosServerTest::finish(QCoro::Task<bool>);
template std::string PosServerTest::finish(QCoro::Task<std::string>);

}  // namespace cashier
