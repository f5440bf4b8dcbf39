// The print service tests' jobs, their logo and the frames the double
// received, apart from the fixture's client and dispatcher so that neither
// compile carries both.
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/print/tests/print_service_fixture.h"
#include "test_support/json_instances.h"

namespace cashier::print_test {

std::string failureText(const Json& result) {
  std::string text = result["jobId"].get<std::string>();
  text += ": ";
  text += result["error"].get<std::string>();
  return text;
}

printing::PrintJob jobOf(std::string id, printing::PrintJobType type) {
  return jobOf(std::move(id), type, Json::object());
}

printing::PrintJob jobOf(std::string id, printing::PrintJobType type, Json payload) {
  printing::PrintJob job;
  job.id = std::move(id);
  job.type = type;
  job.payload = printing::sharePayload(std::move(payload));
  job.requestedBy = "u1";
  return job;
}

PrintServiceTest::PrintServiceTest()
    : logo(printing::sharePayload({{"width", 8}, {"height", 1}, {"bits", "/w=="}})) {}

std::vector<std::string> PrintServiceTest::requested() const {
  std::vector<std::string> ids;
  for (const auto& frame : server.wsFrames()) {
    const Json message = Json::parse(frame.data.toStdString(), nullptr, false);
    if (message.is_object() && message.value("type", "") == "print.requested") {
      ids.push_back(message["payload"]["id"].get<std::string>());
    }
  }
  return ids;
}

}  // namespace cashier::print_test
