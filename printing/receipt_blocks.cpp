// The blocks of sale receipts and pre-checks.

#include <string>

#include "printing/layout_writer.h"
#include "printing/logo_codec.h"

namespace printing::layout {
namespace {

// The key chooses between the logo at the head and the one at the foot. Without an object under
// it, or when logoBitmap makes no bitmap of that object, nothing is printed and the receipt goes
// on.
void logoBlock(LayoutWriter& out, const Fields& payload, std::string_view key) {
  const Json* logo = objectAt(payload, key);
  if (!logo) return;
  if (auto bitmap = logoBitmap(*logo, out.imageWidthDots())) out.image(std::move(*bitmap));
}

void shopHeaderBlock(LayoutWriter& out, const Fields& payload, const PayloadTexts& texts) {
  // Compared at the end, so that the closing rule is drawn only when the block has printed
  // something. The order details, items, totals and payments blocks do the same.
  const size_t before = out.count();
  if (const auto name = textAt(payload, "shopName")) out.text(*name, kCentredLarge);
  if (const auto address = textAt(payload, "shopAddress")) out.text(*address, kCentred);
  if (const auto phone = textAt(payload, "shopPhone")) {
    const std::string label = texts.label("shopPhone");
    // With the label "Phone" and the number 123 this prints "Phone: 123"; an empty label leaves
    // the number alone, without a stray colon.
    out.text(label.empty() ? *phone : label + ": " + *phone, kCentred);
  }
  if (out.count() != before) out.rule();
}

void orderDetailsBlock(LayoutWriter& out, const Fields& payload, const PayloadTexts& texts) {
  const size_t before = out.count();
  if (const auto number = textAt(payload, "orderNo")) {
    const std::string label = texts.label("orderNo");
    // Order number 42 prints as "Order #42" under the label "Order", and as "#42" when the label
    // is empty.
    out.text(label.empty() ? "#" + *number : label + " #" + *number, kCentredBold);
  }
  if (const auto ticket = textAt(payload, "queueTicket")) out.text(*ticket, kCentredLarge);
  // Takes the payload key and the label key apart because they often differ, as with "placeName"
  // under the label "place". A value that is absent leaves no row behind.
  const auto row = [&](const char* key, const char* label) {
    if (const auto value = textAt(payload, key)) out.columns(texts.label(label), *value);
  };
  row("orderTypeLabel", "orderType");
  row("placeName", "place");
  // A count of 0 or less is treated like no count.
  if (const auto guests = integerAt(payload, "guestCount"); guests && *guests > 0) {
    out.columns(texts.label("guests"), std::to_string(*guests));
  }
  row("waiterName", "waiter");
  row("cashierName", "cashier");
  row("customerName", "customer");
  row("customerPhone", "customerPhone");
  row("customerAddress", "customerAddress");
  if (const auto created = textAt(payload, "createdAt")) {
    out.columns(texts.label("date"), dateTimeText(*created));
  }
  row("orderNote", "orderNote");
  if (out.count() != before) out.rule();
}

// Prints the title, then the amount with the total, and below them modifiers, note, weighing time
// and fiscal rows, each indented by two blanks. An item with neither name nor variant prints
// nothing at all, even when it has a price.
void itemLines(LayoutWriter& out, const Json& item, const PayloadTexts& texts) {
  const auto name = textAt(item, "name");
  const auto variant = textAt(item, "variant");
  if (!name && !variant) return;
  std::string title = name.value_or("");
  // "Tea" with the variant "Large" becomes "Tea (Large)"; without a name the variant is the title,
  // without brackets.
  if (variant) title += title.empty() ? *variant : " (" + *variant + ")";
  out.text(title);

  // The left side grows in steps: weight, or else quantity, then the unit price. Quantity 2 with
  // the pieces label "pcs" gives "2 pcs", and a unit price adds " x " and the money text. When
  // both are present, weight wins and the quantity is not shown. A unit price on its own stands
  // without the " x ".
  std::string amount;
  if (const auto weight = numberAt(item, "weight")) {
    amount = numberText(*weight) + " kg";
  } else if (const auto quantity = integerAt(item, "quantity")) {
    amount = std::to_string(*quantity);
    if (const std::string pieces = texts.label("pieces"); !pieces.empty()) amount += " " + pieces;
  }
  if (const auto unit = numberAt(item, "unitPrice")) {
    amount += (amount.empty() ? "" : " x ") + texts.money(*unit);
  }
  const auto total = numberAt(item, "totalPrice");
  // Either side is enough for the line: a total without an amount has only the indent on its left,
  // and an amount without a total leaves the right side empty.
  if (!amount.empty() || total) {
    out.columns("  " + amount, total ? texts.money(*total) : std::string());
  }
  if (const Json* modifiers = arrayAt(item, "modifiers")) {
    for (const Json& modifier : *modifiers) {
      // A modifier that is not a text is skipped, and the rest still print.
      if (modifier.is_string()) out.text("  + " + modifier.get<std::string>());
    }
  }
  if (const auto note = textAt(item, "note")) {
    const std::string label = texts.label("orderNote");
    out.text("  " + (label.empty() ? *note : label + ": " + *note));
  }
  if (const auto weighedAt = textAt(item, "weighedAt")) {
    out.columns("  " + texts.label("weighedAt"), dateTimeText(*weighedAt));
  }
  const auto fiscalRow = [&](const char* key, const char* label) {
    if (const auto value = textAt(item, key)) out.columns("  " + texts.label(label), *value);
  };
  fiscalRow("mxik", "mxik");
  fiscalRow("barcode", "barcode");
  fiscalRow("markCode", "markCode");
  // The measure depends on the "mxik" member being found, so an item that has a measure alone
  // prints none.
  if (member(item, "mxik")) fiscalRow("measure", "measure");
  if (const auto vat = numberAt(item, "vatPercent")) {
    out.columns("  " + texts.label("vat"), numberText(*vat) + "%");
  }
}

bool isTakeaway(const Json& item) {
  return isTrue(item, "takeaway");
}

// Shared by the items block, which groups by it, and the totals block, which decides on its note
// by it, so both judge takeaway alike.
bool hasTakeawayLines(const Fields& payload) {
  const Json* items = arrayAt(payload, "items");
  if (!items) return false;
  for (const Json& item : *items) {
    if (item.is_object() && isTakeaway(item)) return true;
  }
  return false;
}

void itemsBlock(LayoutWriter& out, const Fields& payload, const PayloadTexts& texts) {
  const Json* items = arrayAt(payload, "items");
  if (!items) return;
  const size_t before = out.count();
  bool dineIn = false;
  const bool takeaway = hasTakeawayLines(payload);
  for (const Json& item : *items) dineIn = dineIn || (item.is_object() && !isTakeaway(item));
  // Group headers are printed only when both kinds occur; an order of one kind prints as a plain
  // list.
  const bool grouped = dineIn && takeaway;
  // Goes through the items once per group, dine-in first, and keeps the payload's order inside
  // each. With A and C dine-in and B takeaway, the items A, B, C print as A, C, B. In an order of
  // one kind, the other pass prints nothing.
  for (const bool takeawayGroup : {false, true}) {
    if (grouped) {
      const std::string header = texts.label(takeawayGroup ? "takeawayHeader" : "dineInHeader");
      if (!header.empty()) out.text(header, kCentredBold);
    }
    for (const Json& item : *items) {
      if (item.is_object() && isTakeaway(item) == takeawayGroup) itemLines(out, item, texts);
    }
  }
  if (out.count() != before) out.rule();
}

// The label "Service" with a percentage written as 10 becomes "Service (10%)"; without a
// percentage it stays as it is.
std::string withPercent(std::string label, std::optional<double> percent) {
  if (percent) label += " (" + numberText(*percent) + "%)";
  return label;
}

void totalsBlock(LayoutWriter& out, const Fields& payload, const PayloadTexts& texts) {
  const size_t before = out.count();
  // For sums that mean nothing at 0. Subtotal, delivery fee and total skip this test, so they
  // print whenever the payload has them, a 0 included.
  const auto positive = [&](const char* key) -> std::optional<double> {
    const auto value = numberAt(payload, key);
    if (value && *value > 0) return value;
    return std::nullopt;
  };
  if (const auto subtotal = numberAt(payload, "subtotal")) {
    out.columns(texts.label("subtotal"), texts.money(*subtotal));
  }
  if (const auto discount = positive("discount")) {
    // The minus is added here: the payload gives the discount as a positive number, and a negative
    // one is not printed at all.
    out.columns(texts.label("discount"), "-" + texts.money(*discount));
  }
  const auto service = positive("serviceCharge");
  if (service) {
    out.columns(
        withPercent(texts.label("serviceCharge"), numberAt(payload, "serviceChargePercent")),
        texts.money(*service));
  }
  if (const auto room = positive("roomServiceCharge")) {
    out.columns(withPercent(texts.label("roomService"), numberAt(payload, "roomServicePercent")),
                texts.money(*room));
  }
  const auto takeawayCharge = positive("takeawayServiceCharge");
  if (takeawayCharge) out.columns(texts.label("takeawayService"), texts.money(*takeawayCharge));
  // The note needs a printed service charge, no printed takeaway charge and at least one takeaway
  // item. A takeaway charge of 0 counts as none, so the note still appears beside it.
  if (service && !takeawayCharge && hasTakeawayLines(payload)) {
    if (const std::string note = texts.label("takeawayExcluded"); !note.empty()) out.text(note);
  }
  if (const auto roomCharge = positive("roomCharge")) {
    out.columns(texts.label("roomCharge"), texts.money(*roomCharge));
  }
  if (const auto delivery = numberAt(payload, "deliveryFee")) {
    // The fee has no label of its own: the order type's text stands on its left, or nothing when
    // that is absent.
    out.columns(textAt(payload, "orderTypeLabel").value_or(""), texts.money(*delivery));
  }
  if (const auto tax = positive("tax")) out.columns(texts.label("vat"), texts.money(*tax));
  if (const auto total = numberAt(payload, "total")) {
    out.columns(texts.label("grandTotal"), texts.money(*total), kCentredLarge);
  }
  if (out.count() != before) out.rule();
}

void paymentsBlock(LayoutWriter& out, const Fields& payload, const PayloadTexts& texts) {
  const size_t before = out.count();
  const Json* payments = arrayAt(payload, "payments");
  // Set by the first payment that has a method or an amount. No list, an empty list and a list of
  // entries with neither all leave it false and lead to the unpaid line.
  bool any = false;
  if (payments) {
    for (const Json& payment : *payments) {
      if (!payment.is_object()) continue;
      const auto method = textAt(payment, "methodLabel");
      const auto amount = numberAt(payment, "amount");
      // Skips the whole entry, so its change, person or debtor is not printed either.
      if (!method && !amount) continue;
      any = true;
      out.columns(method.value_or(""), amount ? texts.money(*amount) : std::string());
      if (const auto received = numberAt(payment, "received")) {
        out.columns("  " + texts.label("payment"), texts.money(*received));
      }
      if (const auto change = numberAt(payment, "change")) {
        out.columns("  " + texts.label("change"), texts.money(*change));
      }
      if (const auto person = textAt(payment, "personName")) out.text("  " + *person);
      if (const auto debtor = textAt(payment, "debtorName")) {
        out.columns("  " + texts.label("customer"), *debtor);
      }
      if (const auto due = textAt(payment, "debtDueDate")) {
        // Printed as the payload gives it, without dateTimeText, unlike the order's date and the
        // weighing time.
        out.columns("  " + texts.label("date"), *due);
      }
    }
  }
  if (!any) {
    if (const std::string unpaid = texts.label("unpaid"); !unpaid.empty()) {
      out.text(unpaid, kCentredBold);
    }
  }
  if (out.count() != before) out.rule();
}

// Closes with a rule whenever the payload has a fiscal object, even if no header or row was
// printed before it.
void fiscalBlock(LayoutWriter& out, const Fields& payload, const PayloadTexts& texts) {
  const Json* fiscal = objectAt(payload, "fiscal");
  if (!fiscal) return;
  if (const std::string header = texts.label("fiscalHeader"); !header.empty()) {
    out.text(header, kCentredBold);
  }
  const std::string kind = texts.label("fiscalReceiptKind");
  const std::string sale = texts.label("fiscalSaleType");
  // Both halves of this row are labels, not payload values, so it is printed only when neither is
  // empty.
  if (!kind.empty() && !sale.empty()) out.columns(kind, sale);
  const auto row = [&](const char* key, const char* label) {
    // An empty text counts as absent, so that no label stands without its value.
    if (const auto value = textAt(*fiscal, key); value && !value->empty()) {
      out.columns(texts.label(label), *value);
    }
  };
  row("terminalId", "fiscalModule");
  row("vkSerial", "fiscalVkSerial");
  row("receiptSeq", "fiscalReceiptNo");
  row("dateTime", "fiscalDate");
  row("sign", "fiscalSign");
  out.rule();
}

void qrBlock(LayoutWriter& out, const Fields& payload) {
  const Json* qr = objectAt(payload, "qr");
  if (!qr) return;
  const auto data = textAt(*qr, "data");
  if (!data || data->empty()) return;
  // The size is only a wish: qrBitmap brings it into 1 to 16 and shrinks it further to fit the
  // paper, so a 0 draws at one dot per module.
  const int moduleSize = static_cast<int>(integerAt(*qr, "moduleSize").value_or(5));
  if (auto bitmap = qrBitmap(*data, moduleSize, out.imageWidthDots())) {
    out.image(std::move(*bitmap));
  } else {
    // Without a bitmap, as when the code is too wide for the paper, the data itself is printed so
    // that its content still reaches the customer.
    out.text(*data, kCentred);
  }
}

void footerBlock(LayoutWriter& out, const Fields& payload) {
  const Json* footer = arrayAt(payload, "footer");
  if (!footer) return;
  for (const Json& line : *footer) {
    // Entries that are not texts are skipped without ending the footer.
    if (line.is_string()) out.text(line.get<std::string>(), kCentred);
  }
}

// An empty label prints nothing, not even a blank line.
void labelLine(LayoutWriter& out, const PayloadTexts& texts, const char* key) {
  if (const std::string text = texts.label(key); !text.empty()) out.text(text, kCentredBold);
}

}  // namespace

// Prints the block with the given id; an id that matches none prints nothing and raises no error.
// Which blocks appear, and in what order, is up to the caller. Only the preheader looks at
// preCheck, so a pre-check that is given the payments block prints it too, with the unpaid line
// when there are no payments.
void receiptBlock(LayoutWriter& out, std::string_view id, const Fields& payload,
                  const PayloadTexts& texts, bool preCheck) {
  if (id == blocks::logo) {
    logoBlock(out, payload, "logoBits");
  } else if (id == blocks::shopHeader) {
    shopHeaderBlock(out, payload, texts);
  } else if (id == blocks::preheader) {
    if (preCheck) labelLine(out, texts, "preheader");
  } else if (id == blocks::orderDetails) {
    orderDetailsBlock(out, payload, texts);
  } else if (id == blocks::items) {
    itemsBlock(out, payload, texts);
  } else if (id == blocks::totals) {
    totalsBlock(out, payload, texts);
  } else if (id == blocks::payments) {
    paymentsBlock(out, payload, texts);
  } else if (id == blocks::fiscal) {
    fiscalBlock(out, payload, texts);
  } else if (id == blocks::qr) {
    qrBlock(out, payload);
  } else if (id == blocks::footer) {
    footerBlock(out, payload);
  } else if (id == blocks::thanks) {
    labelLine(out, texts, "thanks");
  } else if (id == blocks::footerLogo) {
    logoBlock(out, payload, "footerLogoBits");
  }
}

}  // namespace printing::layout
