#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/print/application/print_service.h"

namespace test_support {

/// A print service that records every request and answers a configured job id
/// (none for "sent nothing"); it issued the jobs it is given.
class FakePrintService : public cashier::PrintService {
 public:
  explicit FakePrintService(std::set<std::string> localJobs = {},
                            std::optional<std::string> answer = "job-1")
      : m_localJobs(std::move(localJobs)), m_answer(std::move(answer)) {}

  QCoro::Task<std::optional<std::string>> requestPreReceipt(
      cashier::PreReceiptRequest request) override {
    preReceipts.push_back(std::move(request));
    co_return m_answer;
  }

  QCoro::Task<std::optional<std::string>> requestReceipt(cashier::ReceiptRequest request) override {
    receipts.push_back(std::move(request));
    co_return m_answer;
  }

  [[nodiscard]] bool isLocalJob(const std::string& jobId) const override {
    return m_localJobs.contains(jobId);
  }

  /// What every later request answers.
  void answer(std::optional<std::string> jobId) { m_answer = std::move(jobId); }

  std::vector<cashier::PreReceiptRequest> preReceipts;
  std::vector<cashier::ReceiptRequest> receipts;

 private:
  std::set<std::string> m_localJobs;
  std::optional<std::string> m_answer;
};

}  // namespace test_support
