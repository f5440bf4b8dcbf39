#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "ui_kit/icons.h"

#include <QPointer>

class QGraphicsOpacityEffect;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVariantAnimation;

namespace cashier {

class AppLocalizations;
class Consumer;
class PinBackground;
class SafeAreaScope;
class Timer;
class TimerFactory;

/// A row that holds `content` in its middle, as wide as it may grow.
[[nodiscard]] QHBoxLayout* centredRow(QWidget* content);
/// A scroll area of a PIN screen: no frame, no background of its own over the
/// screen's, scrolling `content` down only.
[[nodiscard]] QScrollArea* clearScrollArea(QWidget* content, const QString& name);

/// The eleven operating tips of the PIN screens, in the language of `l10n`.
[[nodiscard]] QStringList pinTips(const AppLocalizations& l10n);

/// A round white button floating over a PIN screen, at least 44 across. Without
/// an action it is shown but does nothing; a label becomes its tooltip.
class PinFloatingButton : public QAbstractButton {
  Q_OBJECT

 public:
  PinFloatingButton(ui_kit::Icon icon, std::function<void()> action, QString label = {},
                    QWidget* parent = nullptr);

  void setIcon(ui_kit::Icon icon);
  void setAction(std::function<void()> action);
  [[nodiscard]] ui_kit::Icon icon() const { return m_icon; }

  /// The circle with its shadow and `icon`, as the button draws it in
  /// `widget`; for controls that look like one.
  static void paintFloating(QPainter& painter, const QWidget* widget, ui_kit::Icon icon);
  /// The square that the circle and its shadow take in `widget`'s scale.
  [[nodiscard]] static QSize floatingSize(const QWidget* widget);

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ui_kit::Icon m_icon;
  std::function<void()> m_action;
};

/// One row in a white, fully rounded floating pill.
class PinFloatingChip : public QWidget {
  Q_OBJECT

 public:
  explicit PinFloatingChip(QWidget* row, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

/// The support line in a white pill whose border pulses green every 4 s;
/// without `compact`, with the caption under it. Key: "pin-support-badge".
class PinSupportBadge : public QWidget {
  Q_OBJECT

 public:
  PinSupportBadge(Consumer& consumer, bool compact, QWidget* parent = nullptr);
  ~PinSupportBadge() override;

  void setCompact(bool compact);
  [[nodiscard]] bool isCompact() const { return m_compact; }
  /// The support number, a setting of the deployment.
  [[nodiscard]] static QString supportNumber();
  /// How many pulses have started.
  [[nodiscard]] int pulses() const { return m_pulses; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void relayout();
  void pulse();
  [[nodiscard]] QRectF pill() const;

  Consumer& m_consumer;
  bool m_compact;
  QLabel* m_caption;
  QVariantAnimation* m_pulse;
  std::shared_ptr<TimerFactory> m_timers;
  std::unique_ptr<Timer> m_timer;
  int m_pulses = 0;
};

/// A card that shows one tip of `pinTips` at a time, the next one every
/// `interval`, from the first one each time it is made. Key: "pin-tips".
class PinTipsTicker : public QWidget {
  Q_OBJECT

 public:
  PinTipsTicker(Consumer& consumer, std::chrono::milliseconds interval, qreal maxWidth,
                QWidget* parent = nullptr);
  ~PinTipsTicker() override;

  /// The tip shown, empty when there is none.
  [[nodiscard]] QString tip() const;
  /// The card's width when `available` logical pixels are offered.
  [[nodiscard]] int widthFor(int available) const;

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showTip(bool animate);

  Consumer& m_consumer;
  qreal m_maxWidth;
  QStringList m_tips;
  int m_index = 0;
  QWidget* m_badge;
  QLabel* m_text;
  QGraphicsOpacityEffect* m_fade;
  QVariantAnimation* m_fadeIn;
  std::shared_ptr<TimerFactory> m_timers;
  std::unique_ptr<Timer> m_timer;
};

/// The wide-window arrangement of the PIN screens: the photo with the tips on
/// the wide side, the PIN panel on the narrow side, a back button at the top
/// left and a row of actions at the top right; the panel's content and the
/// corners keep inside the safe area. Keys: "pin-split-panel",
/// "pin-split-actions", "pin-tips", "pin-split-badge".
class PinSplitLayout : public QWidget {
  Q_OBJECT

 public:
  /// `backButton` may be null, `actions` empty; the layout takes them all.
  PinSplitLayout(Consumer& consumer, QWidget* panel, QWidget* backButton,
                 std::vector<QWidget*> actions, QWidget* parent = nullptr);

  /// The PIN panel's width for a window `width` wide at `globalScale`.
  [[nodiscard]] static double panelWidthFor(double width, double globalScale);

  [[nodiscard]] PinSupportBadge* badge() const { return m_badge; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void place();
  void followSafeArea();

  QPointer<SafeAreaScope> m_safeArea;
  PinBackground* m_photo;
  PinTipsTicker* m_tips;
  QScrollArea* m_side;
  QWidget* m_content;
  PinSupportBadge* m_badge;
  QWidget* m_back;
  QWidget* m_actions = nullptr;
  int m_panelLeft = 0;
};

}  // namespace cashier
