/*
 * Checks how a printer's settings are read from JSON and written back. Reading fills in defaults,
 * accepts older looking spellings of a spooler queue and throws std::invalid_argument for input it
 * refuses. Writing gives one fixed form with a fixed key order, compared as text. Whole
 * PrinterConfig values are compared where possible, so a wrong value in a field the test does not
 * name fails as well.
 */
#include "printing/printer_config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace printing {
namespace {

using nlohmann::ordered_json;
using std::chrono::milliseconds;

ordered_json parsed(const std::string& text) {
  return ordered_json::parse(text);
}

// Fields not set here keep the defaults of PrinterConfig, so comparing with this value also checks
// the defaults that reading fills in.
PrinterConfig tcpPrinter(std::string host, int64_t port, milliseconds timeout) {
  PrinterConfig config;
  config.id = "p1";
  config.name = "Kassa";
  config.transport = TcpPrinterTransport{std::move(host), port, timeout};
  return config;
}

// A missing key and a null both give the default, port 9100 and 4000 ms here. Real numbers lose
// their fraction instead of being refused: 9100.9 is read as 9100 and 2500.5 ms as 2500.
TEST(PrinterConfig, ReadsItsJsonWithTheDefaultsAndTruncations) {
  const struct {
    const char* name;
    const char* json;
    PrinterConfig expected;
  } cases[] = {
      {"no port and no time-out", R"({"id":"p1","name":"Kassa","role":"receipt",
         "transport":{"type":"tcp","host":"192.168.1.50"}})",
       tcpPrinter("192.168.1.50", 9100, milliseconds(4000))},
      {"nulls take the defaults", R"({"id":"p1","name":"Kassa","role":"receipt","stationId":null,
         "transport":{"type":"tcp","host":"h","port":null,"connectTimeoutMs":null},
         "encoding":null,"paperWidthMm":null,"leftMarginDots":null,"renderMode":null,
         "userFontSize":null})",
       tcpPrinter("h", 9100, milliseconds(4000))},
      {"reals truncate", R"({"id":"p1","name":"Kassa","role":"receipt",
         "transport":{"type":"tcp","host":"h","port":9100.9,"connectTimeoutMs":2500.5}})",
       tcpPrinter("h", 9100, milliseconds(2500))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PrinterConfig::fromJson(parsed(c.json)), c.expected);
  }

  // The extra text goes in just before the closing brace, so it has to be empty or start with a
  // comma.
  const auto read = [](const std::string& extra) {
    return PrinterConfig::fromJson(parsed(R"({"id":"k","name":"Oshxona","role":"kitchen",)"
                                          R"("transport":{"type":"noop"})" +
                                          extra + "}"));
  };
  // Truncation goes towards zero, so -3.7 gives -3 where rounding down would give -4. A negative
  // margin is accepted when read.
  EXPECT_EQ(read(R"(,"leftMarginDots":-3.7)").leftMarginDots, -3);
  EXPECT_EQ(read(R"(,"userFontSize":24.2)").userFontSize, 24);
  // A render mode that is not text reads as escpos without an error, unlike an encoding that is
  // not text, which is refused further down.
  EXPECT_EQ(read(R"(,"renderMode":1)").renderMode, PrinterRenderMode::escpos);
  EXPECT_EQ(read(R"(,"stationId":"hot")").stationId, "hot");
  EXPECT_EQ(read(R"(,"encoding":"cp866")").encoding, "cp866");
  EXPECT_EQ(read("").encoding, "utf-8");
  EXPECT_EQ(read("").role, PrinterRole::kitchen);
}

// "usb" and "system" name the same transport and come back as "system". The queue wins over the
// path when both are there, and the path is used when the queue is missing or null. Keys foreign
// to the transport are dropped, the blanks around a host are kept, and a time-out that was not
// given is written out as 4000.
TEST(PrinterConfig, ReadsTheSpoolerKindsAndWritesThemBackAsSystemWithAQueue) {
  const struct {
    const char* transport;
    const char* written;
  } cases[] = {
      {R"({"type":"usb","path":"XP-80C"})", R"({"type":"system","queue":"XP-80C"})"},
      {R"({"type":"system","path":"XP-80C"})", R"({"type":"system","queue":"XP-80C"})"},
      {R"({"type":"system","queue":"XP-80C","path":"other"})",
       R"({"type":"system","queue":"XP-80C"})"},
      {R"({"type":"usb","queue":null,"path":"XP-80C"})", R"({"type":"system","queue":"XP-80C"})"},
      {R"({"type":"noop","host":"h"})", R"({"type":"noop"})"},
      {R"({"type":"tcp","host":" 10.0.0.9 ","port":9101})",
       R"({"type":"tcp","host":" 10.0.0.9 ","port":9101,"connectTimeoutMs":4000})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.transport);
    EXPECT_EQ(PrinterTransportConfig::fromJson(parsed(c.transport)).toJson().dump(), c.written);
  }
}

// The role, encoding and paper width appear even though the minimal printer never sets them.
// Station, margin, render mode and font size are left out until they are set.
TEST(PrinterConfig, WritesOnlyTheKeysThatDifferFromTheirDefaults) {
  PrinterConfig minimal;
  minimal.id = "p1";
  minimal.name = "Kassa";
  minimal.transport = SystemPrinterTransport{"XP-80C"};
  EXPECT_EQ(minimal.toJson().dump(),
            R"({"id":"p1","name":"Kassa","role":"receipt","transport":{"type":"system",)"
            R"("queue":"XP-80C"},"encoding":"utf-8","paperWidthMm":80})");

  PrinterConfig full = tcpPrinter("10.0.0.9", 9100, milliseconds(1500));
  full.role = PrinterRole::label;
  full.stationId = "bar-1";
  full.encoding = "cp1251";
  full.paperWidthMm = 58;
  full.leftMarginDots = 12;
  full.renderMode = PrinterRenderMode::raster;
  // Zero is a font size of its own here, not the same as none: it is written and has to survive
  // the way back.
  full.userFontSize = 0;
  const ordered_json written = full.toJson();
  EXPECT_EQ(written.dump(),
            R"({"id":"p1","name":"Kassa","role":"label","stationId":"bar-1","transport":{)"
            R"("type":"tcp","host":"10.0.0.9","port":9100,"connectTimeoutMs":1500},)"
            R"("encoding":"cp1251","paperWidthMm":58,"leftMarginDots":12,"renderMode":"raster",)"
            R"("userFontSize":0})");
  // Reading back what was written must give an equal printer, so a key added to one direction has
  // to be added to the other.
  EXPECT_EQ(PrinterConfig::fromJson(written), full);
}

// Names of roles and transports are matched by exact case, so "Receipt" and "TCP" are refused, and
// a missing or null name shows up as "null" in the message. Required keys must be present with the
// right type: a port given as "9100" is not converted. A number too large for an integer, such as
// 1e300, is refused rather than cut.
TEST(PrinterConfig, RefusesWhatIsNotAPrinter) {
  const struct {
    const char* json;
    std::optional<std::string> message;  // the argument errors' exact texts
  } cases[] = {
      {R"({"id":"p","name":"n","role":"Receipt","transport":{"type":"noop"}})",
       "Unknown printer role: Receipt"},
      {R"({"id":"p","name":"n","transport":{"type":"noop"}})", "Unknown printer role: null"},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"bluetooth"}})",
       "Unknown printer transport type: bluetooth"},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"host":"h"}})",
       "Unknown printer transport type: null"},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":null}})",
       "Unknown printer transport type: null"},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"TCP","host":"h"}})",
       "Unknown printer transport type: TCP"},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"tcp","host":"h","port":"9100"}})",
       std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"tcp","port":9100}})",
       std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"usb"}})", std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"system","queue":5}})",
       std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":"noop"})", std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt"})", std::nullopt},
      {R"({"name":"n","role":"receipt","transport":{"type":"noop"}})", std::nullopt},
      {R"({"id":7,"name":"n","role":"receipt","transport":{"type":"noop"}})", std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"noop"},"encoding":866})",
       std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"noop"},"paperWidthMm":"80"})",
       std::nullopt},
      {R"({"id":"p","name":"n","role":"receipt","transport":{"type":"noop"},"userFontSize":1e300})",
       std::nullopt},
      {R"(["p"])", std::nullopt},
  };
  // Each refusal has to be a std::invalid_argument. The JSON library's own exceptions are not of
  // that type and would leave the try block and fail the test, as would a case whose text is not
  // valid JSON.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      (void)PrinterConfig::fromJson(parsed(c.json));
      // This records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "read as a printer";
    } catch (const std::invalid_argument& e) {
      // Without an expected message the type of the exception is all that counts.
      if (c.message) {
        EXPECT_EQ(std::string(e.what()), *c.message);
      }
    }
  }
}

}  // namespace
}  // namespace printing
