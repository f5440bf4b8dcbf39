/*
 * Pins the JSON payloads built for sale receipts and pre-checks. Small builders make lines,
 * orders, payments and fiscal entries with fixed ids and times; the tests turn them into payloads
 * and compare these with stored goldens, with a stored text print or with single expected values.
 * An order takes its sums from its lines, so a line has to be complete before order() is called.
 * Each test holds a CurrencyScope of its own while it builds payloads.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "cashier/features/print/domain/receipt_payloads.h"
#include "cashier/features/print/tests/payload_goldens.h"
#include "cashier/features/print/tests/print_currency.h"
#include "printing/plain_text_renderer.h"

namespace cashier {
namespace {

constexpr const char* kGoldens = "sale_payloads.json";

core::OrderItem line(const char* id, const char* name, double price, int64_t quantity = 1,
                     bool takeaway = false) {
  core::OrderItem item;
  item.id = id;
  // The product id follows from the line id: i1 gives p-i1, which is the form of key the fiscal
  // lookups below use.
  item.productId = std::string("p-") + id;
  item.productName = name;
  item.unitPrice = price;
  item.quantity = quantity;
  item.totalPrice = price * static_cast<double>(quantity);
  item.takeaway = takeaway;
  return item;
}

core::Order order(core::OrderType type, std::vector<core::OrderItem> items) {
  core::Order o;
  o.id = "o-1";
  o.orderNumber = "A-0017";
  o.deviceId = "till-1";
  o.orderType = type;
  o.status = core::OrderStatus::ready;
  o.createdAt = core::DateTime::local(2025, 3, 5, 14, 7, 9, 120);
  o.updatedAt = o.createdAt;
  // Adds up the stored line totals rather than price times quantity, so a weighed line counts with
  // the total set on it. The loop has to run before the items are moved into the order.
  double sum = 0;
  for (const auto& item : items) sum += item.totalPrice;
  o.items = std::move(items);
  o.subtotal = sum;
  o.total = sum;
  return o;
}

ProductFiscalEntry fiscalEntry(const char* mxik, const char* measure,
                               std::optional<int64_t> vatPercent) {
  ProductFiscalEntry entry;
  entry.mxik = mxik;
  entry.measure = measure;
  entry.vatPercent = vatPercent;
  return entry;
}

core::Payment payment(core::PaymentType method, double amount) {
  core::Payment p;
  p.id = "pay";
  p.orderId = "o-1";
  p.method = method;
  p.amount = amount;
  return p;
}

// Neither flag is set and the print time is fixed, so no expected payload depends on the hour of
// the run.
const ReceiptPayloadContext kPlain{
    .fastFood = false,
    .branchChargesDelivery = false,
    .printedAt = core::DateTime::local(2025, 3, 5, 14, 30),
};

// A dine-in receipt with every part a receipt may carry.
ReceiptRequest fullSale() {
  core::OrderItem lavash = line("i1", "Lavash", 32000, 2);
  lavash.variantId = "v-big";
  lavash.variantName = "Katta";
  core::SelectedModifier cheese;
  cheese.groupName = "Qo'shimcha";
  cheese.optionName = "Pishloq";
  lavash.modifiers = {cheese};
  lavash.note = "Piyozsiz";
  core::OrderItem meat = line("i2", "Go'sht", 120000);
  meat.isWeighted = true;
  meat.weight = 1.25;
  meat.orderedQuantity = 1;
  meat.weighedAt = core::DateTime::local(2025, 3, 5, 14, 2);
  // line() had put 120000 here for a quantity of 1. The weighed total is 1.25 * 120000 = 150000,
  // and it has to be in place before order() sums the lines.
  meat.totalPrice = 150000;
  core::OrderItem set = line("i3", "Tushlik", 45000);
  set.comboName = "Biznes-lanch";
  set.comboInstanceId = "ci-1";
  core::OrderItem cola = line("i4", "Coca-Cola 0.5", 9000, 3, true);
  core::Order o = order(core::OrderType::dineIn, {lavash, meat, set, cola});
  o.tableId = "t-4";
  o.guestCount = 3;
  o.customerName = "Bobur";
  o.customerPhone = "+998 90 123 45 67";
  // Present but empty, unlike an address that was not given at all.
  o.customerAddress = "";
  o.note = "  Tezroq  ";
  o.discount = 11000;
  // This is 10 percent of 259000, the subtotal of 286000 without the 27000 of the takeaway cola.
  o.serviceCharge = 25900;
  o.tax = 0;
  o.roomTimeMinutes = 45;
  o.roomCharge = 15000;
  // 286000 - 11000 + 25900 + 15000 = 315900. order() had stored the bare subtotal as the total, so
  // it is worked out again once the charges are known.
  o.total = o.subtotal - o.discount + o.serviceCharge + o.roomCharge;

  ReceiptRequest r;
  r.order = o;
  r.cashierName = "Aziz";
  r.placeName = "Zal -> Stol 4";
  r.waiterName = "Dilnoza";
  r.serviceChargePercent = 10;
  r.roomServicePercent = 5;
  r.takeawayServiceCharge = 0;
  core::Payment cash = payment(core::PaymentType::cash, 200000);
  // 210000 received less 10000 change leaves the 200000 of the payment.
  cash.receivedAmount = 210000;
  cash.changeAmount = 10000;
  core::Payment card = payment(core::PaymentType::card, 60000);
  // The padded texts here and the blank one below are values that are present but need trimming or
  // hold nothing except spaces.
  card.paymentMethodOptionName = " Uzcard terminal 2 ";
  card.personName = " Guest 2 ";
  core::Payment debt = payment(core::PaymentType::debt, 20000);
  debt.debtorId = "d-1";
  debt.debtDueDate = " 2025-04-01 ";
  debt.paymentMethodOptionName = "   ";
  core::Payment strangerDebt = payment(core::PaymentType::debt, 4900);
  // debtorNames has no entry for this id, so the sale also covers a debt whose debtor cannot be
  // named.
  strangerDebt.debtorId = "d-unknown";
  core::Payment transfer = payment(core::PaymentType::transfer, 30000);
  transfer.debtorId = "d-1";  // only debts name their debtor
  r.payments = {cash, card, debt, strangerDebt, transfer};
  r.debtorNames = {{"d-1", "Kamola"}};
  r.fiscalQrUrl = "https://fiscal.example/check?t=UZ1&r=71";
  r.fiscalSign = "8123456789";
  r.fiscalReceiptSeq = "71";
  r.fiscalTerminalId = "UZ191211502003";
  r.fiscalDateTime = "20250305140709";
  r.fiscalVkSerial = "VK-0042";
  ProductFiscalEntry lavashCodes = fiscalEntry("10202001001000000", "dona", 12);
  lavashCodes.barcode = "4780001";
  lavashCodes.packageCode = "1500";
  lavashCodes.markCode = "01047800010000";
  // The first key joins product and variant, as the lavash has one; the second is the product
  // alone. The meat and the cola have no entry, and the VAT rates of 12 and 0 cover a zero rate
  // beside an ordinary one.
  r.productFiscalLookup = {
      {"p-i1#v-big", lavashCodes},
      {"p-i3", fiscalEntry("10202001002000000", "porsiya", 0)},
  };
  r.footer = {"Wi-Fi: bahor2025"};
  return r;
}

TEST(ReceiptPayload, ASaleCarriesEveryPartInTheRenderersOrder) {
  const CurrencyScope currency("UZS", false);
  // Both flags are on although the order is dine-in, so this golden also fixes what they do to an
  // order of that type.
  const ReceiptPayloadContext fastFood{.fastFood = true,
                                       .branchChargesDelivery = true,
                                       .printedAt = core::DateTime::local(2025, 3, 5, 14, 30)};
  expectGoldenPayload(kGoldens, "sale with every part", receiptPayload(fullSale(), fastFood));
}

TEST(ReceiptPayload, TheRenderersLayEveryPartOut) {
  const CurrencyScope currency("UZS", true);
  ReceiptRequest sale = fullSale();
  sale.strings = ReceiptStrings::forLocale({"uz", std::nullopt});
  printing::PrintJob job;
  job.id = "job-1";
  job.payload = printing::sharePayload(receiptPayload(sale, kPlain));
  std::string printed;
  for (const auto& line : printing::PlainTextRenderer(48, false).lines(job, nullptr)) {
    // An image has no text to compare, so a fixed mark stands for it. Each line ends in a newline,
    // so a missing, extra or empty line changes the result.
    printed += (line.image ? "[image]" : line.text) + "\n";
  }
  EXPECT_EQ(printed, readFixture("sale_with_every_block_48.txt")) << printed;
}

TEST(ReceiptPayload, EachRuleOfWhatAReceiptLeavesOut) {
  const CurrencyScope currency("USD", true);
  struct Case {
    const char* name;
    ReceiptRequest request;
    // A case that names no context gets kPlain; just one of the delivery cases below replaces it.
    ReceiptPayloadContext context = kPlain;
  };
  std::vector<Case> cases;
  {
    ReceiptRequest r;
    r.order =
        order(core::OrderType::dineIn, {line("i1", "Plov", 100), line("i2", "Choy", 50, 1, true)});
    // 10 percent of the 100 eaten in is 10, and of the whole 150 it is 15. By either base the room
    // share exceeds the charge of 8, so the cap decides.
    r.order.serviceCharge = 8;
    r.order.total = 158;
    r.roomServicePercent = 10;
    cases.push_back({"room share capped at the service charge", r});
  }
  {
    ReceiptRequest r;
    r.order = order(core::OrderType::takeaway, {line("i1", "Plov", 100, 1, true)});
    r.roomServicePercent = 10;
    r.takeawayServiceCharge = 5;
    cases.push_back({"takeaway order with a room percent", r});
  }
  {
    ReceiptRequest r;
    r.order = order(core::OrderType::delivery, {line("i1", "Plov", 100)});
    r.order.customerAddress = "Navoiy 12";
    // The same request goes in twice and only the branch flag differs, so a difference between the
    // two payloads comes from that flag.
    cases.push_back({"delivery without a fee where the branch charges one",
                     r,
                     {.branchChargesDelivery = true, .printedAt = kPlain.printedAt}});
    cases.push_back({"delivery without a fee where the branch charges none", r});
  }
  {
    ReceiptRequest r;
    r.order = order(core::OrderType::dineIn, {line("i1", "Plov", 100)});
    r.fiscalSign = "8123456789";
    r.fiscalReceiptSeq = "";
    cases.push_back({"fiscal sign without a QR URL", r});
    // push_back has copied r, so changing it here leaves the case above as it was. This time the
    // sign is absent and the URL is present but empty.
    r.fiscalSign.reset();
    r.fiscalReceiptSeq = "71";
    r.fiscalQrUrl = "";
    cases.push_back({"fiscal receipt number alone", r});
  }
  {
    ReceiptRequest r;
    core::OrderItem meat = line("i1", "Go'sht", 120);
    meat.isWeighted = true;
    meat.weight = 0.5;
    meat.totalPrice = 60;
    core::OrderItem bread = line("i2", "Non", 4);
    r.order = order(core::OrderType::dineIn, {meat, bread, line("i3", "Choy", 3)});
    // The entry says dona for a line sold by weight, the bread's entry has an empty measure and
    // the tea has no entry, so the lookup tells something different about the unit of each line.
    r.productFiscalLookup = {{"p-i1", fiscalEntry("02", "dona", std::nullopt)},
                             {"p-i2", fiscalEntry("03", "", std::nullopt)}};
    cases.push_back({"weighed line whose entry says otherwise", r});
  }
  for (const Case& c : cases) {
    expectGoldenPayload(kGoldens, c.name, withoutLabels(receiptPayload(c.request, c.context)));
  }
}

TEST(ReceiptPayload, APreCheckNamesTheBillBesideThePlaceAndHasNoPaymentsOrFooter) {
  const CurrencyScope currency("UZS", true);
  PreReceiptRequest r;
  r.order = order(core::OrderType::dineIn, {line("i1", "Plov", 45000, 2)});
  r.order.label = "B";
  r.order.tableId = "t-4";
  r.placeName = "Zal -> Stol 4";
  r.waiterName = "Dilnoza";
  r.serviceChargePercent = 0;
  r.strings = ReceiptStrings::forLocale({"ru", std::nullopt});
  expectGoldenPayload(kGoldens, "pre-check at a named place with a bill label",
                      withoutLabels(preReceiptPayload(r, kPlain)));

  struct Place {
    std::optional<std::string> place;
    std::optional<std::string> label;
    std::optional<std::string> printed;
  };
  // A place alone is printed as it is, and the bill's label stands in when there is no place. Two
  // empty strings must leave the key out just as two absent values do.
  const Place places[] = {{"Stol 4", std::nullopt, "Stol 4"},
                          {std::nullopt, "B", "B"},
                          {"", "", std::nullopt},
                          {std::nullopt, std::nullopt, std::nullopt}};
  for (const Place& p : places) {
    r.placeName = p.place;
    r.order.label = p.label;
    const auto payload = preReceiptPayload(r, kPlain);
    const auto found = payload.find("placeName");
    // A missing key is read as nullopt, so a payload that carried an empty placeName would fail
    // the last two rows.
    EXPECT_EQ(found == payload.end() ? std::nullopt : std::optional(found->get<std::string>()),
              p.printed)
        << p.place.value_or("(none)") << " / " << p.label.value_or("(none)");
  }
}

}  // namespace
}  // namespace cashier
