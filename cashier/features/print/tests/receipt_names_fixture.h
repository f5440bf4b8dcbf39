#pragma once

// A database in a fresh folder with a room, four tables and three users whose
// names the receipts resolve; it counts the reads of users. Its bodies are in
// the .cpp, so that the tests compile neither the DAOs nor the records' rows.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "test_support/fake_clock.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/temp_dir.h"

namespace local_db {
class AppDatabase;
}

namespace cashier::print_test {

class ReceiptNamesTest : public ::testing::Test {
 protected:
  ReceiptNamesTest();
  ~ReceiptNamesTest() override;
  void SetUp() override;

  test_support::TempDir dir;
  test_support::FakeClock clock;
  std::shared_ptr<FakeTimerFactory> timers = std::make_shared<FakeTimerFactory>(clock);
  std::shared_ptr<local_db::AppDatabase> db;
  std::atomic<int> userReads{0};
};

}  // namespace cashier::print_test
