#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// The terminal on tablets and phones: its header, the menu and the cart as
/// two pages under a "MENU" / "ORDER" switch, and a dark footer with the
/// total and two large buttons. The terminal keeps the page shown; this
/// screen only arranges what it is given.
class OrderScreenMobile : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    const AppLocalizations* l10n = nullptr;
    QString totalLabel{};
    QString totalText{};
    /// Empty: no primary button.
    QString primaryLabel{};
    /// None: the button is disabled.
    std::function<void()> onPrimary{};
    QString secondaryLabel{};
    std::function<void()> onSecondary{};
    int page = 0;
    std::function<void(int page)> onPageChanged{};
  };

  /// Takes over the three views.
  OrderScreenMobile(QWidget* header, QWidget* menu, QWidget* cart, QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  [[nodiscard]] ui_kit::PosButton* primaryButton() const { return m_primary; }
  [[nodiscard]] ui_kit::PosButton* secondaryButton() const { return m_secondary; }
  [[nodiscard]] int shownPage() const;

 private:
  Inputs m_inputs;
  QStackedWidget* m_pages;
  ui_kit::PosButton* m_menuTab;
  ui_kit::PosButton* m_cartTab;
  QLabel* m_totalLabel;
  QLabel* m_total;
  ui_kit::PosButton* m_primary;
  ui_kit::PosButton* m_secondary;
};

}  // namespace cashier
