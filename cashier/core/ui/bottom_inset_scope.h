#pragma once

#include <QObject>

class QWidget;

namespace cashier {

/// The part of the window's bottom that a subtree must keep clear of, such as
/// the height of a shown on-screen keyboard. Installed on a widget, it holds
/// for everything below it.
class BottomInsetScope : public QObject {
  Q_OBJECT

 public:
  /// The scope of `subtree`, made on first use.
  static BottomInsetScope* install(QWidget* subtree);
  /// The inset that `widget` sees: the nearest scope's, else 0, since a
  /// desktop window has no system bars over it.
  [[nodiscard]] static int of(const QWidget* widget);
  [[nodiscard]] static BottomInsetScope* nearest(const QWidget* widget);

  [[nodiscard]] int bottomInset() const { return m_bottomInset; }
  void setBottomInset(int inset);

 signals:
  void changed(int bottomInset);

 private:
  explicit BottomInsetScope(QWidget* subtree);

  int m_bottomInset = 0;
};

}  // namespace cashier
