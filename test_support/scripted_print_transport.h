#pragma once

#include <coroutine>
#include <cstddef>
#include <vector>

#include "printing/transports/print_transport.h"

namespace test_support {

/// A print transport that answers its sends by a script, in order, and the
/// last answer of the script after it: succeed, fail with a transport error
/// that is transient or not, or hang until `release` lets it succeed. Keeps
/// the bytes of every send.
///
///     auto flaky = std::make_shared<ScriptedPrintTransport>(
///         std::vector{Answer::failTransient, Answer::succeed});
class ScriptedPrintTransport final : public printing::PrintTransport {
 public:
  enum class Answer { succeed, failTransient, failFinal, hang };

  /// Succeeds every send.
  ScriptedPrintTransport();
  explicit ScriptedPrintTransport(std::vector<Answer> script);
  ~ScriptedPrintTransport() override;

  /// A failure says "scripted failure of send " and the send's number, from 1.
  QCoro::Task<> send(printing::Bytes bytes) override;
  QCoro::Task<> close() override;

  /// Lets every send that hangs succeed, within this call.
  void release();

  [[nodiscard]] const std::vector<printing::Bytes>& sent() const { return m_sent; }
  [[nodiscard]] std::size_t hanging() const { return m_hanging.size(); }
  [[nodiscard]] int closes() const { return m_closes; }

 private:
  struct Hang {
    ScriptedPrintTransport* transport;
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { transport->m_hanging.push_back(handle); }
    void await_resume() const noexcept {}
  };

  std::vector<Answer> m_script;
  std::vector<printing::Bytes> m_sent;
  std::vector<std::coroutine_handle<>> m_hanging;
  int m_closes = 0;
};

}  // namespace test_support
