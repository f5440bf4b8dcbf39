#pragma once

// The customer dialog over the POS-server double: the real API client and
// container, on virtual time, in a navigator the test drives by taps. The
// fixture's bodies live in attach_customer_fixture.cpp.

#include "cashier/features/pos/tests/order_engine_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/presentation/modals/attach_customer_modal.h"
#include "test_support/task_result.h"

namespace cashier {

using namespace std::chrono_literals;

// A customer as its JSON text.
std::string customer(const std::string& id, const std::string& name,
                     std::optional<std::string> phone = std::nullopt);

// The directory's answer listing `customers`, each given as its JSON text.
PosAnswer customersAnswer(const std::vector<std::string>& customers);

class AttachCustomerModalTest : public OrderEngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The directory answers every search with these customers.
  void directory(const std::vector<std::string>& customers);

  void show(AttachCustomerInput input = {});
  AttachCustomerModal* modal() const;
  template <typename W = QWidget>
  W* part(const QString& key) const {
    return modal() ? modal()->findChild<W*>(key) : nullptr;
  }
  bool waitFor(const QString& key);
  void tap(const QString& key);
  // Types into the search field key by key, then lets the pause run out.
  void type(const QString& text, std::chrono::milliseconds pause = 300ms);
  std::optional<AttachCustomerResult> closedWith();
  std::vector<PosRequest> searches();
  std::vector<PosRequest> creations();

  // The creation dialog over the modal.
  QWidget* sheet() const;
  template <typename W = QWidget>
  W* inSheet(const QString& key) const {
    return sheet() ? sheet()->findChild<W*>(key) : nullptr;
  }
  void tapInSheet(const QString& key);
  void fill(const QString& key, const QString& text);
  // The text under a field, or none while it is hidden.
  std::optional<QString> fieldError(const QString& key) const;
  // Replaces the search text at once, then lets the pause run out.
  void retype(const QString& text);

  Navigator navigator{timers};
  std::shared_ptr<test_support::TaskResult<std::optional<AttachCustomerResult>>> answer;
};

}  // namespace cashier
