/*
 * Each operation first passes through one recorder, which logs the call and may throw, and only
 * then updates the stored state. A failed call therefore still appears in the log, but leaves size
 * and flags as they were. The coroutines finish without suspending, and a throw reaches the caller
 * when it awaits the task.
 */
#include "test_support/fake_window_port.h"

#include <stdexcept>

namespace test_support {
namespace {

std::string sizeText(QSize size) {
  return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

}  // namespace

void FakeWindowPort::call(const std::string& name, const std::string& arguments) {
  m_calls.push_back(arguments.empty() ? name : name + " " + arguments);
  if (m_failing.contains(name)) throw std::runtime_error(name + " failed");
}

QCoro::Task<> FakeWindowPort::ensureInitialized() {
  call("ensureInitialized");
  co_return;
}

// A call may log as: waitUntilReadyToShow 1278x798 centred min 800x600 listed "Till". The words
// "centred" and "listed" vanish when their option is off.
QCoro::Task<> FakeWindowPort::waitUntilReadyToShow(cashier::WindowOptions options) {
  call("waitUntilReadyToShow", sizeText(options.size) + (options.centered ? " centred" : "") +
                                   " min " + sizeText(options.minimumSize) +
                                   (options.listedInTaskbar ? " listed" : "") + " \"" +
                                   options.title.toStdString() + "\"");
  m_size = options.size;
  m_centered = options.centered;
  co_return;
}

QCoro::Task<> FakeWindowPort::setFullScreen(bool on) {
  call("setFullScreen", on ? "true" : "false");
  m_fullScreen = on;
  co_return;
}

QCoro::Task<bool> FakeWindowPort::isFullScreen() {
  call("isFullScreen");
  co_return m_fullScreen;
}

QCoro::Task<> FakeWindowPort::maximize() {
  call("maximize");
  m_maximized = true;
  co_return;
}

QCoro::Task<> FakeWindowPort::show() {
  call("show");
  m_visible = true;
  co_return;
}

QCoro::Task<> FakeWindowPort::focus() {
  call("focus");
  co_return;
}

QCoro::Task<QSize> FakeWindowPort::getSize() {
  call("getSize");
  co_return m_size;
}

// A new size ends both the maximized and the centred state, whereas maximize() leaves the stored
// size alone.
QCoro::Task<> FakeWindowPort::setSize(QSize size) {
  call("setSize", sizeText(size));
  m_size = size;
  m_maximized = false;
  m_centered = false;
  co_return;
}

QCoro::Task<> FakeWindowPort::center() {
  call("center");
  m_centered = true;
  co_return;
}

}  // namespace test_support
