#pragma once

// The customer dialog over the POS-server double: the real API client and
// container, on virtual time, in a navigator the test drives by taps.

#include "cashier/features/pos/tests/order_engine_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/route.h"
#include "cashier/features/pos/presentation/modals/attach_customer_modal.h"
#include "cashier/features/pos/providers/customer_providers.h"
#include "test_support/task_result.h"
#include "ui_kit/app_theme.h"

namespace cashier {

using namespace std::chrono_literals;

// A customer as its JSON text.
inline std::string customer(const std::string& id, const std::string& name,
                            std::optional<std::string> phone = std::nullopt) {
  std::string c = R"({"id": ")" + id + R"(", "name": ")" + name +
                  R"(", "createdAt": "2025-03-01T08:00:00.000Z")" +
                  R"(, "updatedAt": "2025-03-01T08:00:00.000Z")";
  if (phone) c += R"(, "phone": ")" + *phone + R"(")";
  return c + "}";
}

// The directory's answer listing `customers`, each given as its JSON text.
inline PosAnswer customersAnswer(const std::vector<std::string>& customers) {
  std::string items;
  for (const std::string& c : customers) items += (items.empty() ? "" : ", ") + c;
  return PosAnswer::jsonText(200, R"({"items": [)" + items + "]}");
}

class AttachCustomerModalTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    ui_kit::AppTheme::light().applyTo(&navigator);
    navigator.setAutoFillBackground(true);
    navigator.resize(1280, 800);
    (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
    navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
  }

  void TearDown() override {
    navigator.hide();
    while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
    settle();
    OrderEngineTest::TearDown();
  }

  // The directory answers every search with these customers.
  void directory(const std::vector<std::string>& customers) {
    server.route("GET", api("/customers")).answer(customersAnswer(customers));
  }

  void show(AttachCustomerInput input = {}) {
    answer = test_support::startTask(
        AttachCustomerModal::open(navigator.top()->content(), *container, std::move(input)));
    ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
  }
  AttachCustomerModal* modal() const {
    return navigator.findChild<AttachCustomerModal*>(QStringLiteral("attach-customer-modal"));
  }
  template <typename W = QWidget>
  W* part(const QString& key) const {
    return modal() ? modal()->findChild<W*>(key) : nullptr;
  }
  bool waitFor(const QString& key) {
    return test_support::waitUntil([&] { return part(key) != nullptr; });
  }
  void tap(const QString& key) {
    auto* button = part<QAbstractButton>(key);
    ASSERT_NE(button, nullptr) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Types into the search field key by key, then lets the pause run out.
  void type(const QString& text, std::chrono::milliseconds pause = 300ms) {
    auto* field = part<QLineEdit>(QStringLiteral("attach-customer-search"));
    ASSERT_NE(field, nullptr);
    for (const QChar c : text) {
      field->setText(field->text() + c);
      timers->advance(100ms);
    }
    timers->advance(pause);
    settle();
  }
  std::optional<AttachCustomerResult> closedWith() {
    EXPECT_TRUE(test_support::waitUntil([&] { return answer->done; }));
    return answer->value ? *answer->value : std::nullopt;
  }
  std::vector<PosRequest> searches() { return sent("GET", "/customers"); }
  std::vector<PosRequest> creations() { return sent("POST", "/customers"); }

  // The creation dialog over the modal.
  QWidget* sheet() const {
    return navigator.findChild<QWidget*>(QStringLiteral("create-customer-sheet"));
  }
  template <typename W = QWidget>
  W* inSheet(const QString& key) const {
    return sheet() ? sheet()->findChild<W*>(key) : nullptr;
  }
  void tapInSheet(const QString& key) {
    ASSERT_TRUE(test_support::waitUntil([&] { return inSheet<QAbstractButton>(key) != nullptr; }))
        << key.toStdString();
    auto* button = inSheet<QAbstractButton>(key);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  void fill(const QString& key, const QString& text) {
    auto* field = inSheet<QLineEdit>(key);
    ASSERT_NE(field, nullptr) << key.toStdString();
    field->setText(text);
  }
  // The text under a field, or none while it is hidden.
  std::optional<QString> fieldError(const QString& key) const {
    auto* label = inSheet<QLabel>(key);
    if (label == nullptr || label->isHidden()) return std::nullopt;
    return label->text();
  }
  // Replaces the search text at once, then lets the pause run out.
  void retype(const QString& text) {
    auto* field = part<QLineEdit>(QStringLiteral("attach-customer-search"));
    ASSERT_NE(field, nullptr);
    field->setText(text);
    timers->advance(300ms);
    settle();
  }

  Navigator navigator{timers};
  std::shared_ptr<test_support::TaskResult<std::optional<AttachCustomerResult>>> answer;
};

}  // namespace cashier
