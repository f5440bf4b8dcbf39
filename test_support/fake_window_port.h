#pragma once

#include <set>
#include <string>
#include <vector>

#include <QSize>

#include "cashier/features/settings/data/window_port.h"

namespace test_support {

/// A window that records every call as a line ("setSize 1278x798") and
/// keeps the state those calls set. A call named in `failOn` throws
/// instead, changing nothing.
class FakeWindowPort : public cashier::WindowPort {
 public:
  /// The name of the call, without its arguments ("setFullScreen").
  void failOn(std::string call) { m_failing.insert(std::move(call)); }
  /// What the window itself reports, as when it left full screen on its own.
  void setReportedFullScreen(bool on) { m_fullScreen = on; }
  void clearCalls() { m_calls.clear(); }

  [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }
  [[nodiscard]] bool fullScreen() const { return m_fullScreen; }
  [[nodiscard]] bool maximized() const { return m_maximized; }
  [[nodiscard]] bool visible() const { return m_visible; }
  [[nodiscard]] bool centered() const { return m_centered; }
  [[nodiscard]] QSize size() const { return m_size; }

  QCoro::Task<> ensureInitialized() override;
  QCoro::Task<> waitUntilReadyToShow(cashier::WindowOptions options) override;
  QCoro::Task<> setFullScreen(bool on) override;
  QCoro::Task<bool> isFullScreen() override;
  QCoro::Task<> maximize() override;
  QCoro::Task<> show() override;
  QCoro::Task<> focus() override;
  QCoro::Task<QSize> getSize() override;
  QCoro::Task<> setSize(QSize size) override;
  QCoro::Task<> center() override;

 private:
  // Records the call; throws when it was told to fail.
  void call(const std::string& name, const std::string& arguments = {});

  std::vector<std::string> m_calls;
  std::set<std::string> m_failing;
  bool m_fullScreen = false;
  bool m_maximized = false;
  bool m_visible = false;
  bool m_centered = false;
  QSize m_size{640, 480};
};

}  // namespace test_support
