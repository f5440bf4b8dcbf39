#pragma once

#include <set>
#include <string>

#include "cashier/features/print/application/print_service.h"

namespace test_support {

/// A print service that issued the jobs it is given.
class FakePrintService : public cashier::PrintService {
 public:
  explicit FakePrintService(std::set<std::string> localJobs) : m_localJobs(std::move(localJobs)) {}

  [[nodiscard]] bool isLocalJob(const std::string& jobId) const override {
    return m_localJobs.contains(jobId);
  }

 private:
  std::set<std::string> m_localJobs;
};

}  // namespace test_support
