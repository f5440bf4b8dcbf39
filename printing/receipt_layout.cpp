/*
 * Turns a print job into a flat list of lines. layoutJob settles which template applies, then
 * walks its sections in order and hands each visible one to the function for the job's type, which
 * appends to one shared LayoutWriter. Kitchen blocks skip values that are missing or of the wrong
 * type, while report blocks throw RenderError on a wrong type, which abandons the whole layout.
 */
#include "printing/receipt_layout.h"

#include <array>
#include <string>

#include "core/utils/text.h"
#include "printing/layout_writer.h"

namespace printing {
namespace {

using layout::Json;
using layout::LayoutWriter;

// An item without a text "name" is skipped whole, its modifiers and note included.
void kitchenItems(LayoutWriter& out, const layout::Fields& payload,
                  const layout::PayloadTexts& texts) {
  const Json* items = layout::arrayAt(payload, "items");
  if (!items) return;
  // The count tells at the end whether anything was written, so an empty list or one of nameless
  // items leaves no stray rule.
  const size_t before = out.count();
  for (const Json& item : *items) {
    if (!item.is_object()) continue;
    const auto name = layout::textAt(item, "name");
    if (!name) continue;
    std::string line;
    // Weight wins over quantity when an item has both. With neither, the line starts at the name.
    // Quantity 2, name "Tea" and variant "large" give "2 x Tea (large)".
    if (const auto weight = layout::numberAt(item, "weight")) {
      line = layout::numberText(*weight) + " kg x ";
    } else if (const auto quantity = layout::integerAt(item, "quantity")) {
      line = std::to_string(*quantity) + " x ";
    }
    line += *name;
    if (const auto variant = layout::textAt(item, "variant")) line += " (" + *variant + ")";
    out.text(line, layout::kBold);
    if (const Json* modifiers = layout::arrayAt(item, "modifiers")) {
      for (const Json& modifier : *modifiers) {
        if (modifier.is_string()) out.text("  + " + modifier.get<std::string>());
      }
    }
    if (const auto note = layout::textAt(item, "note")) {
      // Without a label the note stands alone, so no line starts with a bare ": ".
      const std::string label = texts.label("orderNote");
      out.text("  " + (label.empty() ? *note : label + ": " + *note));
    }
  }
  if (out.count() != before) out.rule();
}

void kitchenDetails(LayoutWriter& out, const layout::Fields& payload,
                    const layout::PayloadTexts& texts) {
  const size_t before = out.count();
  if (const auto number = layout::textAt(payload, "orderNo")) {
    out.text("#" + *number, layout::kCentredLarge);
  }
  // Takes the payload key and the label key separately because they differ, as in "placeName" and
  // "place". A missing value drops the label too.
  const auto row = [&](const char* key, const char* label) {
    if (const auto value = layout::textAt(payload, key)) out.columns(texts.label(label), *value);
  };
  row("placeName", "place");
  row("orderTypeLabel", "orderType");
  row("waiterName", "waiter");
  if (const auto created = layout::textAt(payload, "createdAt")) {
    out.columns(texts.label("date"), layout::dateTimeText(*created));
  }
  if (out.count() != before) out.rule();
}

void reportBlock(LayoutWriter& out, std::string_view id, const layout::Fields& payload) {
  if (id == blocks::title) {
    std::string title = "HISOBOT";
    // Null counts as absent and keeps the default title; an empty text is still a text and
    // replaces it.
    if (const Json* value = layout::member(payload, "title"); value && !value->is_null()) {
      if (!value->is_string()) throw RenderError("report \"title\" is not a text");
      title = value->get<std::string>();
    }
    out.unwrapped(title, layout::kCentredLarge);
    out.rule();
  } else if (id == blocks::lines) {
    if (const Json* lines = layout::member(payload, "lines"); lines && !lines->is_null()) {
      if (!lines->is_array()) throw RenderError("report \"lines\" is not a list");
      for (const Json& line : *lines) {
        if (!line.is_string()) throw RenderError("report \"lines\" holds a value that is no text");
        out.unwrapped(line.get<std::string>());
      }
    }
    // Prints even when "lines" is absent or empty, unlike the rules of the kitchen blocks.
    out.rule();
  }
}

}  // namespace

std::vector<LayoutLine> layoutJob(const PrintJob& job, const ReceiptTemplate* tmpl,
                                  const LayoutOptions& options) {
  const Json& payload = job.payloadJson();
  if (!payload.is_object()) throw RenderError("payload is not an object");
  // Built once, on the first call. The enumerator's value is the index, so the values must stay
  // below enumCount.
  static const auto kDefaults = [] {
    std::array<ReceiptTemplate, core::enumCount<PrintJobType>()> all;
    for (const PrintJobType type : core::enumValues<PrintJobType>()) {
      all[static_cast<size_t>(type)] = ReceiptTemplateCatalog::defaultTemplate(type);
    }
    return all;
  }();
  // Holds the reconciled copy that `chosen` refers to, so it has to live as long as the loop.
  // Reconciling adds omitted blocks as visible: a template hides a block by listing it with
  // "visible" false, not by leaving it out.
  const ReceiptTemplate reconciled =
      tmpl ? ReceiptTemplateCatalog::reconcile(*tmpl, job.type) : ReceiptTemplate{};
  const ReceiptTemplate& chosen = tmpl ? reconciled : kDefaults[static_cast<size_t>(job.type)];
  LayoutWriter out(options);
  const layout::Fields fields(payload);
  const layout::PayloadTexts texts(fields);
  for (const ReceiptTemplateSection& section : chosen.sections) {
    if (!section.visible) continue;
    switch (job.type) {
      case PrintJobType::receipt:
      case PrintJobType::preReceipt:
        layout::receiptBlock(out, section.id, fields, texts, job.type == PrintJobType::preReceipt);
        break;
      case PrintJobType::kitchenTicket:
        if (section.id == blocks::station) {
          // A blank station name says nothing; the category may.
          auto name = layout::textAt(fields, "stationName");
          // A station of blanks with category "Grill" prints "Grill"; if both are blank or absent,
          // the block prints nothing. Trimming serves only the test, and the name prints as it
          // came.
          if (!name || core::trimText(*name).empty()) name = layout::textAt(fields, "categoryName");
          if (name && !core::trimText(*name).empty()) out.text(*name, layout::kCentredLarge);
        } else if (section.id == blocks::orderDetails) {
          kitchenDetails(out, fields, texts);
        } else if (section.id == blocks::items) {
          kitchenItems(out, fields, texts);
        }
        break;
      case PrintJobType::report:
      case PrintJobType::custom:
        reportBlock(out, section.id, fields);
        break;
    }
  }
  return out.take();
}

// An absent "cut" means cutting; a present one must be the boolean true, so 1 or the text "true"
// gives false.
bool payloadKeepsCut(const PrintJob& job) {
  const Json* cut = layout::member(job.payloadJson(), "cut");
  return !cut || (cut->is_boolean() && cut->get<bool>());
}

}  // namespace printing
