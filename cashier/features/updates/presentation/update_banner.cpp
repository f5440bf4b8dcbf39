/*
 * Shows a strip that slides open when an update is ready to install and its version has not been
 * dismissed. render() derives the ready version from the updater's state and hands the decision to
 * setShown(), which animates the widget's height over a strip of constant height. The updater is
 * not watched until the first frame is up, which showEvent() arranges. The buttons lead to
 * install() and dismiss(), and a click elsewhere on the strip asks for the settings to open.
 */
#include "cashier/features/updates/presentation/update_banner.h"

#include <QAbstractButton>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <exception>

#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/updates/presentation/update_install.h"
#include "cashier/features/updates/providers/open_settings_request.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/updates/update_texts.h"
#include "ui_kit/icons.h"
#include "ui_kit/spinner.h"
#include "ui_kit/update_tones.h"

namespace cashier {

namespace {

constexpr int kStripHeight = 48;

using namespace updateTexts;

// The white Install box: an update icon, or a spinner while installing, and
// the label in green.
class InstallButton : public QAbstractButton {
 public:
  explicit InstallButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("update-banner-install"));
    setCursor(Qt::PointingHandCursor);
    m_spinner = new ui_kit::Spinner(2, this);
    m_spinner->setObjectName(QStringLiteral("update-banner-spinner"));
    m_spinner->setColor(ui_kit::UpdateTones::banner());
    m_spinner->setGeometry(kPadLeft, 0, kIcon, kIcon);
    m_spinner->hide();
  }

  // Swaps the icon for the spinner. The button stays enabled; install() itself ignores further
  // clicks.
  void setInstalling(bool installing) {
    m_installing = installing;
    m_spinner->setVisible(installing);
    update();
  }

  [[nodiscard]] QSize sizeHint() const override {
    const QFontMetrics metrics(labelFont());
    // The width is 10 + 16 + 6 + text + 12, so a label 50 wide asks for 94.
    return {kPadLeft + kIcon + kGap + metrics.horizontalAdvance(text()) + kPadRight, 32};
  }

 protected:
  void resizeEvent(QResizeEvent*) override { m_spinner->move(kPadLeft, (height() - kIcon) / 2); }

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ui_kit::UpdateTones::onBanner());
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    if (!m_installing) {
      ui_kit::paintIcon(painter, QRectF(kPadLeft, 0, kIcon, height()), ui_kit::Icon::update,
                        ui_kit::UpdateTones::banner(), 18);
    }
    painter.setFont(labelFont());
    painter.setPen(ui_kit::UpdateTones::banner());
    painter.drawText(QRectF(kPadLeft + kIcon + kGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  static constexpr int kPadLeft = 10;
  static constexpr int kPadRight = 12;
  static constexpr int kIcon = 16;
  static constexpr int kGap = 6;

  // Used for both measuring and painting, so that the bold label fits the width worked out for it.
  [[nodiscard]] QFont labelFont() const {
    QFont f = font();
    f.setWeight(QFont::Bold);
    return f;
  }

  ui_kit::Spinner* m_spinner;
  bool m_installing = false;
};

// The small cross.
class CloseButton : public QAbstractButton {
 public:
  explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("update-banner-close"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(32, 32);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    ui_kit::paintIcon(painter, QRectF(rect()), ui_kit::Icon::close, ui_kit::UpdateTones::onBanner(),
                      20);
  }
};

}  // namespace

UpdateBanner::UpdateBanner(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("update-banner"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  // The strip keeps its full height and is uncovered from the top edge down.
  m_strip = new QWidget(this);
  auto* row = new QHBoxLayout(m_strip);
  row->setContentsMargins(16, 0, 8, 0);
  row->setSpacing(12);
  m_icon = new ui_kit::IconView(ui_kit::Icon::update, 22, ui_kit::UpdateTones::onBanner(), m_strip);
  m_text = new QLabel(m_strip);
  m_text->setObjectName(QStringLiteral("update-banner-text"));
  // Ignored lets the layout squeeze the text below its natural width, so a long text does not push
  // the buttons out of a narrow window.
  m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont f = m_text->font();
  f.setWeight(QFont::DemiBold);
  m_text->setFont(f);
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::WindowText, ui_kit::UpdateTones::onBanner());
  m_text->setPalette(palette);
  m_install = new InstallButton(m_strip);
  m_close = new CloseButton(m_strip);
  row->addWidget(m_icon);
  row->addWidget(m_text, 1);
  row->addWidget(m_install);
  row->addWidget(m_close);

  m_height = new QVariantAnimation(this);
  m_height->setDuration(200);
  m_height->setEasingCurve(QEasingCurve::OutCubic);
  // Each animation step fixes the height anew and records it, for the size hints and as the start
  // of the next animation.
  connect(m_height, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    m_visibleHeight = value.toInt();
    setFixedHeight(m_visibleHeight);
  });
  setFixedHeight(0);

  connect(m_install, &QAbstractButton::clicked, this, [this] { install(); });
  // While an install runs the cross does nothing, so the strip with the spinner stays.
  connect(m_close, &QAbstractButton::clicked, this, [this] {
    if (!m_installing) dismiss();
  });

  // Comes last because render() sets the text and state of the widgets made above.
  consumer.render([this] { render(); });
}

void UpdateBanner::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A widget can be shown many times; the flag keeps this to one callback.
  if (m_frameWatched) return;
  m_frameWatched = true;
  // The update check (its TLS set-up above all) waits until the window's
  // first frame is up, and a turn more, so that what else waited for that
  // frame goes first: nothing can be ready to install before it.
  addPostFrameCallback(this, [this] {
    QMetaObject::invokeMethod(
        this,
        [this] {
          m_afterFirstFrame = true;
          // Rendering again is what makes render() watch the updater, as the flag is now set.
          m_consumer.render([this] { render(); });
        },
        Qt::QueuedConnection);
  });
}

QSize UpdateBanner::sizeHint() const {
  return {QWidget::sizeHint().width(), m_visibleHeight};
}

QSize UpdateBanner::minimumSizeHint() const {
  return {0, m_visibleHeight};
}

// Works everything out anew from the watched values, so it can run at any time. Before the first
// frame the ready version stays unset and the strip closed.
void UpdateBanner::render() {
  const auto& l10n = *m_consumer.watch(appLocalizationsProvider);
  m_readyVersion.reset();
  if (m_afterFirstFrame) {
    const auto state = m_consumer.watch(updaterStateProvider);
    if (state.hasValue() && state.value()->phase == updater::UpdatePhase::readyToApply) {
      // A ready update without a version gives an empty string, not an unset value, so it still
      // counts as ready.
      m_readyVersion = state.value()->version.value_or(QString());
    }
  }
  const QString version = m_readyVersion.value_or(QString());
  m_text->setText(l10n.text(kBefore) + version + l10n.text(kAfter));
  m_install->setText(l10n.text(kInstall));
  m_install->updateGeometry();
  static_cast<InstallButton*>(m_install)->setInstalling(m_installing);
  // Preferences are read only once there is a version to compare with, and before the comparison
  // below needs the result.
  if (m_readyVersion && !m_dismissalLoaded) loadDismissal();
  // With 1.3 dismissed, 1.4 is shown and 1.3 stays hidden. With nothing dismissed, the unset value
  // differs from any version, so the strip is shown.
  setShown(m_readyVersion && *m_readyVersion != m_dismissedVersion);
}

void UpdateBanner::loadDismissal() {
  // Set before the read, so a read that fails is not tried again at each render.
  m_dismissalLoaded = true;
  try {
    const auto stored = m_consumer.read(preferencesProvider)->getString(kDismissedVersionKey);
    if (stored) m_dismissedVersion = QString::fromStdString(*stored);
  } catch (const std::exception&) {
    // Unreadable preferences: nothing counts as dismissed.
  }
}

void UpdateBanner::setShown(bool shown) {
  if (shown == m_shown) return;
  m_shown = shown;
  m_height->stop();
  // Starting from the present height avoids a jump when the direction changes midway: a strip open
  // to 30 closes from 30, not from 48.
  m_height->setStartValue(m_visibleHeight);
  m_height->setEndValue(shown ? qRound(scaledSize(this, kStripHeight)) : 0);
  m_height->start();
}

void UpdateBanner::dismiss() {
  if (!m_readyVersion) return;
  // The version is kept in memory and the strip closed before anything is written, so storage has
  // no say in whether the cross works.
  m_dismissedVersion = *m_readyVersion;
  setShown(false);
  try {
    // A failed write keeps the dismissal for this run only.
    (void)m_consumer.read(preferencesProvider)
        ->setString(std::string(kDismissedVersionKey), m_dismissedVersion->toStdString());
  } catch (const std::exception&) {
  }
}

// Runs the install without blocking the window. After a success m_installing stays true, so the
// spinner goes on; a failure with the strip still shown brings the button back and tells the user.
QCoro::Task<> UpdateBanner::install() {
  if (m_installing) co_return;
  m_installing = true;
  static_cast<InstallButton*>(m_install)->setInstalling(true);
  // The banner can be destroyed while the install is awaited. After the co_await, members are
  // reached only through this pointer, and only once it has been checked.
  QPointer<UpdateBanner> self(this);
  auto task = installReadyUpdate(m_consumer.read(updaterPortProvider));
  const bool installed = co_await std::move(task);
  if (installed || self.isNull() || !self->m_shown) co_return;
  self->m_installing = false;
  static_cast<InstallButton*>(self->m_install)->setInstalling(false);
  showInstallFailure(self, *self->m_consumer.read(appLocalizationsProvider));
}

void UpdateBanner::mousePressEvent(QMouseEvent* event) {
  // Accepting the press makes this widget the one that gets the release; the default handler would
  // pass the press on to the parent.
  event->accept();
}

void UpdateBanner::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  // Moving off the strip before letting go cancels the click.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  m_consumer.read(openSettingsRequestProvider.notifier()).request();
}

void UpdateBanner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The strip gets its full height whatever is visible. With 20 of 48 uncovered the widget clips
  // the lower 28, so the contents are not squashed during the animation.
  m_strip->setGeometry(0, 0, width(), qRound(scaledSize(this, kStripHeight)));
}

void UpdateBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::UpdateTones::banner());
}

}  // namespace cashier

#include "moc_update_banner.cpp"
