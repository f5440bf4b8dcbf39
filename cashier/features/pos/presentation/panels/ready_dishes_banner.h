#pragma once

#include <memory>

#include <QEasingCurve>
#include <QLinearGradient>
#include <QWidget>

class QVariantAnimation;

namespace cashier {

class Consumer;
class Timer;
class ReadyBannerBody;

/// The sand strip over every screen that calls the waiter to the kitchen:
/// shown while something is ready beyond what was acknowledged; a tap opens
/// the ready-dishes dialog and its close button acknowledges. Every 4 s a
/// sheen crosses it while it is shown. Made with `makeConsumerWidget`.
///
/// Keys: "ready-dishes-banner", "ready-dishes-banner-open",
/// "ready-dishes-banner-dismiss"; the sheen "ready-dishes-banner-sheen".
class ReadyDishesBanner : public QWidget {
  Q_OBJECT

 public:
  ReadyDishesBanner(Consumer& consumer, bool padTopInset, QWidget* parent = nullptr);
  ~ReadyDishesBanner() override;

  /// Whether the strip keeps clear of the window's top inset.
  [[nodiscard]] bool padTopInset() const { return m_padTopInset; }
  void setPadTopInset(bool pad);
  [[nodiscard]] bool shown() const { return m_shown; }
  /// The eased sheen position the body is drawn at; 0 while animations are off.
  [[nodiscard]] double sweep() const;
  [[nodiscard]] const QLinearGradient& bodyGradient() const { return m_gradient; }
  [[nodiscard]] QVariantAnimation* sheen() const { return m_sheen; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  void onTick();
  void onSheenChanged();

  Consumer& m_consumer;
  bool m_padTopInset;
  bool m_shown = false;
  QVariantAnimation* m_sheen;
  QEasingCurve m_sweep{QEasingCurve::InOutCubic};
  QLinearGradient m_gradient;
  std::unique_ptr<Timer> m_timer;
  ReadyBannerBody* m_body;
};

}  // namespace cashier
