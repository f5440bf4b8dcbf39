#pragma once

#include <optional>

#include <QAbstractButton>

#include "ui_kit/icons.h"

class QAccessibleInterface;

namespace cashier {

// A button of the dark header: a tab (chosen or dimmed) or a day of the
// period with its calendar mark, drawn from the tokens rather than the
// style sheet's light-ground buttons.
class HeaderButton : public QAbstractButton {
 public:
  HeaderButton(std::optional<ui_kit::Icon> icon, QWidget* parent);

  void setChosen(bool chosen);
  [[nodiscard]] bool chosen() const { return m_chosen; }
  /// A tab marks the chosen one; a day button is never dimmed.
  void setTab(bool tab) { m_tab = tab; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<ui_kit::Icon> m_icon;
  bool m_chosen = false;
  bool m_tab = false;
};

/// Announces the debts screen's tabs ("debts-tab-...") as selected buttons
/// rather than check boxes; none for any other object.
QAccessibleInterface* debtTabAccessible(const QString& key, QObject* object);

}  // namespace cashier
