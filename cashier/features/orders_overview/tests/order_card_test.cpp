/*
 * Checks order cards in two steps: orderCardFace() turns an order and its labels into texts and
 * chips, which are compared with a table of cases, and paintOrderCard() then draws the same face
 * into an image. Small builders start from sampleOrder() and sampleLine() and change just what a
 * case is about. The faces are collected on the way and end up in one screenshot. The other tests
 * cover the struck dish summary, the card's time, and the border, whose stripe and outline are
 * read back from painted pixels.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include "cashier/features/orders_overview/presentation/order_card.h"
#include "cashier/features/pos/tests/orders_fixture.h"
#include "cashier/l10n/app_localizations.h"
#include "core/utils/money.h"
#include "core/utils/refund_proration.h"
#include "test_support/screenshot.h"

namespace cashier {
namespace {

using core::OrderSource;
using core::OrderStatus;

core::OrderItem line(const std::string& id, const std::string& name, int64_t quantity,
                     std::optional<double> weight = std::nullopt,
                     std::optional<std::string> kitchen = std::nullopt) {
  core::OrderItem item = sampleLine(id, quantity);
  item.productName = name;
  item.weight = weight;
  // Tests for presence, not size: a weight of 0.0 still marks the line as weighted, which the
  // weights case relies on.
  if (weight) item.isWeighted = true;
  item.itemStatus = kitchen;
  // A kitchen status comes with the whole quantity fired. Without one both fields stay as
  // sampleLine() made them, which is the "nothing fired" case.
  if (kitchen) item.firedQuantity = quantity;
  return item;
}

// Keeps the order of the chips, so the comparison also fails when they are swapped.
std::vector<std::string> kinds(const OrderCardFace& face) {
  std::vector<std::string> out;
  for (const OrderCardChip& chip : face.chips) out.push_back(chip.kind.toStdString());
  return out;
}

std::vector<std::string> lines(const OrderCardFace& face) {
  std::vector<std::string> out;
  for (const OrderCardMeta& meta : face.customerLines) out.push_back(meta.text.toStdString());
  return out;
}

// The faces of a table of cards side by side, for their screenshot.
class CardSheet : public QWidget {
 public:
  explicit CardSheet(std::vector<OrderCardFace> faces) : m_faces(std::move(faces)) {
    // Four cards to a row, with the row count rounded up: 14 faces give (14 + 3) / 4 = 4 rows, so
    // 1000 by 920 pixels.
    resize(4 * 250, static_cast<int>((m_faces.size() + 3) / 4) * 230);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(0xFFF1F5F9));
    for (size_t i = 0; i < m_faces.size(); ++i) {
      // Column from the remainder, row from the quotient: face 5 lands in column 1, row 1, at
      // (250, 230).
      const QRectF cell(static_cast<double>(i % 4) * 250, static_cast<double>(i / 4) * 230, 250,
                        230);
      // Leaves a card of 230 by 202 in its cell, with more room below than above. The first card
      // is drawn hovered, the rest at rest.
      paintOrderCard(painter, cell.adjusted(10, 10, -10, -18), m_faces[i], font(),
                     {.scale = 1, .hover = i == 0 ? 1.0 : 0.0});
    }
  }

 private:
  std::vector<OrderCardFace> m_faces;
};

struct CardCase {
  const char* name;
  core::Order order;
  // No value means no table chip; just the first case has one.
  std::optional<QString> table;
  std::string number;
  std::vector<std::string> chips;
  std::vector<std::string> customer;
  // What is left after refunds, never below zero: 45000 less 5000 gives 40000, and a refund of
  // 60000 gives 0 rather than -15000.
  std::string total;
  // The total before refunds, empty when nothing was refunded.
  std::string gross;
};

// Takes the order by value, so the cases can all start from one `base` without seeing each other's
// changes.
core::Order with(core::Order o, const std::function<void(core::Order&)>& change) {
  change(o);
  return o;
}

TEST(OrderCard, ShowsItsNumberLabelsCustomerAndTotalsByTheOrder) {
  const AppLocalizationsEn en;
  // Nine characters long, so a cut to six shows: "#abcdef". The id "ab12" is shorter than the cut
  // and stays whole.
  const core::Order base = sampleOrder("abcdef123", OrderStatus::confirmed);
  const std::string full = core::formatMoneyNumber(45000);
  const std::string struck = core::strikeThroughText("2× Somsa");
  const std::vector<CardCase> cases{
      {"blank number: six characters of the id",
       with(base, [](core::Order& o) { o.orderNumber = "   "; }),
       QString::fromUtf8("T1"),
       "#abcdef",
       {"table", "type"},
       {},
       full,
       ""},
      {"short id shown whole",
       with(base, [](core::Order& o) { o.id = "ab12"; }),
       std::nullopt,
       "#ab12",
       {"type"},
       {},
       full,
       ""},
      {"trimmed number",
       with(base, [](core::Order& o) { o.orderNumber = " A-7 "; }),
       std::nullopt,
       "#A-7",
       {"type"},
       {},
       full,
       ""},
      {"refund above the total nets 0",
       with(base, [](core::Order& o) { o.refundedAmount = 60000; }),
       std::nullopt,
       "#abcdef",
       {"type"},
       {},
       "0",
       full},
      {"part refund",
       with(base, [](core::Order& o) { o.refundedAmount = 5000; }),
       std::nullopt,
       "#abcdef",
       {"type"},
       {},
       core::formatMoneyNumber(40000),
       full},
      {"open order cooking shows the kitchen chip",
       with(base, [](core::Order& o) { o.items = {line("l1", "Osh", 1, {}, "cooking")}; }),
       std::nullopt,
       "#abcdef",
       {"kitchen", "type"},
       {},
       full,
       ""},
      {"all ready keeps the chip",
       with(base, [](core::Order& o) { o.items = {line("l1", "Osh", 1, {}, "ready")}; }),
       std::nullopt,
       "#abcdef",
       {"kitchen", "type"},
       {},
       full,
       ""},
      {"completed order never shows the kitchen",
       with(base,
            [](core::Order& o) {
              // The same cooking line gives an open order a kitchen chip, so it is the status that
              // removes it here.
              o.status = OrderStatus::completed;
              o.items = {line("l1", "Osh", 1, {}, "cooking")};
            }),
       std::nullopt,
       "#abcdef",
       {"type"},
       {},
       full,
       ""},
      {"cancelled order never shows the kitchen",
       with(base,
            [](core::Order& o) {
              o.status = OrderStatus::cancelled;
              o.items = {line("l1", "Osh", 1, {}, "pending")};
            }),
       std::nullopt,
       "#abcdef",
       {"type"},
       {},
       full,
       ""},
      {"nothing fired: no chip",
       with(base, [](core::Order& o) { o.items = {line("l1", "Osh", 1)}; }),
       std::nullopt,
       "#abcdef",
       {"type"},
       {},
       full,
       ""},
      {"own order hides its customer",
       with(base,
            [](core::Order& o) {
              // All three customer fields are filled in, yet no line is expected: the card shows
              // them for remote orders.
              o.customerName = "Ali";
              o.customerPhone = "+998";
              o.customerAddress = "Street";
            }),
       std::nullopt,
       "#abcdef",
       {"type"},
       {},
       full,
       ""},
      {"remote order without customer or lines: nothing",
       with(base, [](core::Order& o) { o.source = OrderSource::telegram; }),
       std::nullopt,
       "#abcdef",
       {"platform", "type"},
       {},
       full,
       ""},
      {"remote order: contact, address, three lines and the rest, one struck",
       with(base,
            [](core::Order& o) {
              // The name is trimmed and joined to the phone, and the address gets a line of its
              // own. Of the five dishes three are written out and the other two become "+2".
              o.source = OrderSource::uzumTezkor;
              o.customerName = " Ali ";
              o.customerPhone = "+998 90";
              o.customerAddress = " Yunusobod 4 ";
              o.items = {line("l1", "Osh", 1), line("l2", "Somsa", 2), line("l3", "Non", 3),
                         line("l4", "Choy", 1), line("l5", "Salat", 1)};
              // Returned lines are matched by id, so just the Somsa is struck, and it still takes
              // one of the three places.
              o.fullyReturnedItemIds = {"l2"};
            }),
       std::nullopt,
       "#abcdef",
       {"platform", "type"},
       {"Ali · +998 90", "Yunusobod 4", "1× Osh · " + struck + " · 3× Non · +2"},
       full,
       ""},
      {"weights by money format, 0 and none by quantity",
       with(base,
            [](core::Order& o) {
              o.source = OrderSource::yandexEats;
              // A weight of 0.5 replaces the quantity, while 0.0 falls back to it and gives "2×
              // Olma", just as a line without a weight does.
              o.items = {line("l1", "Go'sht", 1, 0.5), line("l2", "Olma", 2, 0.0),
                         line("l3", "Nok", 3)};
            }),
       std::nullopt,
       "#abcdef",
       {"platform", "type"},
       {core::formatMoneyNumber(0.5) + " Go'sht · 2× Olma · 3× Nok"},
       full,
       ""},
  };
  std::vector<OrderCardFace> faces;
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const OrderCard card{.order = c.order,
                         .tableLabel = c.table,
                         .typeLabel = QStringLiteral("Dine-in"),
                         .statusLabel = QStringLiteral("Open"),
                         .accent = Qt::green,
                         .statusBackground = Qt::white,
                         .onTap = {},
                         .fiscalState = FiscalBadgeState::unknown};
    const OrderCardFace face = orderCardFace(en, card);
    faces.push_back(face);
    EXPECT_EQ(face.number.toStdString(), c.number);
    EXPECT_EQ(kinds(face), c.chips);
    EXPECT_EQ(lines(face), c.customer);
    EXPECT_EQ(face.total.toStdString(), c.total);
    EXPECT_EQ(face.grossTotal.toStdString(), c.gross);
    // Painting any face stays inside a small card without failing.
    QImage image(230, 212, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    // Declared after the image, so it is destroyed first and never outlives the surface it paints
    // on.
    QPainter painter(&image);
    paintOrderCard(painter, QRectF(8, 8, 214, 196), face, QFont(), {.scale = 1, .hover = 1});
  }
  CardSheet sheet(std::move(faces));
  test_support::saveScreenshot(sheet, "order_card_edge_cases");
}

TEST(OrderCard, StrikesAReturnedLineCharacterByCharacterAndTellsTheTimeAsCarried) {
  const core::OrderItem somsa = line("l1", "Somsa", 2);
  const QString summary = orderCardDishSummary({somsa}, {"l1"});
  // Each character is followed by a mark of its own: "2× Somsa" has 8, so the summary has 16.
  ASSERT_EQ(summary.size(), 2 * QStringLiteral("2× Somsa").size());
  // The odd positions hold U+0336, the combining stroke that draws over the character before it.
  for (qsizetype i = 1; i < summary.size(); i += 2) EXPECT_EQ(summary[i], QChar(0x0336));
  EXPECT_EQ(orderCardDishSummary({}, {}), QString());

  core::Order order = sampleOrder("o1");
  order.createdAt = core::DateTime::utc(2025, 3, 5, 7, 5, 0);
  EXPECT_EQ(orderCardTime(order).toStdString(), "07:05") << "a time sent with Z stays UTC";
  // Of two orders that differ just in their source, the Telegram one needs the extra height.
  EXPECT_TRUE(OrderCard::needsRemoteExtent(
      with(order, [](core::Order& o) { o.source = OrderSource::telegram; })));
  EXPECT_FALSE(OrderCard::needsRemoteExtent(order));
}

// Compares a border with its doubled copy, then paints the copy to see which part wins where the
// stripe and the outline overlap.
TEST(OrderCardBorder, ScalesItsOutlineButNotItsStripeAndComparesEveryField) {
  const OrderCardBorder border{.accent = QColor::fromRgba(0xFF38A169)};
  const OrderCardBorder twice = border.scale(2);
  EXPECT_EQ(twice.width, 2);
  EXPECT_EQ(twice.radius, 20);
  EXPECT_EQ(twice.accent, border.accent);
  // The left margin is the stripe's 4, not the outline's 2; the other sides take the doubled
  // outline.
  EXPECT_EQ(twice.dimensions(), QMarginsF(4, 2, 2, 2));
  // The accent is the sole difference here, so equality has to take it into account.
  EXPECT_NE(border, (OrderCardBorder{.accent = QColor::fromRgba(0xFFEF4444)}));
  EXPECT_EQ(border, (OrderCardBorder{.accent = QColor::fromRgba(0xFF38A169)}));
  EXPECT_EQ(border.hash(), (OrderCardBorder{.accent = QColor::fromRgba(0xFF38A169)}).hash());
  EXPECT_NE(border.hash(), twice.hash());
  // Inset by the outline's width of 1 on each side, the left included: the stripe doesn't narrow
  // the inner path.
  EXPECT_EQ(border.innerPath(QRectF(0, 0, 100, 50)).boundingRect(), QRectF(1, 1, 98, 48));

  // The stripe is 4 wide also when scaled, and over the outline on the left.
  QImage image(100, 60, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  twice.paint(painter, QRectF(0, 0, 100, 60));
  // Painting has to be finished before the pixels are read.
  painter.end();
  // The middle row, y = 30, lies clear of the corners, whose radius of 20 reaches down to 20 and
  // up from 40. Columns 2 and 3 are past the 2-wide outline but still in the 4-wide stripe; column
  // 5 is past both, and a stripe scaled to 8 would cover it.
  EXPECT_EQ(image.pixelColor(2, 30), border.accent);
  EXPECT_EQ(image.pixelColor(3, 30), border.accent);
  EXPECT_NE(image.pixelColor(5, 30), border.accent);
  EXPECT_EQ(image.pixelColor(99, 30), twice.borderColor);
}

}  // namespace
}  // namespace cashier
