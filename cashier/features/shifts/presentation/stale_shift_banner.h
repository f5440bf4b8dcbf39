#pragma once

#include <QWidget>

class QLabel;

namespace cashier {

class Consumer;

/// The orange strip over every screen while the current shift is stale (open
/// although its accounting day is before today), asking to close it. Tested
/// at each build against the clock's local now; it keeps no timer of its
/// own. Takes no space otherwise. Made with `makeConsumerWidget`.
///
/// Keys: "stale-shift-strip", its text "stale-shift-banner".
class StaleShiftBanner : public QWidget {
  Q_OBJECT

 public:
  explicit StaleShiftBanner(Consumer& consumer, QWidget* parent = nullptr);

  [[nodiscard]] bool shown() const { return m_shown; }
  /// Whether the strip keeps its text below the top safe-area inset; off
  /// under a banner that keeps clear of it already.
  [[nodiscard]] bool padTopInset() const { return m_padTopInset; }
  void setPadTopInset(bool pad);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();

  QLabel* m_text;
  bool m_shown = false;
  bool m_padTopInset = true;
  bool m_followsInsets = false;
};

}  // namespace cashier
