#pragma once

#include <optional>

#include <QPointer>
#include <QWidget>

#include "cashier/core/ws/ws_connection_state.h"

class QVariantAnimation;
class QVBoxLayout;

namespace ui_kit {
class ElidedLabel;
class IconView;
}  // namespace ui_kit

namespace cashier {

class Consumer;

/// The thin bar of one link state: its colour, icon and text. Colours and
/// sizes are fixed, not scaled.
class OfflineBar : public QWidget {
  Q_OBJECT

 public:
  explicit OfflineBar(QWidget* parent = nullptr);

  /// Shows the look of `state` in the texts of the current language.
  void show(const WsConnectionState& state, const class AppLocalizations& l10n);
  [[nodiscard]] const QColor& background() const { return m_background; }
  [[nodiscard]] QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor m_background;
  ui_kit::IconView* m_icon;
  ui_kit::ElidedLabel* m_text;
};

/// The bar while the link is not connected, nothing while it is; between the
/// two its height changes over 200 ms with an ease-out curve, the bar held at
/// the top.
class OfflineBanner : public QWidget {
  Q_OBJECT

 public:
  explicit OfflineBanner(QWidget* parent = nullptr);

  /// None hides the bar at once (demo mode).
  void show(const std::optional<WsConnectionState>& state, const AppLocalizations& l10n);
  [[nodiscard]] OfflineBar& bar() const { return *m_bar; }
  [[nodiscard]] QVariantAnimation& sizeAnimation() const { return *m_size; }

  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void animateTo(int height);

  OfflineBar* m_bar;
  QVariantAnimation* m_size;
  int m_height = 0;
  bool m_placed = false;  // the first height is taken at once, not animated
};

/// Puts the offline bar above its child whenever the WebSocket link is not
/// connected (the state is `disconnected` until the link has reported one),
/// so that the cashier knows live updates are missing and orders are kept
/// locally. In demo mode there is no bar.
///
/// Keys: "offline-banner", "offline-bar", "offline-bar-text".
class OfflineBannerScope : public QWidget {
  Q_OBJECT

 public:
  OfflineBannerScope(Consumer& consumer, QWidget* child, QWidget* parent = nullptr);

  [[nodiscard]] OfflineBanner& banner() const { return *m_banner; }
  [[nodiscard]] QWidget* child() const { return m_child; }

 private:
  void apply();

  Consumer& m_consumer;
  OfflineBanner* m_banner;
  QPointer<QWidget> m_child;
  std::optional<WsConnectionState> m_state;
  bool m_demo = false;
};

}  // namespace cashier
