/*
 * Stores the bytes of each send and picks its answer by the number of sends so far. A hanging send
 * parks its coroutine handle in the transport until `release` resumes it.
 */
#include "test_support/scripted_print_transport.h"

#include <algorithm>
#include <string>
#include <utility>

namespace test_support {

ScriptedPrintTransport::ScriptedPrintTransport() : ScriptedPrintTransport({Answer::succeed}) {}

ScriptedPrintTransport::ScriptedPrintTransport(std::vector<Answer> script)
    : m_script(std::move(script)) {
  // Keeps the script non-empty, without which the index in `send` would wrap below 0.
  if (m_script.empty()) m_script.push_back(Answer::succeed);
}

ScriptedPrintTransport::~ScriptedPrintTransport() = default;

QCoro::Task<> ScriptedPrintTransport::send(printing::Bytes bytes) {
  m_sent.push_back(std::move(bytes));
  const std::size_t number = m_sent.size();
  // With a script of two, sends 1, 2 and 3 take entries 0, 1 and 1.
  const Answer answer = m_script[std::min(number, m_script.size()) - 1];
  const auto failure = [&](bool transient) {
    return printing::PrintTransportException("scripted failure of send " + std::to_string(number),
                                             transient);
  };
  switch (answer) {
    case Answer::succeed:
      break;
    case Answer::failTransient:
      throw failure(true);
    case Answer::failFinal:
      throw failure(false);
    case Answer::hang:
      co_await Hang{this};
      break;
  }
  co_return;
}

QCoro::Task<> ScriptedPrintTransport::close() {
  ++m_closes;
  co_return;
}

void ScriptedPrintTransport::release() {
  // The list is emptied first because resumed code may send and hang again; that send waits for
  // the next `release`.
  for (std::coroutine_handle<> handle : std::exchange(m_hanging, {})) handle.resume();
}

}  // namespace test_support
