#pragma once

// A till's window for the hall's pieces: the side panels' till with a hall
// page holding a table card that follows the settings as the hall's grid
// does. Its bodies are in hall_till.cpp.

#include <functional>
#include <string>

#include <QWidget>

#include "cashier/features/floor_plan/presentation/table_card.h"
#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/tests/settings_panel_till.h"

namespace cashier {

/// A card that takes its number size from the settings whenever they change.
class WatchingCard : public QWidget {
 public:
  explicit WatchingCard(QWidget* parent = nullptr);
  TableCard* card = nullptr;

 protected:
  bool event(QEvent* event) override;

 private:
  void follow();
};

struct HallTill : SettingsPanelTill {
  HallTill();

  /// The stored record's saved text once the store has written it.
  [[nodiscard]] std::string savedText();
  /// Changes the stored record as a screen would.
  void change(const std::function<void(PosSettings&)>& edit);

  /// Opens the table settings panel from the hall page and waits until it is
  /// shown and faded in; none when it did not open.
  QWidget* openPanel();
  /// The panel on top, or none.
  [[nodiscard]] QWidget* panel() const;
  [[nodiscard]] bool panelClosed() const;

  WatchingCard* watching = nullptr;
};

}  // namespace cashier
