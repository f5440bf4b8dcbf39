#pragma once

// A till's window for the menu settings panel: the side panels' till with the
// panel's parts as the till's start puts them in. Its bodies are in
// menu_settings_till.cpp.

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "cashier/features/settings/domain/pos_settings.h"
#include "cashier/features/settings/tests/settings_panel_till.h"
#include "core/models/user.h"

class QAbstractButton;

namespace cashier {

struct MenuTill : SettingsPanelTill {
  MenuTill();
  ~MenuTill();

  void signIn(core::UserRole role);

  [[nodiscard]] const PosSettings& published() const;
  /// Changes the stored record as a screen would and waits for it to be shown.
  void change(const std::function<void(PosSettings&)>& edit);

  /// Opens the panel from the page and waits until it is shown and faded in.
  QWidget* openPanel();
  [[nodiscard]] QWidget* panel() const;
  [[nodiscard]] bool panelClosed() const;
  /// The named child of the panel (or of the navigator, for what the panel
  /// opened over itself).
  template <typename W = QWidget>
  W* find(const QString& name) const;
  void tap(const QString& name) const;
  /// Answers the import's question with a tap.
  void answerImport(bool yes) const;
  /// A file in the test's folder holding `bytes`.
  QString writeFile(const char* name, const QByteArray& bytes) const;
};

}  // namespace cashier
