/*
 * Checks the customer dialog from its opening search to the answer it closes with. The server
 * double's reply is set before opening, because the dialog searches by itself as soon as it
 * appears; the tests then type or tap and compare requests, labels and the result. A result
 * holding a customer means attach, one without a customer means remove, and no result means the
 * dialog was just closed. Tests that open several dialogs close each before the next.
 */
#include "cashier/features/pos/presentation/tests/attach_customer_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QHoverEvent>
#include <QLabel>

#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/pos/providers/customer_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

TEST_F(AttachCustomerModalTest, SearchesOncePerPauseAndAnswersTheTappedCustomer) {
  directory({customer("c1", "Aziza", "+998 90 123 45 67"), customer("c2", "Bekzod")});
  show();
  // The first view lists the directory without a text.
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c2")));
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_TRUE(searches()[0].queryValue("q").isNull());
  EXPECT_EQ(searches()[0].queryValue("size"), QStringLiteral("50"));
  // Drops the opening search, so the count after typing covers the typed text alone.
  server.clearRequests();

  type(QStringLiteral("Azi"));
  ASSERT_EQ(searches().size(), 1u);
  EXPECT_EQ(searches()[0].queryValue("q"), QStringLiteral("Azi"));

  // Blanks around the same text reuse its answer: nothing is sent.
  server.clearRequests();
  // Appended to the field, which now reads Azi and two blanks; the query is trimmed back to Azi.
  type(QStringLiteral("  "));
  EXPECT_EQ(modal()->query(), "Azi");
  EXPECT_TRUE(searches().empty());
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_list_en").empty());

  tap(QStringLiteral("attach-customer-row-c1"));
  const auto result = closedWith();
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(result->customer.has_value());
  EXPECT_EQ(result->customer->id, "c1");
  EXPECT_EQ(result->customer->phone, std::optional<std::string>("+998 90 123 45 67"));
}

TEST_F(AttachCustomerModalTest, ARowUnderThePointerKeepsItsHoveredFlag) {
  directory({customer("c1", "Aziza")});
  show();
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c1")));
  auto* row = part<PersonRow>(QStringLiteral("attach-customer-row-c1"));
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->hovered());
  for (const auto& [type, hovered] :
       {std::pair{QEvent::HoverEnter, true}, std::pair{QEvent::HoverLeave, false}}) {
    // Sent straight to the row, so the flag does not depend on where the machine's pointer is.
    QHoverEvent event(type, QPointF(5, 5), QPointF(5, 5), QPointF(-1, -1));
    QCoreApplication::sendEvent(row, &event);
    EXPECT_EQ(row->hovered(), hovered);
  }
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

TEST_F(AttachCustomerModalTest, RemoveAnswersNoCustomerAndCloseAnswersNothing) {
  directory({});
  show({.id = "c9", .name = "Dilnoza"});
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-empty")));
  tap(QStringLiteral("attach-customer-remove"));
  // Two optionals to tell apart: the outer one says the dialog gave a result, the inner one is
  // empty because the customer was removed.
  auto removed = closedWith();
  ASSERT_TRUE(removed.has_value());
  EXPECT_FALSE(removed->customer.has_value());

  show();
  EXPECT_EQ(part(QStringLiteral("attach-customer-current")), nullptr);
  tap(QStringLiteral("attach-customer-close"));
  EXPECT_FALSE(closedWith().has_value());
}

TEST_F(AttachCustomerModalTest, CurrentCustomerFallsBackToPhoneThenId) {
  directory({});
  struct Case {
    AttachCustomerInput input;
    QString shown;
  };
  // An empty name counts like a missing one: the second case falls through to the phone, the
  // third, with neither, to the id.
  const std::vector<Case> cases = {
      {{.id = "c1", .name = "Aziza", .phone = "+998901234567"}, QStringLiteral("Aziza")},
      {{.id = "c1", .name = "", .phone = "+998901234567"}, QStringLiteral("+998901234567")},
      {{.id = "c1"}, QStringLiteral("c1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown.toStdString());
    show(c.input);
    auto* name = part<QLabel>(QStringLiteral("attach-customer-current-name"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), c.shown);
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
}

TEST_F(AttachCustomerModalTest, EmptyAndFailedAnswersSayWhy) {
  struct Case {
    const char* name;
    PosAnswer answer;
    QString query;
    QString key;
    QString text;
  };
  std::vector<Case> cases;
  // No text is typed here, and the empty directory has a title of its own; the Zz case below gets
  // the no-match title instead.
  cases.push_back({"empty directory",
                   PosAnswer::jsonText(200, R"({"items":[]})"),
                   {},
                   QStringLiteral("attach-customer-empty-title"),
                   QStringLiteral("Mijozlar bazasi hozircha bo'sh")});
  // A reply without `items` is read as an empty list, not as a failure.
  cases.push_back({"no items key", PosAnswer::jsonText(200, "{}"), QStringLiteral("Zz"),
                   QStringLiteral("attach-customer-empty-title"),
                   QStringLiteral("No customers found")});
  cases.push_back({"server refusal", PosAnswer::jsonText(500, R"({"message":"down"})"),
                   QStringLiteral("Zz"), QStringLiteral("attach-customer-error"),
                   QStringLiteral("Failed to load customers: ")});
  // One unreadable customer fails the whole list.
  cases.push_back({"customer without createdAt",
                   customersAnswer({customer("c1", "Aziza"), R"({"id": "c2", "name": "B"})"}),
                   QStringLiteral("Zz"), QStringLiteral("attach-customer-error"),
                   QStringLiteral("Failed to load customers: UnknownFailure")});
  // The body matches the first case; only the status 201 turns it into an error.
  cases.push_back({"created is no search answer", PosAnswer::jsonText(201, R"({"items":[]})"),
                   QStringLiteral("Zz"), QStringLiteral("attach-customer-error"),
                   QStringLiteral("Failed to load customers: ")});
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Four cases search for Zz, so an answer kept from the case before could stand in for the one
    // under test.
    container->invalidate(customerSearchProvider);
    server.route("GET", api("/customers")).answer(c.answer);
    show();
    if (!c.query.isEmpty()) type(c.query);
    ASSERT_TRUE(waitFor(c.key));
    auto* label = part<QLabel>(c.key);
    ASSERT_NE(label, nullptr);
    // Compares the start only, as some cases leave open what follows the colon.
    EXPECT_TRUE(label->text().startsWith(c.text)) << label->text().toStdString();
    // Matters for the unreadable customer: c1 in the same reply is complete, yet must not be
    // listed.
    EXPECT_EQ(part(QStringLiteral("attach-customer-row-c1")), nullptr);
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
}

TEST_F(AttachCustomerModalTest, WithoutAConnectionTheSearchFailsAtOnce) {
  // Built without an API client. The dialog works on this local container, not the fixture's, so
  // it is opened without show() and closed before the test ends.
  auto offline = makeContainer(nullptr);
  answer = test_support::startTask(
      AttachCustomerModal::open(navigator.top()->content(), *offline, AttachCustomerInput{}));
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-error")));
  EXPECT_EQ(
      part<QLabel>(QStringLiteral("attach-customer-error"))->text(),
      QStringLiteral("Failed to load customers: NetworkFailure(API klient hali tayyor emas)"));
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

TEST_F(AttachCustomerModalTest, SpeaksEachLanguage) {
  directory({customer("c1", "Aziza", "+998 90 123 45 67")});
  const std::vector<std::pair<AppLocale, const char*>> locales = {
      {{"en", std::nullopt}, "attach_customer_en"},
      {{"ru", std::nullopt}, "attach_customer_ru"},
      {{"uz", std::nullopt}, "attach_customer_uz"},
      {{"uz", "Cyrl"}, "attach_customer_uz_cyrl"},
  };
  // Matched to `locales` by index, so both lists must keep the same order and length.
  const std::vector<QString> titles = {
      QStringLiteral("Attach customer"), QStringLiteral("Прикрепить клиента"),
      QStringLiteral("Mijoz biriktirish"), QStringLiteral("Мижоз бириктириш")};
  for (std::size_t i = 0; i < locales.size(); ++i) {
    SCOPED_TRACE(locales[i].second);
    container->read(localeProvider.notifier()).setState(locales[i].first);
    container->flush();
    show({.id = "c9", .name = "Dilnoza"});
    ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c1")));
    bool titled = false;
    // The title is looked up by its text among all the labels, and one match is enough.
    for (auto* label : modal()->findChildren<QLabel*>()) titled |= label->text() == titles[i];
    EXPECT_TRUE(titled);
    EXPECT_FALSE(test_support::saveScreenshot(navigator, locales[i].second).empty());
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
}

}  // namespace
}  // namespace cashier
