/*
 * Drives the sheet that creates a customer on top of the attach-customer modal, with a server
 * double behind both. A test first sets the server's answers, then opens the modal, reaches the
 * sheet from the empty list or the add button, types, saves, and reads back messages, recorded
 * requests and the modal's result. Two layers are in play: cancelling the sheet leaves the modal
 * open, while a successful save closes both. Delayed answers and the search pause move by the
 * fixture's timers, so a test must advance them before it expects their effect.
 */
#include "cashier/features/pos/presentation/tests/attach_customer_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include "cashier/features/pos/presentation/modals/create_customer_sheet.h"
#include "cashier/features/pos/providers/customer_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "test_support/screenshot.h"
#include "ui_kit/pos_button.h"

namespace cashier {
namespace {

// These keys must match the ones the sheet gives its widgets, since the lookups and taps below
// find them by nothing else.
const QString kName = QStringLiteral("create-customer-name");
const QString kPhone = QStringLiteral("create-customer-phone");
const QString kSave = QStringLiteral("create-customer-save");

class CreateCustomerSheetTest : public AttachCustomerModalTest {
 protected:
  QString fieldText(const QString& key) const {
    auto* field = inSheet<QLineEdit>(key);
    return field != nullptr ? field->text() : QStringLiteral("<none>");
  }
  // The text of the refused save's box, or none while it is hidden.
  std::optional<QString> saveError() const {
    // isHidden() reads the box's own flag, not whether its parents are on screen, so the answer
    // does not depend on the window being shown.
    auto* box = inSheet(QStringLiteral("create-customer-error"));
    if (box == nullptr || box->isHidden()) return std::nullopt;
    return inSheet<QLabel>(QStringLiteral("create-customer-error-text"))->text();
  }
  // The message arrives after the server's answer, so it is polled. A hidden box gives nullopt,
  // which equals no text, and the wait goes on until the box shows the expected words.
  bool saveErrorIs(const QString& text) {
    return test_support::waitUntil([&] { return saveError() == text; });
  }
  // One key per recorded creation, repeats included, in the order creations() gives them. Callers
  // use back() for the latest and collapse equal keys themselves.
  std::vector<std::string> keysSent() {
    std::vector<std::string> keys;
    for (const PosRequest& r : creations())
      keys.push_back(r.header("Idempotency-Key").toStdString());
    return keys;
  }
  // Opens the creation dialog from the empty list of the current query.
  void openFromEmptyList() {
    // A failed ASSERT leaves only this helper; the test is marked as failed but runs on from the
    // call.
    ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-create")));
    tap(QStringLiteral("attach-customer-create"));
    ASSERT_TRUE(test_support::waitUntil([&] { return sheet() != nullptr; }));
  }
};

TEST_F(CreateCustomerSheetTest, TheQueryPrefillsThePhoneOrTheNameAndFocusesTheOther) {
  directory({});
  // With fromHeader the sheet is opened by the modal's add button instead of the empty list, and
  // the query is expected not to carry over.
  struct Case {
    QString query;
    bool fromHeader;
    QString name;
    QString phone;
    QString focused;
  };
  // A query of digits and phone punctuation goes to the phone, trimmed but otherwise as typed, and
  // the name gets the focus. One letter is enough to make it a name: "Ali 12-34-56" lands there
  // whole, digits included, and the phone gets the focus. With no prefill the name is focused.
  const std::vector<Case> cases = {
      {QStringLiteral(" +998 (90) 123-45-67 "),
       false,
       {},
       QStringLiteral("+998 (90) 123-45-67"),
       kName},
      {QStringLiteral("Ali 12-34-56"), false, QStringLiteral("Ali 12-34-56"), {}, kPhone},
      {QStringLiteral("Aziza"), false, QStringLiteral("Aziza"), {}, kPhone},
      {{}, false, {}, {}, kName},
      {QStringLiteral("Aziza"), true, {}, {}, kName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query.toStdString() + (c.fromHeader ? " (header)" : ""));
    show();
    if (!c.query.isEmpty()) type(c.query);
    // An empty directory without a query has its own title. A typed query that matches nobody
    // shows another one, read in the Cyrillic test at the end.
    if (c.query.isEmpty()) {
      ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-empty")));
      EXPECT_EQ(part<QLabel>(QStringLiteral("attach-customer-empty-title"))->text(),
                QStringLiteral("Mijozlar bazasi hozircha bo'sh"));
      EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_empty_en").empty());
    }
    if (c.fromHeader) {
      tap(QStringLiteral("attach-customer-add"));
      ASSERT_TRUE(test_support::waitUntil([&] { return sheet() != nullptr; }));
    } else {
      openFromEmptyList();
    }
    EXPECT_EQ(fieldText(kName), c.name);
    EXPECT_EQ(fieldText(kPhone), c.phone);
    // Focus can settle some events after the sheet appears, so it is waited for rather than read
    // once.
    EXPECT_TRUE(test_support::waitUntil([&] { return inSheet(c.focused)->hasFocus(); }));
    tapInSheet(QStringLiteral("create-customer-cancel"));
    // The sheet has to be gone before the modal under it is asked for and closed; the next case
    // then starts from a fresh modal.
    ASSERT_TRUE(test_support::waitUntil([&] { return sheet() == nullptr; }));
    // Closed without a customer, the modal stays as it was.
    ASSERT_NE(modal(), nullptr);
    tap(QStringLiteral("attach-customer-close"));
    closedWith();
  }
  // Counted over the whole loop: opening, prefilling and cancelling never send a creation.
  EXPECT_TRUE(creations().empty());
}

TEST_F(CreateCustomerSheetTest, FieldsAreCheckedOnlyOnSaveAndTheirMessagesStayUntilTheNext) {
  directory({});
  show();
  openFromEmptyList();
  // A nullopt means that no message stands under that field after the save.
  struct Case {
    QString name;
    QString phone;
    std::optional<QString> nameError;
    std::optional<QString> phoneError;
  };
  // Blanks do not count: three spaces are a missing phone, and " A " is one letter and so too
  // short. The cases share one open sheet, so nullopt also proves that a save removes the message
  // of the save before: the third case has to lose "Juda qisqa" under the name.
  const std::vector<Case> cases = {
      {{},
       QStringLiteral("   "),
       QStringLiteral("Ism va familiyani kiriting"),
       QStringLiteral("Telefon raqamini kiriting")},
      {QStringLiteral(" A "), QStringLiteral("+998 90 123 45 67"), QStringLiteral("Juda qisqa"),
       std::nullopt},
      {QStringLiteral("Aziza"), QStringLiteral("12-34-56"), std::nullopt,
       QStringLiteral("Telefon raqami noto'g'ri")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " / " + c.phone.toStdString());
    fill(kName, c.name);
    fill(kPhone, c.phone);
    tapInSheet(kSave);
    EXPECT_EQ(fieldError(QStringLiteral("create-customer-name-error")), c.nameError);
    EXPECT_EQ(fieldError(QStringLiteral("create-customer-phone-error")), c.phoneError);
  }
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "create_customer_field_errors_en").empty());
  // Corrected, the message stays until "Saqlash" is pressed again.
  fill(kPhone, QStringLiteral("+998 90 123 45 67"));
  EXPECT_EQ(fieldError(QStringLiteral("create-customer-phone-error")),
            QStringLiteral("Telefon raqami noto'g'ri"));
  // Zero read straight after the last tap could miss a request still on its way, hence the
  // settling first.
  settle();
  EXPECT_TRUE(creations().empty());
}

TEST_F(CreateCustomerSheetTest, ACreatedCustomerClosesBothDialogsAndTheNextOpeningSearchesAgain) {
  directory({});
  // The answer is held back for two seconds of timer time, which keeps the sheet in its saving
  // state until the test advances the timers.
  server.route("POST", api("/customers"))
      .answer(
          PosAnswer::jsonText(201, customer("c5", "Aziza Karimova", "+998901234567")).after(2s));
  show();
  type(QStringLiteral("Aziza"));
  openFromEmptyList();
  fill(kName, QStringLiteral("Aziza Karimova"));
  fill(kPhone, QStringLiteral("+998901234567"));
  fill(QStringLiteral("create-customer-address"), QStringLiteral("  Chilonzor 5  "));
  tapInSheet(kSave);
  ASSERT_TRUE(test_support::waitUntil([&] { return creations().size() == 1U; }));
  // The address goes out trimmed, "  Chilonzor 5  " as "Chilonzor 5". The full name typed here has
  // replaced the "Aziza" prefilled from the query.
  EXPECT_EQ(test_support::compactBody(creations()[0]),
            R"({"name":"Aziza Karimova","phone":"+998901234567","address":"Chilonzor 5"})");
  // Saving: every field and button waits.
  auto* save = inSheet<ui_kit::PosButton>(kSave);
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(inSheet(kName)->isEnabled());
  EXPECT_FALSE(inSheet(QStringLiteral("create-customer-close"))->isEnabled());
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "create_customer_saving_en").empty());

  // The directory now holds the customer; the kept lists must not hide it.
  directory({customer("c5", "Aziza Karimova", "+998901234567")});
  // Releases the held answer. The directory was changed before this, so a search made from now on
  // already finds c5.
  timers->advance(2s);
  const auto result = closedWith();
  // There are two optionals to pass: the outer one is empty when the modal is closed by hand, the
  // inner one holds the chosen customer.
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(result->customer.has_value());
  EXPECT_EQ(result->customer->id, "c5");
  EXPECT_EQ(sheet(), nullptr);

  // The first opening had received an empty list. Were that list shown again, the row for c5 would
  // not appear and the wait would fail.
  show();
  EXPECT_TRUE(waitFor(QStringLiteral("attach-customer-row-c5")));
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

TEST_F(CreateCustomerSheetTest, ASaveRepeatedAfterALostAnswerIsTheSameRequestUntilAnEdit) {
  directory({});
  // The connection drops with no answer, so the client cannot know whether the customer was
  // created. Repeating the save is harmless only if the server can recognise it, which is what the
  // key in the header is for.
  server.route("POST", api("/customers"))
      .answer(PosAnswer::failing(PosAnswer::Fault::closeWithoutAnswer));
  show();
  type(QStringLiteral("Aziza"));
  openFromEmptyList();
  fill(kPhone, QStringLiteral("+998 90 123 45 67"));
  tapInSheet(kSave);
  ASSERT_TRUE(saveErrorIs(QStringLiteral("Tarmoq xatosi")));
  // Every field is kept as typed.
  EXPECT_EQ(fieldText(kName), QStringLiteral("Aziza"));
  EXPECT_EQ(fieldText(kPhone), QStringLiteral("+998 90 123 45 67"));
  // The number of requests behind one save is not fixed here, as the client may repeat a lost one
  // itself. The test therefore asks for at least one and later for more than this count.
  const std::size_t firstTry = creations().size();
  ASSERT_GE(firstTry, 1U);

  tapInSheet(kSave);
  ASSERT_TRUE(test_support::waitUntil([&] { return creations().size() > firstTry; }));
  ASSERT_TRUE(saveErrorIs(QStringLiteral("Tarmoq xatosi")));
  const std::vector<std::string> unchanged = keysSent();
  // A set drops duplicates, so size one means that the first save and its repeat carried the same
  // key, however many requests each took.
  EXPECT_EQ(std::set<std::string>(unchanged.begin(), unchanged.end()).size(), 1U);

  // Another name is another customer: a new key, and the server's own refusal.
  server.route("POST", api("/customers"))
      .answer(PosAnswer::jsonText(409, R"({"detail":"Bu telefon band"})"));
  fill(kName, QStringLiteral("Aziza K"));
  // Taken after the edit and before the tap. Exactly one more request is expected, so an answered
  // refusal, unlike a lost answer, is not sent again.
  const std::size_t beforeEdit = creations().size();
  tapInSheet(kSave);
  ASSERT_TRUE(saveErrorIs(QStringLiteral("Bu telefon band")));
  ASSERT_EQ(creations().size(), beforeEdit + 1);
  EXPECT_NE(keysSent().back(), unchanged.front());
  // A refusal hands the sheet back to the operator, who can correct the fields and save again.
  EXPECT_TRUE(inSheet(kSave)->isEnabled());
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "create_customer_refused_en").empty());
  tapInSheet(QStringLiteral("create-customer-close"));
  ASSERT_TRUE(test_support::waitUntil([&] { return sheet() == nullptr; }));
  tap(QStringLiteral("attach-customer-close"));
  EXPECT_FALSE(closedWith().has_value());
}

TEST_F(CreateCustomerSheetTest, WithoutAConnectionSavingSaysSoAndSendsNothing) {
  // The modal works on this container by reference, so it must live until the modal is closed at
  // the end of the test. The usual show() is bypassed to pass it in.
  auto offline = makeContainer(nullptr);
  answer = test_support::startTask(
      AttachCustomerModal::open(navigator.top()->content(), *offline, AttachCustomerInput{}));
  // Without a connection the list shows an error in place of the empty state, so the sheet is
  // opened by the add button.
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-error")));
  tap(QStringLiteral("attach-customer-add"));
  fill(kName, QStringLiteral("Aziza"));
  fill(kPhone, QStringLiteral("+998901234567"));
  tapInSheet(kSave);
  ASSERT_TRUE(saveErrorIs(QStringLiteral("Server bilan ulanish yo'q")));
  EXPECT_TRUE(inSheet(kSave)->isEnabled());
  EXPECT_TRUE(creations().empty());
  tapInSheet(QStringLiteral("create-customer-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return sheet() == nullptr; }));
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

TEST_F(CreateCustomerSheetTest, AFailedSearchIsAskedAgainOnceTheServerIsBack) {
  directory({customer("c1", "Aziza")});
  show();
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c1")));
  server.route("GET", api("/customers")).answer(PosAnswer::jsonText(503, R"({"detail":"busy"})"));
  type(QStringLiteral("Azi"));
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-error")));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_error_en").empty());

  directory({customer("c1", "Aziza")});
  // From here searches() counts only what is asked after the server has recovered.
  server.clearRequests();
  // Passing through the empty query makes "Azi" a new query again. One request in total is
  // expected, for "Azi": the failed answer was not kept as a result, and the empty query asked for
  // nothing.
  retype({});
  retype(QStringLiteral("Azi"));
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c1")));
  ASSERT_EQ(searches().size(), 1U);
  EXPECT_EQ(searches()[0].queryValue("q"), QStringLiteral("Azi"));
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

TEST_F(CreateCustomerSheetTest, ADialogClosedDuringThePauseOrTheSaveChangesNothing) {
  directory({});
  server.route("POST", api("/customers"))
      .answer(PosAnswer::jsonText(201, customer("c5", "Aziza")).after(2s));
  show();
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-empty")));
  server.clearRequests();
  auto* field = part<QLineEdit>(QStringLiteral("attach-customer-search"));
  // The text is set directly and the modal closed before the timers move, so the search is still
  // waiting out its pause.
  field->setText(QStringLiteral("Az"));
  tap(QStringLiteral("attach-customer-close"));
  EXPECT_FALSE(closedWith().has_value());
  // Runs the pause out after the close. A timer that had outlived the dialog would send its search
  // here.
  timers->advance(300ms);
  settle();
  EXPECT_TRUE(searches().empty());

  show();
  tap(QStringLiteral("attach-customer-add"));
  fill(kName, QStringLiteral("Aziza"));
  fill(kPhone, QStringLiteral("+998901234567"));
  tapInSheet(kSave);
  ASSERT_TRUE(test_support::waitUntil([&] { return creations().size() == 1U; }));
  // The screen below leaves while the server is still answering.
  while (navigator.routes().size() > 1) navigator.removeRoute(navigator.routes().back());
  EXPECT_FALSE(closedWith().has_value());
  // The late 201 now arrives with both dialogs gone; it must neither bring them back nor give the
  // modal a result.
  timers->advance(2s);
  settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(modal(), nullptr);
}

TEST_F(CreateCustomerSheetTest, ShowsTheDirectoryAndTheSheetInUzbekCyrillic) {
  directory({customer("c1", "Aziza", "+998 90 123 45 67"), customer("c2", "Bekzod")});
  // The language is switched before show(), so the modal is built in Cyrillic from the start.
  container->read(localeProvider.notifier()).setState(AppLocale{"uz", "Cyrl"});
  container->flush();
  show({.id = "c9", .name = "Dilnoza"});
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-row-c2")));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_current_uz_cyrl").empty());
  // The directory is emptied only after the first picture, so the typed query finds nobody and
  // offers the creation button.
  directory({});
  type(QStringLiteral("Zz"));
  ASSERT_TRUE(waitFor(QStringLiteral("attach-customer-empty")));
  EXPECT_EQ(part<QLabel>(QStringLiteral("attach-customer-empty-title"))->text(),
            QStringLiteral("Мижозлар топилмади"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "attach_customer_none_uz_cyrl").empty());
  openFromEmptyList();
  tapInSheet(kSave);
  // Spoken in Uzbek Latin whatever the language.
  EXPECT_EQ(fieldError(QStringLiteral("create-customer-phone-error")),
            QStringLiteral("Telefon raqamini kiriting"));
  EXPECT_FALSE(test_support::saveScreenshot(navigator, "create_customer_errors_uz_cyrl").empty());
  tapInSheet(QStringLiteral("create-customer-cancel"));
  ASSERT_TRUE(test_support::waitUntil([&] { return sheet() == nullptr; }));
  tap(QStringLiteral("attach-customer-close"));
  closedWith();
}

}  // namespace
}  // namespace cashier
