#pragma once

// The one layout of every job, shared by the three renderers: a job becomes
// a list of lines, each a text with its style or an image, which a renderer
// turns into ESC/POS text, plain text or a raster image.
//
// Blocks by job type (the ids of `blocks` in receipt_template.h), in the
// default order; a template reorders and hides them. Every text is looked up
// in the payload, each label by its key in the payload's "labels"; a key
// that is missing or of another type leaves its line out.
//
// | block        | receipt, preReceipt                                              |
// |--------------|------------------------------------------------------------------|
// | logo         | "logoBits" (logo map), centred                                   |
// | shopHeader   | "shopName" large bold, "shopAddress", "shopPhone" (label          |
// |              | "shopPhone"), centred; a rule                                    |
// | preheader    | label "preheader", bold, centred (pre-checks only)               |
// | orderDetails | "orderNo" (label "orderNo") bold centred, "queueTicket" large,    |
// |              | then label and value: "orderTypeLabel" ("orderType"), "placeName" |
// |              | ("place"), "guestCount" above 0 ("guests"), "waiterName",         |
// |              | "cashierName", "customerName" ("customer"), "customerPhone",      |
// |              | "customerAddress", "createdAt" ("date"), "orderNote"; a rule      |
// | items        | "items", the dine-in lines under "dineInHeader" and the takeaway  |
// |              | ones under "takeawayHeader" when the order has both: name and     |
// |              | "variant", quantity or "weight" kg × "unitPrice" and "totalPrice",|
// |              | "modifiers", "note", "weighedAt", and "mxik", "barcode",          |
// |              | "markCode", "measure" (with "mxik" only), "vatPercent" ("vat");   |
// |              | a rule                                                            |
// | totals       | "subtotal", "discount", "serviceCharge" with                      |
// |              | "serviceChargePercent", "roomServiceCharge" with                  |
// |              | "roomServicePercent" ("roomService"), "takeawayServiceCharge"     |
// |              | ("takeawayService"), "takeawayExcluded" (service charged and      |
// |              | takeaway lines present), "roomCharge", "deliveryFee" (under       |
// |              | "orderTypeLabel"), "tax" ("vat"), then "total" ("grandTotal")     |
// |              | large bold; subtotal, delivery fee and total print when present,  |
// |              | the other amounts only above 0; a rule                            |
// | payments     | each "payments" entry: "methodLabel" and "amount", "received"     |
// |              | ("payment"), "change", "personName", "debtorName" ("customer"),   |
// |              | "debtDueDate" ("date"); "unpaid" bold centred when there are none;|
// |              | a rule                                                            |
// | fiscal       | "fiscal": "fiscalHeader" bold centred, "fiscalReceiptKind" and    |
// |              | "fiscalSaleType", "terminalId" ("fiscalModule"), "vkSerial"       |
// |              | ("fiscalVkSerial"), "receiptSeq" ("fiscalReceiptNo"), "dateTime"  |
// |              | ("fiscalDate"), "sign" ("fiscalSign"); a rule                     |
// | qr           | "qr": "data" as a QR code of "moduleSize" dots per module, its    |
// |              | text when it is too long for a code                               |
// | footer       | each text of "footer", centred                                    |
// | thanks       | label "thanks", bold, centred                                     |
// | footerLogo   | "footerLogoBits", centred                                         |
//
// | block        | kitchenTicket                                                    |
// |--------------|------------------------------------------------------------------|
// | station      | "stationName", "categoryName" when that is blank; large, bold,   |
// |              | centred                                                          |
// | orderDetails | "orderNo" large bold centred, "placeName", "orderTypeLabel",      |
// |              | "waiterName", "createdAt"; a rule                                |
// | items        | quantity (or weight) × name and variant, bold; "modifiers",       |
// |              | "note"; a rule                                                    |
//
// | block | report, custom                                                         |
// |-------|------------------------------------------------------------------------|
// | title | "title" ("HISOBOT" when absent) large bold centred, then a rule        |
// | lines | each text of "lines" as it is, never wrapped, then a rule              |
//
// Money is `formatMoneyPlain`, followed by the symbol of the payload's
// "currency" when "showCurrency" is true. Times are dd.MM.yyyy HH:mm. A rule
// is the line width of "-". Receipt and kitchen lines wider than the paper
// wrap at character boundaries; a large line holds half as many characters.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printing/esc_pos.h"
#include "printing/mono_bitmap.h"
#include "printing/print_job.h"
#include "printing/receipt_template.h"
#include "printing/render_error.h"

namespace printing {

/// How a text line prints.
struct LineStyle {
  EscPos::Align align = EscPos::Align::left;
  bool bold = false;
  /// Double width and height: half as many characters fit a line.
  bool large = false;

  friend bool operator==(const LineStyle&, const LineStyle&) = default;
};

/// One laid-out line: printable text (no control characters), or an image.
struct LayoutLine {
  std::string text;
  LineStyle style;
  /// Set for an image line (a logo, a QR code); the text is then empty.
  std::shared_ptr<const MonoBitmap> image;
};

struct LayoutOptions {
  /// Characters of a normal line.
  int lineWidth = 48;
  /// The widest image that prints, in dots.
  int imageWidthDots = 576;
};

/// The lines of `job` in the blocks of `tmpl` (reconciled with the job's type
/// first), or of the catalog's default template when none is given. Throws
/// RenderError for a payload that is not an object, and for a report's
/// "title" or "lines" of the wrong type.
[[nodiscard]] std::vector<LayoutLine> layoutJob(const PrintJob& job, const ReceiptTemplate* tmpl,
                                                const LayoutOptions& options);

/// False when the payload's "cut" is present and not true: the job asks the
/// ESC/POS renderer to leave the paper uncut.
[[nodiscard]] bool payloadKeepsCut(const PrintJob& job);

}  // namespace printing
