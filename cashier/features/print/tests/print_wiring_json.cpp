// The wiring tests' jobs and the texts of their results, apart from the
// fixture's container so that neither compile carries both.
#include <string>
#include <utility>

#include "cashier/features/print/tests/print_wiring_fixture.h"
#include "test_support/json_instances.h"

namespace cashier::print_test {

printing::PrintJob jobOf(std::string id, std::optional<std::string> target) {
  printing::PrintJob job;
  job.id = std::move(id);
  job.type = printing::PrintJobType::report;
  job.payload = printing::sharePayload({{"title", "T"}, {"lines", {"x"}}});
  job.targetPrinterId = std::move(target);
  job.requestedBy = "settings";
  return job;
}

printing::PrinterConfig noopPrinter(std::string id) {
  printing::PrinterConfig printer;
  printer.id = std::move(id);
  printer.name = "Kassa";
  return printer;
}

void Seen::add(const core::SharedJsonObject& m) {
  maps.push_back((*m)["jobId"].get<std::string>() + " " + (*m)["status"].get<std::string>());
}

}  // namespace cashier::print_test
