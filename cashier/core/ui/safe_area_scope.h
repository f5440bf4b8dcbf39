#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace cashier {

/// The edges of the window that the device keeps for itself: system bars,
/// a notch, rounded corners. Qt tells widgets of none, and a desktop window
/// has none, so the till keeps its own: whoever knows the device's insets
/// installs a scope on the window (or a subtree) and sets them, and the
/// screens that keep their controls inside the safe area follow it.
class SafeAreaScope : public QObject {
  Q_OBJECT

 public:
  /// The scope of `subtree`, made on first use.
  static SafeAreaScope* install(QWidget* subtree);
  [[nodiscard]] static SafeAreaScope* nearest(const QWidget* widget);
  /// The part of `widget` inside the nearest scope's safe area, in its own
  /// coordinates; all of it without a scope.
  [[nodiscard]] static QRect safeRect(const QWidget* widget);

  [[nodiscard]] QMargins insets() const { return m_insets; }
  void setInsets(QMargins insets);

 signals:
  void changed(QMargins insets);

 private:
  explicit SafeAreaScope(QWidget* subtree);

  QMargins m_insets;
};

}  // namespace cashier
