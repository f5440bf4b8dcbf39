#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QVariantAnimation;
class QVBoxLayout;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// Where the two-page pager of the mobile screen stands: 0 the menu, 1 the
/// cart, and between while it is dragged or moving. The terminal may own
/// one so the position outlives a rebuild of the screen.
class MobilePageController : public QObject {
  Q_OBJECT

 public:
  /// The motion of a tap on the switch and of a released drag.
  static constexpr int kMotionMs = 220;

  explicit MobilePageController(QObject* parent = nullptr);

  [[nodiscard]] double position() const { return m_position; }
  [[nodiscard]] bool isMoving() const;
  [[nodiscard]] bool isDragging() const { return m_dragging; }
  /// The page moved to at the end of the motion running now.
  [[nodiscard]] int target() const { return m_target; }
  /// The running motion, for tests that step it.
  [[nodiscard]] QVariantAnimation* motion() const { return m_motion; }

  /// Shows the page at once, ending any motion; tells nobody.
  void jumpTo(int page);
  /// Moves to the page over the motion's time, then says where it came to rest.
  void animateTo(int page);
  void beginDrag();
  /// By a share of the page's width, positive towards the cart.
  void dragBy(double share);
  /// Lets go: the nearer page, or the next one after a pull of a fifth.
  void endDrag();

 signals:
  void moved(double position);
  /// The pager came to rest on `page` after a motion or a drag.
  void settled(int page);

 private:
  void setPosition(double position);

  double m_position = 0;
  double m_dragStart = 0;
  bool m_dragging = false;
  int m_target = 0;
  QVariantAnimation* m_motion;
};

/// "MENU" / "ORDER" over the pages: two equal segments on a muted track, the
/// page shown in green.
class MenuZakazSwitch : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    int index = 0;
    std::function<void(int)> onChanged{};
  };

  MenuZakazSwitch(const AppLocalizations& l10n, QWidget* parent = nullptr);
  void setInputs(const AppLocalizations& l10n, Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }

  /// The least touch height: 44 times the settings scale, never below 44.
  [[nodiscard]] static int touchTarget(const QWidget* context);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Inputs m_inputs;
  QAbstractButton* m_menu;
  QAbstractButton* m_cart;
};

/// The terminal on tablets and phones: its header, the menu and the cart as
/// two pages under the switch (swiped, or moved by a tap on the switch), or
/// side by side on a low landscape screen, and a dark footer with the total
/// and two large buttons. The terminal keeps the page shown; this screen
/// arranges what it is given and reports each change of page once.
class OrderScreenMobile : public QWidget {
  Q_OBJECT

 public:
  struct Inputs {
    const AppLocalizations* l10n = nullptr;
    QString totalLabel{};
    QString totalText{};
    /// The save button ("order-screen-save"); empty: not shown.
    QString primaryLabel{};
    /// None: the button is drawn disabled.
    std::function<void()> onPrimary{};
    /// The bill or pay button ("order-screen-pay").
    QString secondaryLabel{};
    std::function<void()> onSecondary{};
    /// 0 the menu, 1 the cart; any other number the nearer of the two.
    int page = 0;
    std::function<void(int page)> onPageChanged{};
    /// None: the screen's own.
    MobilePageController* pageController = nullptr;
  };

  /// Takes over the three views.
  OrderScreenMobile(QWidget* header, QWidget* menu, QWidget* cart, QWidget* parent = nullptr);

  void setInputs(Inputs inputs);
  [[nodiscard]] const Inputs& inputs() const { return m_inputs; }
  [[nodiscard]] ui_kit::PosButton* primaryButton() const { return m_primary; }
  [[nodiscard]] ui_kit::PosButton* secondaryButton() const { return m_secondary; }
  /// The page the pager rests on, or moves to.
  [[nodiscard]] int shownPage() const;
  [[nodiscard]] bool showsPanes() const { return m_panesShown; }
  [[nodiscard]] MobilePageController* pageController() const;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();
  void buildStacked();
  void buildPanes();
  void onSegment(int page);
  void onSettled(int page);
  void bindController();

  Inputs m_inputs;
  QWidget* m_header;
  QWidget* m_menu;
  QWidget* m_cart;
  MenuZakazSwitch* m_switch;
  QWidget* m_pager;
  QWidget* m_panes;
  QWidget* m_menuPane;
  QWidget* m_cartPane;
  QWidget* m_footer;
  QLabel* m_totalLabel;
  QLabel* m_total;
  ui_kit::PosButton* m_primary;
  ui_kit::PosButton* m_secondary;
  MobilePageController* m_ownController;
  QPointer<MobilePageController> m_bound;
  bool m_panesShown = false;
  bool m_arranged = false;
};

}  // namespace cashier
