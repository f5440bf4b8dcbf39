#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <map>

#include "cashier/core/ui/route.h"

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace cashier {

class AppLocalizations;

/// The placeholder of a screen or dialog whose subsystem has not arrived: an
/// opaque panel with the screen's own title in the user's language, the words
/// "Not available yet" and a button for each action that the user may take
/// there: the buttons added with a label in a row of their own, then, outlined,
/// those of the actions that the stand-in texts label. Its object name is the
/// name of the screen it stands for; each button's object name is its action's.
class StandInScreen : public QWidget {
  Q_OBJECT

 public:
  using Action = std::function<void(const QVariantList&)>;

  StandInScreen(const QString& name, const AppLocalizations& l10n, QWidget* parent = nullptr);

  /// Kept as the widget's property `key`, for the code that reads what the
  /// stand-in was made with; not shown.
  void setInput(const QString& key, const QVariant& value);
  /// An action; it gets an outlined button when the stand-in texts label it.
  void addAction(const QString& name, std::function<void()> action);
  /// An action with a button labelled `label`.
  void addButton(const QString& name, const QString& label, std::function<void()> action);
  /// An action with arguments, which only `trigger` calls.
  void addAction(const QString& name, Action action);
  /// Replaces "Not available yet"; an empty text shows none.
  void setNotice(const QString& notice);
  /// Puts `child` (a screen it frames) below the notice, owned by this widget.
  void setBody(QWidget* child);
  [[nodiscard]] QWidget* body() const { return m_body; }

  [[nodiscard]] bool hasAction(const QString& name) const;
  /// Calls the action `name` with `arguments`; false when it has none.
  bool trigger(const QString& name, const QVariantList& arguments = {});

  /// Closes the route this widget is the content of, with `result`.
  void closeRoute(RouteResult result);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void putButton(QBoxLayout* row, const QString& name, const QString& label, bool outlined);

  const AppLocalizations& m_l10n;
  QVBoxLayout* m_layout;
  QLabel* m_notice;
  QBoxLayout* m_buttons;
  QBoxLayout* m_moreButtons;
  QWidget* m_body = nullptr;
  std::map<QString, Action> m_actions;
};

}  // namespace cashier
