/*
 * Drives the customer dialog from its opening to its result. SetUp puts a navigator with one page
 * on screen; show() starts the dialog over that page and keeps its task in `answer`; typing and
 * tapping act on widgets found by key; closedWith() waits for the task and unwraps it. The search
 * field's pause passes on virtual time, which type() and retype() advance themselves. TearDown
 * removes the routes before the base fixture's own TearDown runs.
 */
#include "cashier/features/pos/presentation/tests/attach_customer_fixture.h"

#include <QtTest/qtestsystem.h>
#include <utility>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/route.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

// The arguments are pasted in unescaped, so they must not hold quotes or backslashes. Without a
// phone the key is left out, not set to null.
std::string customer(const std::string& id, const std::string& name,
                     std::optional<std::string> phone) {
  std::string c = R"({"id": ")" + id + R"(", "name": ")" + name +
                  R"(", "createdAt": "2025-03-01T08:00:00.000Z")" +
                  R"(, "updatedAt": "2025-03-01T08:00:00.000Z")";
  if (phone) c += R"(, "phone": ")" + *phone + R"(")";
  return c + "}";
}

PosAnswer customersAnswer(const std::vector<std::string>& customers) {
  std::string items;
  for (const std::string& c : customers) items += (items.empty() ? "" : ", ") + c;
  return PosAnswer::jsonText(200, R"({"items": [)" + items + "]}");
}

void AttachCustomerModalTest::SetUp() {
  OrderEngineTest::SetUp();
  ui_kit::AppTheme::light().applyTo(&navigator);
  navigator.setAutoFillBackground(true);
  navigator.resize(1280, 800);
  (void)navigator.push(pageRoute(new QWidget, QStringLiteral("terminal")));
  navigator.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&navigator));
}

void AttachCustomerModalTest::TearDown() {
  navigator.hide();
  while (!navigator.routes().empty()) navigator.removeRoute(navigator.routes().back());
  settle();
  OrderEngineTest::TearDown();
}

void AttachCustomerModalTest::directory(const std::vector<std::string>& customers) {
  server.route("GET", api("/customers")).answer(customersAnswer(customers));
}

void AttachCustomerModalTest::show(AttachCustomerInput input) {
  answer = test_support::startTask(
      AttachCustomerModal::open(navigator.top()->content(), *container, std::move(input)));
  // The dialog exists now, but its list may still be loading; tests wait for a row or a message
  // with waitFor().
  ASSERT_TRUE(test_support::waitUntil([&] { return modal() != nullptr; }));
}

AttachCustomerModal* AttachCustomerModalTest::modal() const {
  return navigator.findChild<AttachCustomerModal*>(QStringLiteral("attach-customer-modal"));
}

bool AttachCustomerModalTest::waitFor(const QString& key) {
  return test_support::waitUntil([&] { return part(key) != nullptr; });
}

void AttachCustomerModalTest::tap(const QString& key) {
  auto* button = part<QAbstractButton>(key);
  ASSERT_NE(button, nullptr) << key.toStdString();
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Appends to what the field holds. With 100 ms after each character, Azi takes 300 ms to type, yet
// no gap between characters reaches the 300 ms pause, so a single search is due, after the last
// one.
void AttachCustomerModalTest::type(const QString& text, std::chrono::milliseconds pause) {
  auto* field = part<QLineEdit>(QStringLiteral("attach-customer-search"));
  ASSERT_NE(field, nullptr);
  for (const QChar c : text) {
    field->setText(field->text() + c);
    timers->advance(100ms);
  }
  timers->advance(pause);
  settle();
}

std::optional<AttachCustomerResult> AttachCustomerModalTest::closedWith() {
  EXPECT_TRUE(test_support::waitUntil([&] { return answer->done; }));
  // Two layers meet here: no value from the task and a dialog closed without a choice both come
  // out as nullopt.
  return answer->value ? *answer->value : std::nullopt;
}

std::vector<PosRequest> AttachCustomerModalTest::searches() {
  return sent("GET", "/customers");
}
std::vector<PosRequest> AttachCustomerModalTest::creations() {
  return sent("POST", "/customers");
}

QWidget* AttachCustomerModalTest::sheet() const {
  return navigator.findChild<QWidget*>(QStringLiteral("create-customer-sheet"));
}

void AttachCustomerModalTest::tapInSheet(const QString& key) {
  ASSERT_TRUE(test_support::waitUntil([&] { return inSheet<QAbstractButton>(key) != nullptr; }))
      << key.toStdString();
  auto* button = inSheet<QAbstractButton>(key);
  QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void AttachCustomerModalTest::fill(const QString& key, const QString& text) {
  auto* field = inSheet<QLineEdit>(key);
  ASSERT_NE(field, nullptr) << key.toStdString();
  field->setText(text);
}

std::optional<QString> AttachCustomerModalTest::fieldError(const QString& key) const {
  auto* label = inSheet<QLabel>(key);
  // A missing label and a hidden one read alike. isHidden() asks about the label itself, so a
  // hidden parent does not matter.
  if (label == nullptr || label->isHidden()) return std::nullopt;
  return label->text();
}

void AttachCustomerModalTest::retype(const QString& text) {
  auto* field = part<QLineEdit>(QStringLiteral("attach-customer-search"));
  ASSERT_NE(field, nullptr);
  field->setText(text);
  timers->advance(300ms);
  settle();
}

}  // namespace cashier
