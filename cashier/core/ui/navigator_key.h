#pragma once

#include <QPointer>
#include <QString>

namespace cashier {

class Navigator;

/// A name through which code without a screen reaches a navigator (the
/// ready-dishes dialog opens on the root navigator this way).
class NavigatorKey {
 public:
  explicit NavigatorKey(QString label) : m_label(std::move(label)) {}

  [[nodiscard]] const QString& label() const { return m_label; }
  /// The navigator made with this key, while it lives.
  [[nodiscard]] Navigator* currentNavigator() const;

 private:
  friend class Navigator;

  QString m_label;
  QPointer<Navigator> m_navigator;
};

/// The key of the root navigator, "cashier-root-navigator".
NavigatorKey& cashierNavigatorKey();

}  // namespace cashier
