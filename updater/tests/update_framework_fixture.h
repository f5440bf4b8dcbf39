#pragma once

// The till's own update layer, fed and served by the POS-server double on
// loopback, installing into a temporary folder with a restart hook of the test.
// Its bodies are made in update_framework_fixture.cpp.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <nlohmann/json_fwd.hpp>

#include "test_support/fake_clock.h"
#include "test_support/pos_server_double.h"
#include "test_support/task_result.h"
#include "test_support/temp_dir.h"
#include "test_support/wait_until.h"

namespace cashier {
class FakeTimerFactory;
}

namespace updater {

class UpdateFramework;

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& data);
// Every file below `folder`, with its content.
std::map<QString, QByteArray> snapshot(const QString& folder);

class UpdateFrameworkTest : public ::testing::Test {
 protected:
  UpdateFrameworkTest();
  ~UpdateFrameworkTest() override;

  void SetUp() override;

  // The channel "win" offers `package` as version 1.104.0 (and an older one).
  void offer(const QByteArray& package);
  // The same with `release` as the newer entry, unless it is null.
  void offer(const QByteArray& package, nlohmann::ordered_json release);

  template <typename T>
  std::shared_ptr<test_support::TaskResult<T>> run(QCoro::Task<T> task) {
    auto result = test_support::startTask(std::move(task));
    EXPECT_TRUE(test_support::waitUntil([&] { return result->done; }, std::chrono::seconds(10)));
    return result;
  }

  static std::string errorOf(const std::exception_ptr& error);

  static QByteArray programPackage(QByteArray program = "new program");

  test_support::TempDir temp;
  const QString root;
  test_support::FakeClock clock;
  std::shared_ptr<cashier::FakeTimerFactory> timers;
  test_support::PosServerDouble server;
  std::vector<std::pair<QString, QString>> restarts;
  std::shared_ptr<UpdateFramework> framework;
};

}  // namespace updater
