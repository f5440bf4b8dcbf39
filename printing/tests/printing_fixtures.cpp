/*
 * Loads payload files for the tests and builds jobs from them with a fixed id and requester, so
 * expected values can rely on both.
 */
#include "printing_fixtures.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/utils/json_parse.h"

namespace printing_test {

// Binary mode keeps the bytes as they are in the file, line ends included. A missing file throws
// with its path, so it cannot pass for an empty fixture.
std::string fixtureText(std::string_view name) {
  std::string path = PRINTING_FIXTURE_DIR;
  path += '/';
  path += name;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("no fixture " + path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

nlohmann::ordered_json fixture(std::string_view name) {
  return core::parseOrderedJson(fixtureText(name));
}

printing::PrintJob jobOf(printing::PrintJobType type, nlohmann::ordered_json payload) {
  printing::PrintJob job;
  job.id = "job-1";
  job.type = type;
  job.payload = printing::sharePayload(std::move(payload));
  job.requestedBy = "test";
  return job;
}

// The title is JSON and not a string, so a test can tell a null title from a missing one. It is
// put in before the lines, which fixes the key order.
printing::PrintJob reportJob(const std::optional<nlohmann::ordered_json>& title,
                             const nlohmann::ordered_json& lines) {
  nlohmann::ordered_json payload = nlohmann::ordered_json::object();
  if (title) payload["title"] = *title;
  payload["lines"] = lines;
  return jobOf(printing::PrintJobType::report, std::move(payload));
}

std::string hex(std::string_view bytes) {
  std::string out;
  char buffer[4];
  for (const char c : bytes) {
    // Without the cast a byte from 80 up could be negative as a char and print as FFFFFFXX, of
    // which the buffer holds just three characters.
    std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(c));
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

}  // namespace printing_test
