/*
 * Pins down the exact JSON text of print jobs and their results, and the way a shop header joins a
 * job's payload. A job is built, has a few fields changed and goes through core::dumpJson, so key
 * order and number form count as much as the values. ordered_json keeps keys in insertion order,
 * which is what makes comparing whole texts possible. The tables run in loops under SCOPED_TRACE,
 * which names the failing case, and the EXPECT checks let the cases after it run as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/utils/date_time.h"
#include "core/utils/json_text.h"
#include "printing/print_job.h"
#include "printing/shop_header.h"
#include "printing_fixtures.h"

namespace {

using nlohmann::ordered_json;
using printing::PrintJob;
using printing::PrintJobOutcome;
using printing::PrintJobResult;
using printing::PrintJobType;

// Target printer, station and drawer flag stay at their defaults, so a test sets just the ones it
// is about. The total is a double on purpose of the expected texts: it dumps as 5000.0, while an
// integer would dump as 5000.
PrintJob sampleJob() {
  PrintJob job;
  job.id = "j-1";
  job.type = PrintJobType::preReceipt;
  job.payload = printing::sharePayload(ordered_json{{"total", 5000.0}});
  job.requestedBy = "u-7";
  return job;
}

// An unset option leaves its key out instead of writing null or false. When set, targetPrinterId
// stands between payload and requestedBy, and openCashDrawer comes last, so "DrawerOnly" differs
// from "Bare" just by its tail.
TEST(PrintJobJson, KeysInOrderAndOnlyWhenSet) {
  struct Case {
    const char* name;
    std::optional<std::string> target;
    bool drawer;
    const char* json;
  };
  const Case cases[] = {
      {"Bare", std::nullopt, false,
       R"({"id":"j-1","type":"preReceipt","payload":{"total":5000.0},"requestedBy":"u-7"})"},
      {"TargetAndDrawer", "p-2", true,
       R"({"id":"j-1","type":"preReceipt","payload":{"total":5000.0},"targetPrinterId":"p-2",)"
       R"("requestedBy":"u-7","openCashDrawer":true})"},
      {"DrawerOnly", std::nullopt, true,
       R"({"id":"j-1","type":"preReceipt","payload":{"total":5000.0},"requestedBy":"u-7",)"
       R"("openCashDrawer":true})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintJob job = sampleJob();
    job.targetPrinterId = c.target;
    job.openCashDrawer = c.drawer;
    job.stationId = "s-1";  // never on the wire
    EXPECT_EQ(core::dumpJson(job.toJson()), c.json);
  }
}

// The payload key is written even when the job holds no payload at all, as {} and not as null.
TEST(PrintJobJson, JobWithoutPayloadWritesAnEmptyObject) {
  PrintJob job = sampleJob();
  job.payload = nullptr;
  job.type = PrintJobType::kitchenTicket;
  EXPECT_EQ(core::dumpJson(job.toJson()),
            R"({"id":"j-1","type":"kitchenTicket","payload":{},"requestedBy":"u-7"})");
}

// copyWith carries over every field compared here and replaces the payload. The fields are checked
// one by one because the JSON of the job would not show stationId.
TEST(PrintJobCopy, ChangesThePayloadAlone) {
  PrintJob job = sampleJob();
  job.targetPrinterId = "p-2";
  job.stationId = "grill";
  job.openCashDrawer = true;
  const PrintJob copy = job.copyWith(ordered_json{{"stationName", "Grill"}});
  EXPECT_EQ(copy.id, "j-1");
  EXPECT_EQ(copy.type, PrintJobType::preReceipt);
  EXPECT_EQ(copy.targetPrinterId, "p-2");
  EXPECT_EQ(copy.stationId, "grill");
  EXPECT_EQ(copy.requestedBy, "u-7");
  EXPECT_TRUE(copy.openCashDrawer);
  EXPECT_EQ(core::dumpJson(copy.payloadJson()), R"({"stationName":"Grill"})");
  EXPECT_EQ(core::dumpJson(job.payloadJson()), R"({"total":5000.0})");  // the original stays
}

// A shared header is held beside the payload until it is needed: toJson merges it in, while
// payloadJson still gives the job's own values. In the merge the header's keys come first, but the
// job wins on a clash. Header {shopName A, logoBits 1} over payload {total 5, shopName Own} gives
// shopName Own, logoBits 1, total 5.
TEST(PrintJobHeader, TheJobsJsonAndASecondHeaderTakeItAsPrinted) {
  PrintJob job = sampleJob();
  job.payload = printing::sharePayload(ordered_json{{"total", 5}, {"shopName", "Own"}});
  printing::shareShopHeader(job, printing::sharePayload({{"shopName", "A"}, {"logoBits", 1}}));
  EXPECT_EQ(core::dumpJson(job.toJson()["payload"]),
            R"({"shopName":"Own","logoBits":1,"total":5})");
  EXPECT_EQ(core::dumpJson(job.payloadJson()), R"({"total":5,"shopName":"Own"})") << "unmerged";

  // The header held before stays in the payload, behind the new one.
  printing::shareShopHeader(job, printing::sharePayload({{"appVersion", "2"}, {"logoBits", 3}}));
  // The newest header leads the key order, yet its values give way to those already held.
  // appVersion 2 is new and comes first, logoBits takes the second place but keeps the 1 of the
  // earlier header instead of 3, then shopName and total follow.
  EXPECT_EQ(core::dumpJson(job.withHeaderMerged().payloadJson()),
            R"({"appVersion":"2","logoBits":1,"shopName":"Own","total":5})");
  // Once merged, the job has no separate header left, since its keys are part of the payload by
  // then.
  EXPECT_EQ(job.withHeaderMerged().header, nullptr);
}

// A missing printer and a missing error are treated differently: printerId is written as null,
// while the error key is left out. The job itself appears just as its id. A local finishedAt has
// no zone mark and a UTC one ends in Z, both with three digits of milliseconds even when they are
// zero.
TEST(PrintJobResultJson, KeysInOrderPrinterNullAndErrorOnlyWhenSet) {
  struct Case {
    const char* name;
    std::optional<std::string> printer;
    PrintJobOutcome outcome;
    std::optional<std::string> error;
    int attempts;
    core::DateTime at;
    const char* json;
  };
  // One raw string of the failed case uses the delimiter j, because its text contains a closing
  // bracket followed by a quote, which would end a plain raw string early.
  const Case cases[] = {
      {"CompletedLocal", "p-1", PrintJobOutcome::completed, std::nullopt, 1,
       core::DateTime::local(2025, 3, 5, 14, 7, 9, 120),
       R"({"jobId":"j-1","printerId":"p-1","status":"completed","attempts":1,)"
       R"("finishedAt":"2025-03-05T14:07:09.120"})"},
      {"FailedWithoutPrinter", std::nullopt, PrintJobOutcome::failed,
       "No matching printer for receipt (target=null, station=null)", 0,
       core::DateTime::utc(2025, 3, 5, 9, 7),
       R"({"jobId":"j-1","printerId":null,"status":"failed",)"
       R"j("error":"No matching printer for receipt (target=null, station=null)","attempts":0,)j"
       R"("finishedAt":"2025-03-05T09:07:00.000Z"})"},
      {"Stale", "p-1", PrintJobOutcome::stale, "waited", 0, core::DateTime::local(2025, 1, 2),
       R"({"jobId":"j-1","printerId":"p-1","status":"stale","error":"waited","attempts":0,)"
       R"("finishedAt":"2025-01-02T00:00:00.000"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces fill the result by position, so the values must keep this order: job, printer,
    // outcome, error, attempts, time.
    const PrintJobResult result{sampleJob(), c.printer, c.outcome, c.error, c.attempts, c.at};
    EXPECT_EQ(core::dumpJson(result.toJson()), c.json);
  }
}

// Both directions are checked, so the text written for a type also reads back as that same type. A
// changed name would break the JSON of the jobs, which carries it as "type".
TEST(PrintJobType, NamesAreTheWireTexts) {
  const std::pair<PrintJobType, const char*> names[] = {
      {PrintJobType::receipt, "receipt"},
      {PrintJobType::preReceipt, "preReceipt"},
      {PrintJobType::kitchenTicket, "kitchenTicket"},
      {PrintJobType::report, "report"},
      {PrintJobType::custom, "custom"},
  };
  for (const auto& [type, name] : names) {
    EXPECT_EQ(core::enumWire(type), name);
    EXPECT_EQ(core::enumFromWire<PrintJobType>(name), type);
  }
}

// Receipts, pre-receipts and kitchen tickets take the header; reports and custom jobs keep their
// payload untouched, down to its key order. The clash on shopName shows both halves of the rule:
// the key moves to the header's place at the front, but its value stays the job's "Own name". An
// empty header changes nothing, so total is still first there.
TEST(WithShopHeader, PutsTheHeaderFirstAndKeepsTheJobsValues) {
  // The JSON library reads a braced list of pairs that each start with a string as an object, not
  // as an array of arrays.
  const ordered_json header{{"shopName", "Bahor"}, {"shopPhone", "+998 71"}, {"appVersion", "1.2"}};
  const ordered_json payload{{"total", 10.0}, {"shopName", "Own name"}};
  struct Case {
    const char* name;
    PrintJobType type;
    ordered_json header;
    const char* payload;
  };
  const Case cases[] = {
      {"Receipt", PrintJobType::receipt, header,
       R"({"shopName":"Own name","shopPhone":"+998 71","appVersion":"1.2","total":10.0})"},
      {"PreReceipt", PrintJobType::preReceipt, header,
       R"({"shopName":"Own name","shopPhone":"+998 71","appVersion":"1.2","total":10.0})"},
      {"KitchenTicket", PrintJobType::kitchenTicket, header,
       R"({"shopName":"Own name","shopPhone":"+998 71","appVersion":"1.2","total":10.0})"},
      {"ReportUnchanged", PrintJobType::report, header, R"({"total":10.0,"shopName":"Own name"})"},
      {"CustomUnchanged", PrintJobType::custom, header, R"({"total":10.0,"shopName":"Own name"})"},
      {"EmptyHeader", PrintJobType::receipt, ordered_json::object(),
       R"({"total":10.0,"shopName":"Own name"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintJob job = printing_test::jobOf(c.type, payload);
    const PrintJob merged = printing::withShopHeader(job, c.header);
    EXPECT_EQ(core::dumpJson(merged.payloadJson()), c.payload);
    EXPECT_EQ(merged.id, job.id);
    EXPECT_EQ(merged.type, c.type);
  }
}

// The label goes in brackets after the place, as in "P (B)". When one of them is missing the other
// stands alone without brackets, and an empty label counts as no label.
TEST(FormatPlaceWithBillLabel, PlaceLabelOrBoth) {
  struct Case {
    const char* place;
    std::optional<std::string> label;
    const char* expected;
  };
  const Case cases[] = {
      {"P", std::nullopt, "P"}, {"P", "", "P"},         {"P", "B", "P (B)"},
      {"", "B", "B"},           {"", std::nullopt, ""},
  };
  for (const auto& c : cases) {
    // "none" in the trace tells a missing label from an empty one: "P|none" against "P|".
    SCOPED_TRACE(std::string(c.place) + "|" + c.label.value_or("none"));
    EXPECT_EQ(printing::formatPlaceWithBillLabel(c.place, c.label), c.expected);
  }
}

}  // namespace
