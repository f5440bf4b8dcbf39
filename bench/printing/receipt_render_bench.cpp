/*
 * Times one fixed sale receipt turned into ESC/POS bytes and into a raster image, beside two
 * cheaper references that only append strings. The payload is built once and cached, and so are
 * its laid-out lines, which feed the line counters and the cheapest reference. The hand-written
 * reference is compared byte for byte with the plain text renderer before it is timed. A change to
 * the payload or to the plain layout therefore has to be followed in `handWrittenReceipt`, or that
 * benchmark is skipped.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/money.h"
#include "printing/esc_pos_renderer.h"
#include "printing/monospace_raster_renderer.h"
#include "printing/plain_text_renderer.h"

namespace {

using nlohmann::ordered_json;

// A sale receipt of 40 printed lines: header, details, nine dishes, totals
// and payments, in Uzbek Latin on the cp1252 page.
printing::PrintJob saleReceipt() {
  ordered_json items = ordered_json::array();
  const char* dishes[] = {"Osh",   "Lag'mon", "Manti",     "Somsa",  "Shashlik",
                          "Norin", "Mastava", "Chuchvara", "Dimlama"};
  // Quantities cycle through 1, 2, 3 and prices climb by 1,000: for i = 4, two Shashlik at 19,000
  // make 38,000. The totals further down are fixed numbers, not summed from these rows.
  for (int i = 0; i < static_cast<int>(std::size(dishes)); ++i) {
    items.push_back({{"id", "i" + std::to_string(i)},
                     {"name", dishes[i]},
                     {"takeaway", false},
                     {"quantity", 1 + i % 3},
                     {"unitPrice", 15000.0 + 1000.0 * i},
                     {"totalPrice", (15000.0 + 1000.0 * i) * (1 + i % 3)},
                     {"measure", "dona"}});
  }
  // The amounts agree with one another: 10% of 400,000 is 40,000, together 440,000, and 500,000
  // received leaves 60,000 change. `handWrittenReceipt` writes the percentage and the date as
  // literals, so changing either here means changing it there too.
  ordered_json payload{
      {"currency", "UZS"},
      {"showCurrency", true},
      {"labels",
       {{"shopPhone", "Tel"},
        {"orderNo", "Chek"},
        {"orderType", "Turi"},
        {"place", "Joy"},
        {"guests", "Mehmonlar"},
        {"waiter", "Ofitsant"},
        {"cashier", "Kassir"},
        {"date", "Sana"},
        {"pieces", "ta"},
        {"subtotal", "Jami"},
        {"serviceCharge", "Xizmat haqi"},
        {"grandTotal", "JAMI"},
        {"payment", "To'lov"},
        {"change", "Qaytim"},
        {"thanks", "Rahmat!"}}},
      {"shopName", "Choyxona Bahor"},
      {"shopAddress", "Toshkent, Navoiy ko'chasi 12"},
      {"shopPhone", "+998 71 200 00 00"},
      {"orderNo", "A-17"},
      {"orderTypeLabel", "Zalda"},
      {"placeName", "Stol 4"},
      {"guestCount", 3},
      {"waiterName", "Dilnoza"},
      {"cashierName", "Aziz"},
      {"items", items},
      {"subtotal", 400000.0},
      {"serviceCharge", 40000.0},
      {"serviceChargePercent", 10},
      {"total", 440000.0},
      {"payments", ordered_json::array({ordered_json{{"methodLabel", "Naqd"},
                                                     {"amount", 440000.0},
                                                     {"received", 500000.0},
                                                     {"change", 60000.0}}})},
      {"createdAt", "2025-03-05T14:07:09.120"},
  };
  printing::PrintJob job;
  job.id = "bench";
  job.type = printing::PrintJobType::receipt;
  job.payload = printing::sharePayload(std::move(payload));
  return job;
}

// Cached so that building the payload stays out of the timings; the reference holds for the whole
// run.
const printing::PrintJob& job() {
  static const printing::PrintJob j = saleReceipt();
  return j;
}

// The receipt's printed lines, laid out once.
const std::vector<std::string>& lines() {
  // Only the text of each line is kept, its style is dropped.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> out;
    for (const auto& line : printing::PlainTextRenderer(48, true).lines(job(), nullptr)) {
      out.push_back(line.text);
    }
    return out;
  }();
  return texts;
}

// The renderer is made outside the loop, so its construction is not timed. The `lines` counter
// comes from the plain text layout, not from the ESC/POS output.
void BM_EscPosReceipt40Lines(benchmark::State& state) {
  const printing::EscPosRenderer renderer("cp1252", 48);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(job()));
  state.counters["lines"] = static_cast<double>(lines().size());
}
BENCHMARK(BM_EscPosReceipt40Lines)->Unit(benchmark::kMicrosecond);

// The plain reference: the same text lines made from the same payload by hand,
// each with plain std::string appends (the values read, money written,
// blanks padded) and its line feed; no layout, template, style or code page.
std::string handWrittenReceipt(const ordered_json& p) {
  constexpr size_t kWidth = 48;
  // `p` is const, and `operator[]` on a const json cannot add a missing key: reading one is
  // undefined behaviour. Every key used below must therefore be present in `saleReceipt`.
  const ordered_json& labels = p["labels"];
  std::string out;
  // Blanks fill the gap so that the row is exactly 48 wide: "Turi" and "Zalda" take 4 + 5, leaving
  // 39. The two texts must not exceed 48 bytes together, or the unsigned subtraction wraps and
  // `append` throws. Bytes equal columns here because the texts are ASCII.
  const auto columns = [&](const std::string& left, const std::string& right) {
    out += left;
    out.append(kWidth - left.size() - right.size(), ' ');
    out += right;
    out += '\n';
  };
  // Pads on the left only and rounds down: "Choyxona Bahor" has 14 characters and gets 17 blanks,
  // "Rahmat!" has 7 and gets 20. The text must not be longer than `width`.
  const auto centred = [&](const std::string& text, size_t width) {
    out.append((width - text.size()) / 2, ' ');
    out += text;
    out += '\n';
  };
  const auto label = [&](const char* key) { return labels[key].get<std::string>(); };
  const std::string suffix = " so'm";
  const auto money = [&](double v) { return core::formatMoneyPlain(v) + suffix; };
  const std::string rule(kWidth, '-');
  centred(p["shopName"].get<std::string>(), kWidth);
  centred(p["shopAddress"].get<std::string>(), kWidth);
  centred(label("shopPhone") + ": " + p["shopPhone"].get<std::string>(), kWidth);
  out += rule + '\n';
  centred(label("orderNo") + " #" + p["orderNo"].get<std::string>(), kWidth);
  columns(label("orderType"), p["orderTypeLabel"].get<std::string>());
  columns(label("place"), p["placeName"].get<std::string>());
  columns(label("guests"), std::to_string(p["guestCount"].get<int>()));
  columns(label("waiter"), p["waiterName"].get<std::string>());
  columns(label("cashier"), p["cashierName"].get<std::string>());
  // Matches the payload's `createdAt` cut to the minute; as a literal it adds no date parsing to
  // the timing.
  columns(label("date"), "05.03.2025 14:07");
  out += rule + '\n';
  // Two lines for each dish, the name and then quantity, price and total, so nine dishes make 18
  // of the 40 lines.
  for (const auto& item : p["items"]) {
    out += item["name"].get<std::string>();
    out += '\n';
    columns("  " + std::to_string(item["quantity"].get<int>()) + " " + label("pieces") + " x " +
                money(item["unitPrice"].get<double>()),
            money(item["totalPrice"].get<double>()));
  }
  out += rule + '\n';
  columns(label("subtotal"), money(p["subtotal"].get<double>()));
  columns(label("serviceCharge") + " (10%)", money(p["serviceCharge"].get<double>()));
  const std::string total = money(p["total"].get<double>());
  const std::string grand = label("grandTotal");
  // The grand total is set in half the width: 12 blanks of indent, then label and amount spread
  // over 24 columns. Both together must fit in those 24, or the blank count below wraps.
  out.append((kWidth - kWidth / 2) / 2, ' ');
  out += grand;
  out.append(kWidth / 2 - grand.size() - total.size(), ' ');
  out += total + '\n';
  out += rule + '\n';
  // Three lines for each payment: the amount under its method, then what was received and the
  // change, both indented by two blanks. `received` and `change` are read without a check, so each
  // payment needs them.
  for (const auto& payment : p["payments"]) {
    columns(payment["methodLabel"].get<std::string>(), money(payment["amount"].get<double>()));
    columns("  " + label("payment"), money(payment["received"].get<double>()));
    columns("  " + label("change"), money(payment["change"].get<double>()));
  }
  out += rule + '\n';
  centred(label("thanks"), kWidth);
  return out;
}

void BM_StringAppendReceipt40LinesReference(benchmark::State& state) {
  const ordered_json& payload = job().payloadJson();
  // Runs once, before the loop, so the comparison costs no measured time. A reference that printed
  // something else would make the two timings incomparable.
  if (handWrittenReceipt(payload) != printing::PlainTextRenderer(48, false).render(job()).bytes()) {
    state.SkipWithError("the reference does not print the receipt's lines");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(handWrittenReceipt(payload));
  state.counters["lines"] = static_cast<double>(lines().size());
}
BENCHMARK(BM_StringAppendReceipt40LinesReference)->Unit(benchmark::kMicrosecond);

// The least of all: the receipt's lines, laid out beforehand, appended.
void BM_AppendLaidOutLines(benchmark::State& state) {
  for (auto _ : state) {
    // Starts empty in each iteration, so the string's growth is timed here just as in
    // `handWrittenReceipt`, which reserves nothing either.
    std::string out;
    for (const std::string& line : lines()) {
      out += line;
      out += '\n';
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_AppendLaidOutLines)->Unit(benchmark::kMicrosecond);

// Reported beside them: the same receipt drawn as one raster image.
void BM_RasterReceipt40Lines(benchmark::State& state) {
  // One renderer serves the whole run. The render before the loop keeps the one-time loading out
  // of the first iteration.
  const printing::MonospaceRasterRenderer renderer(printing::PlainTextRenderer(48, true), 576);
  benchmark::DoNotOptimize(renderer.render(job()));  // loads the fonts
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(job()));
}
BENCHMARK(BM_RasterReceipt40Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
