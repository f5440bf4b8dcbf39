#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui_kit/icons.h"

class QHBoxLayout;
class QScrollArea;

namespace cashier {

class Consumer;
class Timer;
class TimerFactory;

enum class HeaderTabId { hall, allTables, byWaiters, myTables, myOrders, quickCheck };
enum class HeaderToolTone { neutral, positive, danger };

/// The name of a tab id as its identifying key carries it ("allTables").
[[nodiscard]] QString headerTabIdName(HeaderTabId id);

struct HeaderTab {
  HeaderTabId id = HeaderTabId::hall;
  ui_kit::Icon icon = ui_kit::Icon::gridView;
  QString label{};
  bool selected = false;
  std::function<void()> onTap{};
};

struct HeaderTool {
  /// The pinned-action id of the local settings ("discount").
  QString id{};
  ui_kit::Icon icon = ui_kit::Icon::moreVert;
  QString label{};
  /// None: shown grey and doing nothing.
  std::function<void()> onTap{};
  HeaderToolTone tone = HeaderToolTone::neutral;
};

struct HeaderBill {
  /// The order id.
  QString id{};
  QString label{};
  QString amount{};
  bool active = false;
  std::function<void()> onTap{};
  std::function<void()> onLongPress{};
};

/// The one top bar of the desktop layout. It keeps nothing of its own: every
/// action is handed in, and a cell without one is not drawn (tools stay,
/// grey). The fullscreen cell follows the window mode. Made with
/// `makeConsumerWidget<CashierHeader>(container, options)`; its owner hands
/// it new options whenever they change.
class CashierHeader : public QWidget {
  Q_OBJECT

 public:
  struct Options {
    QString title{};
    QString subtitle{};
    std::function<void()> onBack{};
    std::function<void()> onHome{};
    QString homeTooltip{};
    std::function<void()> onLock{};
    std::function<void()> onLockLongPress{};
    QString lockTooltip{};
    std::vector<HeaderTab> tabs{};
    std::vector<HeaderBill> bills{};
    std::function<void()> onNewBill{};
    QString newBillLabel{};
    std::vector<HeaderTool> tools{};
    /// A ready-made menu button, placed in the last tool cell; the header
    /// takes it over.
    QWidget* overflowMenu = nullptr;
  };

  CashierHeader(Consumer& consumer, Options options, QWidget* parent = nullptr);
  ~CashierHeader() override;

  void setOptions(Options options);

  /// s(clamp(window height × 0.08, 64, 88)).
  [[nodiscard]] static int barHeight(const QWidget* context, int windowHeight);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();
  [[nodiscard]] QString shapeOf(const Options& options);
  void updateInPlace(Options options);
  void resize();
  void layoutMiddle();
  void updateFullscreenCell();

  Consumer& m_consumer;
  Options m_options;
  QPointer<QWidget> m_window;
  QHBoxLayout* m_row = nullptr;
  QWidget* m_middle = nullptr;
  QWidget* m_title = nullptr;
  QWidget* m_billGroup = nullptr;
  QScrollArea* m_billScroll = nullptr;
  QPointer<QWidget> m_activeBill;
  QWidget* m_fullscreenCell = nullptr;
  QMetaObject::Connection m_windowMode;
  /// The cells' make-up when last built; options of the same make-up are
  /// set into the cells as they stand.
  QString m_shape;
};

/// How many pinned tools fit in the bar: the free width (the window less the
/// fixed cells, the bills' reserve and the title's minimum) in whole tool
/// widths, at most four; 0 when nothing is free or a tool has no width.
[[nodiscard]] int headerToolCapacity(double billsReserve, double toolWidth, double fixedCellsWidth,
                                     double titleMinWidth, double windowWidth);

/// The initials of an employee's name for avatars: the first letters of the
/// first two words in capitals, "?" when there is no name.
[[nodiscard]] QString initialsOf(const std::optional<QString>& name);

/// Hours and minutes beside a clock icon, redrawn every `tick` while shown;
/// the timer stops when the clock is hidden or removed.
class HeaderClock : public QWidget {
  Q_OBJECT

 public:
  using Now = std::function<QDateTime()>;

  HeaderClock(std::shared_ptr<TimerFactory> timers, QColor textColor, QColor iconColor,
              Now now = {}, std::chrono::milliseconds tick = std::chrono::seconds(20),
              QWidget* parent = nullptr);
  ~HeaderClock() override;

  /// The time as it reads now.
  [[nodiscard]] QString text() const;
  /// The time as it was last drawn.
  [[nodiscard]] const QString& shownText() const { return m_shown; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  [[nodiscard]] QFont textFont() const;

  std::shared_ptr<TimerFactory> m_timers;
  QColor m_textColor;
  QColor m_iconColor;
  Now m_now;
  std::chrono::milliseconds m_tick;
  std::unique_ptr<Timer> m_timer;
  QString m_shown;
};

}  // namespace cashier
