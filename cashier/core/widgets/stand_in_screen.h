#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <map>

#include "cashier/core/ui/route.h"

class QLabel;
class QVBoxLayout;

namespace cashier {

/// The placeholder of a screen or dialog whose subsystem has not arrived: it
/// shows its name, the inputs it was made with and one button per action
/// (the button's object name is the action's). Its object name is the name
/// of the screen it stands for.
class StandInScreen : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void(const QVariantList&)>;

  explicit StandInScreen(const QString& name, QWidget* parent = nullptr);
  /// Says what it stands for in `text` instead of its name.
  StandInScreen(const QString& name, const QString& text, QWidget* parent = nullptr);

  /// Shown as "key: value" and kept as the widget's property `key`.
  void setInput(const QString& key, const QVariant& value);
  /// An action without arguments gets a button; `trigger` calls any action.
  void addAction(const QString& name, std::function<void()> action);
  void addAction(const QString& name, Action action);
  /// Puts `child` (a screen it frames) below the inputs, owned by this widget.
  void setBody(QWidget* child);
  [[nodiscard]] QWidget* body() const { return m_body; }

  [[nodiscard]] bool hasAction(const QString& name) const;
  /// Calls the action `name` with `arguments`; false when it has none.
  bool trigger(const QString& name, const QVariantList& arguments = {});

  /// Closes the route this widget is the content of, with `result`.
  void closeRoute(RouteResult result);

 private:
  QVBoxLayout* m_layout;
  QLabel* m_inputs;
  QWidget* m_body = nullptr;
  std::map<QString, Action> m_actions;
};

}  // namespace cashier
