#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

class QAbstractButton;
class QLabel;
class QVariantAnimation;

namespace ui_kit {
class IconView;
}

namespace cashier {

class Consumer;

/// The green strip above the screens that offers a downloaded update: Install
/// restarts into it, the cross hides it for that version (also after a
/// restart), a tap elsewhere on it opens the settings. Takes no space while
/// no update is ready. Made with `makeConsumerWidget<UpdateBanner>`.
class UpdateBanner : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::string_view kDismissedVersionKey = "pos.update.dismissedVersion";

  explicit UpdateBanner(Consumer& consumer, QWidget* parent = nullptr);

  /// Whether the banner has something to say (it may still be growing).
  [[nodiscard]] bool isShown() const { return m_shown; }
  [[nodiscard]] bool isInstalling() const { return m_installing; }

  [[nodiscard]] QSize sizeHint() const override;
  [[nodiscard]] QSize minimumSizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void render();
  void setShown(bool shown);
  void loadDismissal();
  void dismiss();
  QCoro::Task<> install();

  Consumer& m_consumer;
  std::optional<QString> m_readyVersion;  // the version of a ready update
  std::optional<QString> m_dismissedVersion;
  bool m_dismissalLoaded = false;
  bool m_frameWatched = false;
  bool m_afterFirstFrame = false;
  bool m_installing = false;
  bool m_shown = false;

  QWidget* m_strip;
  ui_kit::IconView* m_icon;
  QLabel* m_text;
  QAbstractButton* m_install;
  QAbstractButton* m_close;
  QVariantAnimation* m_height;
  int m_visibleHeight = 0;
};

}  // namespace cashier
