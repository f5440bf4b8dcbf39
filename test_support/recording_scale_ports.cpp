/*
 * Plays a port layer from a script and keeps the calls in one list shared by the layer and its
 * ports. Both hold the same State, so a port can still record after its layer is gone, and a
 * script changed midway applies from the next call on. A call is recorded before its scripted
 * failure is looked at, so refused calls show too. Nothing is locked, so one thread must do it
 * all.
 */
#include "test_support/recording_scale_ports.h"

#include <utility>

namespace test_support {

namespace {

using cashier::ScalePortError;
using State = RecordingScalePortLayer::State;

class RecordingPort final : public cashier::ScalePort {
 public:
  explicit RecordingPort(std::shared_ptr<State> state) : m_state(std::move(state)) {}
  // Destroying an open port records "free" alone, without a "close" before it.
  ~RecordingPort() override { m_state->calls.emplace_back("free"); }
  RecordingPort(const RecordingPort&) = delete;
  RecordingPort& operator=(const RecordingPort&) = delete;

  bool openForReading() override {
    m_state->calls.emplace_back("open");
    if (m_state->script.openRefused) {
      // A script without a message also clears that of an earlier refusal; an open that succeeds
      // leaves the last message standing.
      m_state->lastMessage = m_state->script.openMessage;
      return false;
    }
    m_open = true;
    return true;
  }

  [[nodiscard]] bool isOpen() const override { return m_open; }

  void configure(int baudRate, int dataBits) override {
    m_state->calls.push_back("configure " + std::to_string(baudRate) + " " +
                             std::to_string(dataBits));
    if (m_state->script.configureRefused) throw ScalePortError("Invalid argument", 22);
  }

  int bytesWaiting() override {
    m_state->calls.emplace_back("waiting");
    // The scripted count wins over the queue and is not used up, so each poll repeats it.
    if (m_state->script.waitingCount) return *m_state->script.waitingCount;
    auto& reads = m_state->script.reads;
    return reads.empty() ? 0 : static_cast<int>(reads.front().size());
  }

  std::string readNow(int count) override {
    m_state->calls.push_back("read " + std::to_string(count));
    if (m_state->script.readFails) throw ScalePortError("Input/output error", 5);
    auto& reads = m_state->script.reads;
    if (reads.empty()) return {};
    // `count` is recorded but does not cut the bytes: with "abcde" in front, a read of 2 still
    // gives all 5.
    std::string bytes = std::move(reads.front());
    reads.pop_front();
    return bytes;
  }

  void close() override {
    m_state->calls.emplace_back("close");
    m_open = false;
  }

 private:
  std::shared_ptr<State> m_state;
  bool m_open = false;
};

}  // namespace

std::vector<std::string> RecordingScalePortLayer::portNames() {
  m_state->calls.emplace_back("list");
  return m_state->script.listed;
}

std::unique_ptr<cashier::ScalePort> RecordingScalePortLayer::portByName(const std::string& name) {
  m_state->calls.push_back("get " + name);
  if (m_state->script.lookupFails) throw ScalePortError("No such file or directory", 2);
  return std::make_unique<RecordingPort>(m_state);
}

}  // namespace test_support
