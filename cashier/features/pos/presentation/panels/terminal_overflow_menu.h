#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui_kit/icons.h"

namespace ui_kit {
class IconView;
}

namespace cashier {

class AppLocalizations;

/// What the "More actions" button offers and how it looks.
struct TerminalOverflowMenuOptions {
  const AppLocalizations* l10n = nullptr;
  /// "New bill" or "Bills", as the terminal decides.
  QString billsLabel{};
  std::function<void()> onBills{};
  std::function<void()> onComment{};
  std::function<void()> onTakeaway{};
  std::function<void()> onMoveTable{};
  std::function<void()> onWaiter{};
  std::function<void()> onCustomer{};
  std::function<void()> onSplit{};
  std::function<void()> onDiscount{};
  std::function<void()> onGuestCount{};
  std::function<void()> onPrint{};
  std::function<void()> onDetails{};
  std::function<void()> onCancel{};
  std::function<void()> onClear{};
  std::function<void()> onScan{};
  std::function<void()> onShift{};
  std::function<void()> onMenuSettings{};
  std::function<void()> onCloseShift{};
  std::function<void()> onLogOut{};
  /// Leaves out the shift, menu settings, close shift and log-out places.
  bool compact = false;
  /// The dots' colour; the theme's text colour when none.
  std::optional<QColor> iconColor{};
};

/// The terminal's "More actions" button: a tap opens, under it, the order
/// actions the terminal offers now. A place without an action is not shown.
class TerminalOverflowMenu : public QToolButton {
  Q_OBJECT

 public:
  using Options = TerminalOverflowMenuOptions;

  /// A place as the menu shows it.
  struct Place {
    QString label;
    ui_kit::Icon icon = ui_kit::Icon::moreVert;
    bool danger = false;
    /// A divider above it: its group starts here or at a hidden place
    /// before it, and something is shown above.
    bool dividerBefore = false;
    std::function<void()> action;
  };

  explicit TerminalOverflowMenu(Options options, QWidget* parent = nullptr);
  ~TerminalOverflowMenu() override;

  [[nodiscard]] const Options& options() const { return m_options; }
  /// New places and looks for the button as it stands; an open menu, which
  /// shows the old places, is closed.
  void setOptions(Options options);
  /// The places shown, top to bottom.
  [[nodiscard]] std::vector<Place> visiblePlaces() const;
  /// The places a menu of these options shows, top to bottom.
  [[nodiscard]] static std::vector<Place> visiblePlaces(const Options& options);
  /// One bit per place, set when these options show it: with the language
  /// and the bills' label, all that decides the places' looks.
  [[nodiscard]] static uint32_t shownPlaces(const Options& options);
  /// The open menu, or none.
  [[nodiscard]] QWidget* popup() const { return m_popup; }
  /// Opens the menu under the button.
  void openMenu();

 private:
  Options m_options;
  ui_kit::IconView* m_dots;
  // The dots' colour when no colour is asked for, as the button was made.
  QColor m_themeColor;
  QPointer<QWidget> m_popup;
};

}  // namespace cashier
