/*
 * Lets the user find a server and connect the till to it. The scan state, the saved connection and
 * the language come from providers through render, while the connecting state and the error are
 * set by _selectServer; apply draws the screen from both. A tapped tile, a scanned QR code and a
 * typed address all lead to _selectServer, which runs _connectFlow under a time limit. On success
 * the connection monitor takes the new config and the show-setup flag goes off; on failure the
 * error banner explains. render has to run before apply, since it fills m_l10n.
 */
#include "cashier/features/discovery/presentation/setup_screen.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/time_limit.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/config/secure_storage.h"
#include "cashier/core/network/reachability.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/presentation/demo_mode.h"
#include "cashier/features/discovery/presentation/manual_url_dialog.h"
#include "cashier/features/discovery/presentation/qr_scan_screen.h"
#include "cashier/features/discovery/providers/discovery_providers.h"
#include "cashier/features/settings/presentation/fullscreen_toggle_button.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/discovery/setup_screen_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/utils/logger.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/discovery_tones.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/ravelt_brand.h"
#include "ui_kit/spinner.h"

namespace cashier {

using ui_kit::DiscoveryTones;

namespace {

const core::Logger& logger() {
  return core::Logger::get("cashier.setup");
}

// Limits the whole of _connectFlow, that is the ping, the storage access and the handover to the
// monitor together.
constexpr std::chrono::seconds kConnectLimit{10};
// This width and the gap below are plain pixels and do not go through scaledSize.
constexpr int kColumnWidth = 560;
constexpr int kActionGap = 12;

using namespace setupScreenTexts;

QString fromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// One found server: its name and address, with a spinner while the till
// connects to it. Drawn faint and deaf to taps while another one connects.
class SetupScreen::ServerTile : public QFrame {
 public:
  // Sizes and colours are taken from the screen, because the tile has no parent yet while it is
  // being built. It keeps its own copy of the server, so it does not depend on the scan list it
  // came from.
  ServerTile(const SetupScreen& screen, DiscoveredServer server, std::function<void()> onTap)
      : m_server(std::move(server)), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("setup-server-tile"));
    setCursor(Qt::PointingHandCursor);
    const auto s = [&screen](double n) { return qRound(scaledSize(&screen, n)); };
    const auto tokens = ui_kit::AppColors::of(const_cast<SetupScreen*>(&screen));
    // Styled by object name, so the border and background stay off the labels inside the tile.
    setStyleSheet(QStringLiteral("QFrame#setup-server-tile { background: %1; border: 1px solid %2;"
                                 " border-radius: %3px; }")
                      .arg(tokens.surfaceAlt.name(), tokens.border.name())
                      .arg(s(12)));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(s(12), s(10), s(12), s(10));
    row->setSpacing(s(12));

    auto* badge = new QFrame;
    badge->setFixedSize(s(40), s(40));
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px; border: none;")
                             .arg(DiscoveryTones::accentGround().name())
                             .arg(s(10)));
    auto* badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(new ui_kit::IconView(ui_kit::Icon::dns, s(22), DiscoveryTones::accent()),
                           0, Qt::AlignCenter);
    row->addWidget(badge);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(s(2));
    auto* name = ui_kit::styledLabel(fromUtf8(m_server.displayName), s(15), QFont::DemiBold,
                                     tokens.textPrimary);
    name->setObjectName(QStringLiteral("setup-server-name"));
    texts->addWidget(name);
    auto* url =
        ui_kit::styledLabel(fromUtf8(m_server.baseUrl), s(13), QFont::Normal, tokens.textMuted);
    url->setObjectName(QStringLiteral("setup-server-url"));
    texts->addWidget(url);
    row->addLayout(texts, 1);

    m_spinner = new ui_kit::Spinner(2);
    m_spinner->setObjectName(QStringLiteral("setup-server-spinner"));
    m_spinner->setColor(DiscoveryTones::accent());
    m_spinner->setFixedSize(s(20), s(20));
    row->addWidget(m_spinner);
    m_arrow = new ui_kit::IconView(ui_kit::Icon::arrowForward, s(20), tokens.textMuted);
    row->addWidget(m_arrow);

    // The effect stays installed for the tile's whole life, and setState only switches it on and
    // off. The opacity of 0.4 shows only while the tile is disabled.
    m_faint = new QGraphicsOpacityEffect(this);
    m_faint->setOpacity(0.4);
    setGraphicsEffect(m_faint);
    setState(false, false);
  }

  [[nodiscard]] const DiscoveredServer& server() const { return m_server; }
  [[nodiscard]] bool connecting() const { return m_connecting; }
  [[nodiscard]] bool disabled() const { return m_disabled; }

  // The spinner and the arrow share the end of the row, and one of them is shown at a time.
  // updateTiles never passes both flags as true.
  void setState(bool connecting, bool disabled) {
    m_connecting = connecting;
    m_disabled = disabled;
    m_spinner->setVisible(connecting);
    m_arrow->setVisible(!connecting);
    m_faint->setEnabled(disabled);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // As with a button, letting go outside the tile cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // The connecting tile refuses taps too, so a second tap cannot start the same connection
    // again.
    if (m_connecting || m_disabled) return;
    m_onTap();
  }

 private:
  DiscoveredServer m_server;
  std::function<void()> m_onTap;
  ui_kit::Spinner* m_spinner;
  ui_kit::IconView* m_arrow;
  QGraphicsOpacityEffect* m_faint;
  bool m_connecting = false;
  bool m_disabled = false;
};

SetupScreen::SetupScreen(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("setup-screen"));
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const auto tokens = ui_kit::AppColors::of(this);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* topBar = new QHBoxLayout;
  topBar->setContentsMargins(s(12), s(8), s(12), s(8));
  // Going back only turns the show-setup flag off. apply hides the button when there is no saved
  // connection to return to.
  m_back = new ui_kit::PosButton(
      {.onPressed = [this] { m_consumer.read(forcePickerProvider.notifier()).set(false); },
       .icon = ui_kit::Icon::arrowBack,
       .color = ui_kit::ButtonTones::flat(),
       .foregroundColor = tokens.textPrimary,
       .height = static_cast<qreal>(s(44)),
       .fontSize = static_cast<qreal>(s(15))});
  m_back->setObjectName(QStringLiteral("setup-back"));
  topBar->addWidget(m_back);
  topBar->addStretch();
  topBar->addWidget(makeConsumerWidget<FullscreenToggleButton>(m_consumer.container(), 22));
  page->addLayout(topBar);

  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("setup-scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("setup-content"));
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(s(24), s(8), s(24), s(24));
  auto* column = new QWidget;
  column->setMaximumWidth(kColumnWidth);
  column->setObjectName(QStringLiteral("setup-column"));
  // As wide as the window allows up to the column's width, then centred.
  centring->addStretch(1);
  // Inside the margins a width of 900 gives the column its maximum of 560 and 170 to each side; a
  // narrower window goes almost wholly to the column, since 1000 outweighs the two ones.
  centring->addWidget(column, 1000);
  centring->addStretch(1);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(s(16));
  scroll->setWidget(content);
  // Left without a background, so that the colour from paintEvent shows through the scroll area.
  scroll->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);  // setWidget turns it on
  page->addWidget(scroll, 1);

  stack->addWidget(new ui_kit::RaveltMark(s(72)), 0, Qt::AlignHCenter);
  m_title = ui_kit::styledLabel({}, s(24), QFont::Bold, tokens.textPrimary);
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setWordWrap(true);
  stack->addWidget(m_title);
  m_subtitle = ui_kit::styledLabel({}, s(14), QFont::Normal, tokens.textMuted);
  m_subtitle->setAlignment(Qt::AlignCenter);
  m_subtitle->setWordWrap(true);
  stack->addWidget(m_subtitle);

  m_card = new QFrame;
  m_card->setObjectName(QStringLiteral("setup-status-card"));
  ui_kit::setThemeRole(m_card, ui_kit::ThemeRole::card);
  // Filled and emptied by rebuildCard, while the card itself stays in place.
  m_cardColumn = new QVBoxLayout(m_card);
  m_cardColumn->setContentsMargins(s(20), s(20), s(20), s(20));
  m_cardColumn->setSpacing(s(10));
  stack->addWidget(m_card);

  auto* actionsBox = new QWidget;
  auto* actions = new ui_kit::FlowLayout(kActionGap, kActionGap, actionsBox);
  // Captures constructor locals by reference, so it must not outlive it. The buttons start without
  // label and action, and the disabled colours are for the times when apply takes the action away.
  const auto action = [&](const char* key, ui_kit::Icon icon) {
    auto* button = new ui_kit::PosButton({.icon = icon,
                                          .color = DiscoveryTones::accent(),
                                          .disabledColor = tokens.surfaceAlt,
                                          .disabledForegroundColor = tokens.textMuted,
                                          .height = static_cast<qreal>(s(48)),
                                          .fontSize = static_cast<qreal>(s(14))});
    button->setObjectName(QString::fromLatin1(key));
    actions->addWidget(button);
    return button;
  };
  m_rescan = action("setup-rescan", ui_kit::Icon::refresh);
  m_scanQr = action("setup-scan-qr", ui_kit::Icon::qrCodeScanner);
  m_manualUrl = action("setup-manual-url", ui_kit::Icon::link);
  m_demoMode = action("setup-demo-mode", ui_kit::Icon::playCircleOutline);
  stack->addWidget(actionsBox);

  m_errorBanner = new QFrame;
  m_errorBanner->setObjectName(QStringLiteral("setup-error-banner"));
  m_errorBanner->setStyleSheet(
      QStringLiteral("QFrame#setup-error-banner { background: %1; border-radius: %2px; }")
          .arg(DiscoveryTones::errorBox().name())
          .arg(s(12)));
  auto* errorRow = new QHBoxLayout(m_errorBanner);
  errorRow->setContentsMargins(s(14), s(12), s(14), s(12));
  errorRow->setSpacing(s(10));
  errorRow->addWidget(
      new ui_kit::IconView(ui_kit::Icon::warningAmber, s(20), DiscoveryTones::onDark()), 0,
      Qt::AlignTop);
  m_errorText = ui_kit::styledLabel({}, s(14), QFont::Normal, DiscoveryTones::onDark());
  m_errorText->setObjectName(QStringLiteral("setup-error-text"));
  m_errorText->setWordWrap(true);
  errorRow->addWidget(m_errorText, 1);
  stack->addWidget(m_errorBanner);
  // Takes up the spare height, so the items stay together at the top in a tall window.
  stack->addStretch();

  // The watched values are kept in members because _selectServer also calls apply, outside of
  // render, and apply must then work from the last values seen.
  m_consumer.render([this] {
    m_scan = m_consumer.watch(discoveryStateProvider);
    m_hasSavedConnection = m_consumer.watch(connectionConfigProvider).has_value();
    m_l10n = m_consumer.watch(appLocalizationsProvider);
    apply();
  });

  // The scan starts once the screen is made, not inside whatever made it.
  QMetaObject::invokeMethod(
      this, [this] { spawn(m_consumer.read(discoveryStateProvider.notifier()).scan()); },
      Qt::QueuedConnection);
}

SetupScreen::~SetupScreen() = default;

void SetupScreen::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), ui_kit::AppColors::of(this).background);
}

// Holds back rescan, QR scan and manual entry. Demo mode ignores it, and the tiles follow
// m_connecting alone.
bool SetupScreen::busy() const {
  return m_scan.status == DiscoveryStatus::scanning || m_connecting;
}

// Can be repeated at any time: it sets everything from the members and adds nothing up. Both
// render and _selectServer rely on that.
void SetupScreen::apply() {
  const AppLocalizations& l10n = *m_l10n;
  m_back->setVisible(m_hasSavedConnection);
  auto back = m_back->options();
  back.label = l10n.text(commonTexts::kBack);
  m_back->setOptions(back);
  m_title->setText(l10n.text(kTitle));
  m_subtitle->setText(l10n.text(kSubtitle));

  // The card is rebuilt only for a new scan state or language. Starting or ending a connection
  // changes neither, so the tile just tapped stays alive and only its look changes. The first call
  // finds m_cardScan empty and builds.
  if (!m_cardScan || *m_cardScan != m_scan || m_cardL10n != m_l10n) rebuildCard();
  // Must follow the rebuild: new tiles start out plain and would lose the connecting or faint
  // look.
  updateTiles();

  const bool idle = !busy();
  // Changes only label and action, so the icon, colours and sizes given in the constructor are
  // kept.
  const auto setAction = [](ui_kit::PosButton* button, QString text, std::function<void()> fn) {
    auto options = button->options();
    options.label = std::move(text);
    options.onPressed = std::move(fn);
    button->setOptions(options);
  };
  // A null action is what makes the button inactive while a scan or a connection is running.
  setAction(m_rescan, l10n.text(kRescan),
            idle ? std::function<void()>(
                       [this] { spawn(m_consumer.read(discoveryStateProvider.notifier()).scan()); })
                 : nullptr);
  setAction(m_scanQr, l10n.text(kScanQr),
            idle ? std::function<void()>([this] { spawn(openQrScan()); }) : nullptr);
  setAction(m_manualUrl, l10n.text(kManualUrl),
            idle ? std::function<void()>([this] { spawn(openManualUrl()); }) : nullptr);
  setAction(m_demoMode, l10n.text(kDemoMode),
            [this] { spawn(confirmAndEnterDemo(this, m_consumer.container())); });

  m_errorBanner->setVisible(m_error.has_value());
  m_errorText->setText(m_error.value_or(QString()));
}

void SetupScreen::rebuildCard() {
  m_cardScan = m_scan;
  m_cardL10n = m_l10n;
  // The old tiles are about to be deleted, so the bare pointers to them go first; updateTiles
  // would otherwise reach into dead widgets.
  m_tiles.clear();
  // A tile may be the sender of the tap that led here: it goes later.
  while (QLayoutItem* item = m_cardColumn->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // Deletion waits for the event loop and the widget is still a child of the card until then,
      // so it is hidden now to keep it from showing among the new content.
      w->hide();
      w->deleteLater();
    } else if (QLayout* l = item->layout()) {
      while (QLayoutItem* inner = l->takeAt(0)) {
        if (QWidget* w = inner->widget()) {
          w->hide();
          w->deleteLater();
        }
        delete inner;
      }
    }
    // takeAt hands the layout item to the caller. Deleting the item does not delete its widget,
    // which is why that is done separately.
    delete item;
  }

  const AppLocalizations& l10n = *m_l10n;
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const auto tokens = ui_kit::AppColors::of(this);
  const auto centred = [&](QWidget* w) {
    m_cardColumn->addWidget(w, 0, Qt::AlignHCenter);
    return w;
  };
  // Returns the label so that a caller can adjust it, as the heading of the server list does to
  // move from centred to left.
  const auto message = [&](const QString& text, QFont::Weight weight, const QColor& color) {
    auto* l = ui_kit::styledLabel(text, s(14), weight, color);
    l->setObjectName(QStringLiteral("setup-status-text"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    m_cardColumn->addWidget(l);
    return l;
  };

  switch (m_scan.status) {
    case DiscoveryStatus::idle:
      centred(new ui_kit::IconView(ui_kit::Icon::travelExplore, s(40), tokens.textMuted));
      message(l10n.text(kIdle), QFont::Normal, tokens.textSecondary);
      break;
    case DiscoveryStatus::scanning: {
      auto* spinner = new ui_kit::Spinner(3);
      spinner->setObjectName(QStringLiteral("setup-scan-spinner"));
      spinner->setColor(DiscoveryTones::accent());
      spinner->setFixedSize(s(36), s(36));
      centred(spinner);
      message(l10n.text(kScanning), QFont::Normal, tokens.textSecondary);
      break;
    }
    case DiscoveryStatus::results:
      // A finished scan that found nothing is a result and not an error, so it gets its own text
      // and a hint.
      if (m_scan.servers.empty()) {
        centred(new ui_kit::IconView(ui_kit::Icon::wifiOff, s(40), DiscoveryTones::notFound()));
        message(l10n.text(kNoServer), QFont::Bold, tokens.textPrimary);
        message(l10n.text(kNoServerHint), QFont::Normal, tokens.textMuted);
        break;
      }
      // With three servers this ends in "3)"; the translated text has to carry the opening
      // bracket.
      message(l10n.text(kDiscovered) + QString::number(m_scan.servers.size()) + QLatin1Char(')'),
              QFont::Bold, tokens.textPrimary)
          ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      for (const DiscoveredServer& server : m_scan.servers) {
        // The callback holds a copy of the server, because m_scan can be replaced by a later scan
        // while the tile still exists. The tile goes to the card's layout and is owned there;
        // m_tiles only points to it.
        auto* tile =
            new ServerTile(*this, server, [this, server] { spawn(_selectServer(server)); });
        m_tiles.push_back(tile);
        m_cardColumn->addWidget(tile);
      }
      break;
    case DiscoveryStatus::error:
      centred(new ui_kit::IconView(ui_kit::Icon::errorOutline, s(40), DiscoveryTones::failed()));
      // The scan's own error text is shown as it is, and the translated fallback only when there
      // is none.
      message(m_scan.error ? fromUtf8(*m_scan.error) : l10n.text(kUnknownError), QFont::Normal,
              tokens.textPrimary);
      break;
  }
}

// Tiles are matched by address. While the second of three connects, it shows the spinner and the
// other two turn faint; for a typed address that is not in the list, all of them turn faint.
void SetupScreen::updateTiles() {
  for (ServerTile* tile : m_tiles) {
    const bool mine = m_connecting && m_connectingUrl == tile->server().baseUrl;
    tile->setState(mine, m_connecting && !mine);
  }
}

// Takes the server by value, so the coroutine has its own copy after the caller, a tile's callback
// for instance, has gone.
QCoro::Task<> SetupScreen::_selectServer(DiscoveredServer server) {
  const AppLocalizations& l10n = *m_l10n;
  // The texts are fetched before the first wait, because the screen and its m_l10n may be gone
  // when they are needed.
  const QString noResponse = l10n.text(kNoResponse);
  const QString connectionError = l10n.text(kConnectionError);
  // Set before anything is awaited, so the tiles and the entry buttons are blocked as soon as
  // control returns to the event loop. The error of an earlier try is cleared with it.
  m_connecting = true;
  m_connectingUrl = server.baseUrl;
  m_error.reset();
  apply();

  // Turns false when the screen goes away. After the wait, members may be touched only where it
  // has been checked.
  const LifetimeGuard shown = screenGuard(this);
  // Fetched now because m_consumer is a member and must not be read after the wait. The container
  // itself has to outlive the attempt.
  ProviderContainer& container = m_consumer.container();
  // Marks this attempt before any network work; _connectFlow later asks whether it is still the
  // latest choice.
  const uint64_t choice = container.read(connectionMonitorProvider.notifier()).beginChoice();
  const auto timers = container.read(timerFactoryProvider);
  // Holds an exception that is not a std::exception, so the connecting state can be reset below
  // before it is passed on.
  std::exception_ptr foreign;
  try {
    const bool answered =
        co_await withTimeLimit(_connectFlow(container, std::move(server), choice), timers,
                               std::chrono::duration_cast<TimerFactory::Duration>(kConnectLimit));
    // _connectFlow gives false for a server that is not reachable or answers under another device
    // id, and both show the same text.
    if (!answered && shown) m_error = noResponse;
  } catch (const std::exception& e) {
    if (shown) m_error = connectionError + QString::fromUtf8(e.what());
  } catch (...) {
    foreign = std::current_exception();
  }
  // Runs after success and failure alike, so the tiles and buttons become usable again.
  if (shown) {
    m_connecting = false;
    m_connectingUrl.reset();
    apply();
  }
  if (foreign) std::rethrow_exception(foreign);
}

// Uses only its arguments and no member of the screen, so it does not depend on the screen still
// being there after a wait. False means the server was not accepted; true means the choice was
// taken or has been overtaken by a later one.
QCoro::Task<bool> SetupScreen::_connectFlow(ProviderContainer& container, DiscoveredServer server,
                                            uint64_t choice) {
  const auto reachability = container.read(reachabilityProvider);
  const HealthInfo health = co_await reachability->ping(server.baseUrl);
  if (!health.reachable) co_return false;
  // A found server said who it is; one that answers as someone else is not it.
  if (server.deviceId != kUnknownDeviceId && health.deviceId &&
      *health.deviceId != server.deviceId) {
    // Reached only when both ids are known and differ, such as found as "a" and answering as "b".
    // If either side gives no id there is nothing to compare and the connection goes on.
    logger().warning("connect refused: " + server.baseUrl + " answers as device " +
                     *health.deviceId + ", found as " + server.deviceId);
    co_return false;
  }
  const auto storage = container.read(secureStorageProvider);
  const std::string cashierDeviceId = co_await storage->ensureCashierDeviceId();
  // The id from discovery comes first, then the one from the health answer, and the unknown marker
  // only when neither has one.
  const std::string serverDeviceId = server.deviceId != kUnknownDeviceId
                                         ? server.deviceId
                                         : health.deviceId.value_or(std::string(kUnknownDeviceId));
  // The time comes from the timer factory's clock, so a replaced factory also decides the time
  // stored in the config.
  const auto now = container.read(timerFactoryProvider)->clock().now();
  // A server without a branch id is stored with an empty string for it.
  ConnectionConfig config{
      server.baseUrl, serverDeviceId, server.branchId.value_or(std::string()), cashierDeviceId, now,
      false};
  ConnectionMonitor& monitor = container.read(connectionMonitorProvider.notifier());
  // Asked after the ping and the storage access, with no wait between the answer and the handover,
  // so a slow early attempt cannot replace a later choice. It returns true because an overtaken
  // attempt is no error to show.
  if (!monitor.isLatestChoice(choice)) {
    logger().info("connect result for " + server.baseUrl + " dropped: a later choice was made");
    co_return true;
  }
  co_await monitor.onServerSelected(std::move(config));
  // Comes after the monitor has taken the config: if that throws, the flag stays as it was and
  // _selectServer can show the error here.
  container.read(forcePickerProvider.notifier()).set(false);
  co_return true;
}

// The route's result is empty when the user went back, and then nothing on this screen changes.
QCoro::Task<> SetupScreen::openQrScan() {
  const LifetimeGuard shown = screenGuard(this);
  Navigator* navigator = Navigator::of(this);
  if (navigator == nullptr) co_return;
  auto* page = makeConsumerWidget<QrScanScreen>(m_consumer.container());
  const RouteResult result = co_await navigator->push(pageRoute(page, QStringLiteral("qr-scan")));
  // The guard is checked first, because _selectServer works on this screen's members. A result of
  // another type is treated like none.
  if (!shown || !result || !result->canConvert<DiscoveredServer>()) co_return;
  co_await _selectServer(result->value<DiscoveredServer>());
}

// The guard is taken before the dialog opens, since the screen may be gone by the time it is
// answered; a server typed after that is dropped.
QCoro::Task<> SetupScreen::openManualUrl() {
  const LifetimeGuard shown = screenGuard(this);
  const std::optional<DiscoveredServer> server =
      co_await showManualUrlDialog(this, m_consumer.container());
  if (!shown || !server) co_return;
  co_await _selectServer(*server);
}

}  // namespace cashier

#include "moc_setup_screen.cpp"
