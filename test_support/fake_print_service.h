/*
 * Stores print requests in public lists, one for each kind, so that tests can check what was asked
 * for while nothing is printed. The request methods finish without suspending and return the
 * configured answer, while sendDirect and enqueue return the id of the job itself. Local results
 * come only from emitLocalResult, never from a request.
 */
#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/providers/stream_controller.h"
#include "cashier/features/print/application/print_service.h"

namespace test_support {

/// A print service that records every request and answers a configured job id
/// (none for "sent nothing"); it issued the jobs it is given.
class FakePrintService : public cashier::PrintService {
 public:
  // By default no job is local and requests answer "job-1"; pass std::nullopt as the answer to act
  // as if nothing was sent.
  explicit FakePrintService(std::set<std::string> localJobs = {},
                            std::optional<std::string> answer = "job-1")
      : m_localJobs(std::move(localJobs)), m_answer(std::move(answer)) {}

  QCoro::Task<std::optional<std::string>> requestPreReceipt(
      cashier::PreReceiptRequest request) override {
    preReceipts.push_back(std::move(request));
    // Returns a copy, so the same id is given to every request until answer() changes it.
    co_return m_answer;
  }

  QCoro::Task<std::optional<std::string>> requestReceipt(cashier::ReceiptRequest request) override {
    receipts.push_back(std::move(request));
    co_return m_answer;
  }

  QCoro::Task<std::optional<std::string>> requestRefundReceipt(
      cashier::RefundReceiptRequest request) override {
    refundReceipts.push_back(std::move(request));
    co_return m_answer;
  }

  QCoro::Task<std::optional<std::string>> requestShiftOpen(
      cashier::ShiftOpenRequest request) override {
    shiftOpens.push_back(std::move(request));
    co_return m_answer;
  }

  QCoro::Task<std::optional<std::string>> requestShiftClose(
      cashier::ShiftCloseRequest request) override {
    shiftCloses.push_back(std::move(request));
    co_return m_answer;
  }

  QCoro::Task<std::optional<std::string>> requestTest(cashier::TestPrintRequest request) override {
    tests.push_back(std::move(request));
    co_return m_answer;
  }

  std::string sendDirect(printing::PrintJob job) override {
    // Copied before the job is moved into the list; after that its id could no longer be relied
    // on.
    std::string id = job.id;
    direct.push_back(std::move(job));
    return id;
  }

  // Kept in a list apart from sendDirect's, so that a test can tell which way a job went.
  std::string enqueue(printing::PrintJob job) override {
    std::string id = job.id;
    enqueued.push_back(std::move(job));
    return id;
  }

  [[nodiscard]] bool isLocalJob(const std::string& jobId) const override {
    // Knows only the ids given at construction. With the defaults, "job-1" is not local even after
    // a request has answered it.
    return m_localJobs.contains(jobId);
  }

  [[nodiscard]] cashier::Stream<core::SharedJsonObject> localResults() const override {
    return m_localResults.stream();
  }

  /// What every later request answers.
  void answer(std::optional<std::string> jobId) { m_answer = std::move(jobId); }
  /// Publishes a local result map.
  void emitLocalResult(core::SharedJsonObject result) { m_localResults.add(std::move(result)); }

  // Each list keeps its own call order; the order between different kinds of request is not
  // recorded.
  std::vector<cashier::PreReceiptRequest> preReceipts;
  std::vector<cashier::ReceiptRequest> receipts;
  std::vector<cashier::RefundReceiptRequest> refundReceipts;
  std::vector<cashier::ShiftOpenRequest> shiftOpens;
  std::vector<cashier::ShiftCloseRequest> shiftCloses;
  std::vector<cashier::TestPrintRequest> tests;
  std::vector<printing::PrintJob> direct;
  std::vector<printing::PrintJob> enqueued;

 private:
  std::set<std::string> m_localJobs;
  std::optional<std::string> m_answer;
  cashier::StreamController<core::SharedJsonObject> m_localResults;
};

}  // namespace test_support
