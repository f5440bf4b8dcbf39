#include "cashier/features/auth/presentation/login_screen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/async/lifetime_guard.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/errors/failure.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/post_frame.h"
#include "cashier/core/ui/screen_guard.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/features/auth/presentation/login_backdrop.h"
#include "cashier/features/auth/presentation/pin_chrome.h"
#include "cashier/features/auth/presentation/pin_entry.h"
#include "cashier/features/auth/providers/auth_providers.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/settings/presentation/fullscreen_toggle_button.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_providers.h"
#include "cashier/features/shifts/application/session_prefetch.h"
#include "cashier/features/shifts/providers/shift_providers.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/labels.h"
#include "cashier/l10n/locale_notifier.h"
#include "core/extensions/date_time_ext.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/cross_fade.h"
#include "ui_kit/icons.h"
#include "ui_kit/numpad.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/ravelt_brand.h"
#include "ui_kit/spinner.h"

namespace cashier {

namespace {

using namespace std::chrono_literals;

constexpr int kPhoneWidth = 768;
constexpr int kSplitWidth = 900;
constexpr int kDesktopWidth = 1024;
constexpr int kGridMaxWidth = 1200;

const QColor kGreen = QColor::fromRgb(0x38A169);
const QColor kRed = QColor::fromRgb(0xEF4444);
const QColor kDark = QColor::fromRgb(0x1F2937);
const QColor kGrey = QColor::fromRgb(0x6B7280);

constexpr LocalizedText kWhoIsWorking{"Who's working?", "Кто на смене?", "Kim ishlamoqda?",
                                      "Ким ишламоқда?"};
constexpr LocalizedText kEmployeesCount{" employees)", " сотрудников)", " xodim)", " ходим)"};
constexpr LocalizedText kSubtitle{
    "Cashier terminal — Professional POS", "Терминал кассира — Professional POS",
    "Kassir terminal — Professional POS", "Кассир терминал — Professional POS"};
constexpr LocalizedText kDisconnect{"Connect to a different server",
                                    "Подключиться к другому серверу", "Boshqa serverga ulanish",
                                    "Бошқа серверга уланиш"};
constexpr LocalizedText kEnterPinCode{"Enter PIN code", "Введите PIN-код", "PIN-kodni kiriting",
                                      "PIN-кодни киритинг"};
constexpr LocalizedText kEnterPin{"Enter PIN", "Введите PIN", "PIN kiriting", "PIN киритинг"};
constexpr LocalizedText kDemoHint{"Demo: enter any 4 digits", "Демо: введите любые 4 цифры",
                                  "Demo: istalgan 4 raqamni kiriting",
                                  "Демо: исталган 4 рақамни киритинг"};
constexpr LocalizedText kVerifying{"Verifying...", "Проверка...", "Tekshirilmoqda...",
                                   "Текширилмоқда..."};
constexpr LocalizedText kListFailed{"Failed to load employees",
                                    "Не удалось загрузить список сотрудников",
                                    "Xodimlar ro'yxati yuklanmadi", "Ходимлар рўйхати юкланмади"};
constexpr LocalizedText kRetry{"Retry", "Повторить", "Qayta urinish", "Қайта уриниш"};
constexpr LocalizedText kBack{"Back", "Назад", "Orqaga", "Орқага"};
constexpr LocalizedText kNoServer{"No server connection", "Нет связи с сервером",
                                  "Serverga ulanish yo'q", "Серверга уланиш йўқ"};
constexpr LocalizedText kConflict{
    "This PIN matches more than one employee. Contact your manager.",
    "Этот PIN совпадает с несколькими сотрудниками. Обратитесь к менеджеру.",
    "Bu PIN bir nechta xodimga tegishli. Menejeringizga murojaat qiling.",
    "Бу PIN бир нечта ходимга тегишли. Менежерингизга мурожаат қилинг."};
constexpr LocalizedText kWrongPinCode{"Wrong PIN code", "Неверный PIN-код", "Noto'g'ri PIN-kod",
                                      "Нотўғри PIN-код"};
constexpr LocalizedText kLockedLater{"Locked. Try again later", "Заблокировано. Попробуйте позже",
                                     "Bloklangan. Birozdan keyin urinib ko'ring",
                                     "Блокланган. Бироздан кейин уриниб кўринг"};
// %1 is the wait in whole seconds.
constexpr LocalizedText kLockedWait{"Locked. Wait %1s", "Заблокировано. Ждите %1с",
                                    "Bloklangan. %1s kuting", "Блокланган. %1с кутинг"};
constexpr LocalizedText kNetwork{
    "Network error — server is not responding", "Ошибка сети — сервер не отвечает",
    "Tarmoq xatosi — server javob bermayapti", "Тармоқ хатоси — сервер жавоб бермаяпти"};
constexpr LocalizedText kSwitchTitle{"Switch server?", "Сменить сервер?",
                                     "Boshqa serverga ulanish?", "Бошқа серверга уланиш?"};
constexpr LocalizedText kSwitchBody{
    "The current server configuration will be cleared. You will need to enter a new server IP "
    "or scan a QR code.",
    "Текущая конфигурация сервера будет удалена. Вам нужно будет ввести новый IP-адрес сервера "
    "или отсканировать QR-код.",
    "Joriy server konfiguratsiyasi o'chiriladi. Yangi server IP yoki QR kodini kiritishingiz "
    "kerak bo'ladi.",
    "Жорий сервер конфигурацияси ўчирилади. Янги сервер IP ёки QR кодини киритишингиз керак "
    "бўлади."};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor", "Бекор"};
constexpr LocalizedText kExit{"Exit", "Выйти", "Chiqish", "Чиқиш"};

QString fromStd(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString failureText(const AppLocalizations& l10n, const Failure& failure) {
  if (dynamic_cast<const ConflictFailure*>(&failure) != nullptr) return l10n.text(kConflict);
  if (dynamic_cast<const AuthFailure*>(&failure) != nullptr) return l10n.text(kWrongPinCode);
  if (const auto* locked = dynamic_cast<const RateLimitFailure*>(&failure)) {
    if (!locked->retryAfter()) return l10n.text(kLockedLater);
    return l10n.text(kLockedWait).arg(locked->retryAfter()->count());
  }
  if (dynamic_cast<const NetworkFailure*>(&failure) != nullptr) return l10n.text(kNetwork);
  return fromStd(failure.message());
}

QString errorMessage(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Failure& failure) {
    return fromStd(failure.message());
  } catch (const std::exception& other) {
    return QString::fromUtf8(other.what());
  } catch (...) {
    return {};
  }
}

ui_kit::BadgeColors roleColors(const ui_kit::AppColorTokens& tokens, core::UserRole role) {
  switch (role) {
    case core::UserRole::admin:
      return tokens.roleAdmin;
    case core::UserRole::waiter:
      return tokens.roleWaiter;
    case core::UserRole::kitchen:
      return tokens.roleKitchen;
    case core::UserRole::delivery:
      return tokens.roleDelivery;
    case core::UserRole::cashier:
    default:
      return tokens.roleCashier;
  }
}

QHBoxLayout* row(QWidget* parent, int spacing) {
  auto* layout = new QHBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

constexpr qreal kHoverGrowth = 1.05;
constexpr int kHoverMs = 200;
constexpr int kDotsChangeMs = 160;
constexpr int kStatusFadeMs = 180;
constexpr int kStepFadeMs = 300;

// The employee's card in the grid: an initial, the name and the role. Under
// the pointer it grows to kHoverGrowth of its size, with a green border and a
// lifted shadow; at rest it leaves that room free inside its own area.
class UserCard : public QAbstractButton {
 public:
  UserCard(const core::User& user, const QString& roleLabel, bool compact,
           const ui_kit::BadgeColors& colors, qreal scale, std::function<void()> onTap)
      : m_compact(compact), m_colors(colors), m_scale(scale), m_hover(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("login-user-card"));
    setProperty("employeeId", fromStd(user.id));
    setProperty("growth", 1.0);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    const QString name = fromStd(user.name);
    m_initial = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
    m_name = name;
    m_role = roleLabel;
    setToolTip(name);
    connect(this, &QAbstractButton::clicked, this, std::move(onTap));
    m_hover->setObjectName(QStringLiteral("login-user-card-hover"));
    m_hover->setDuration(kHoverMs);
    m_hover->setStartValue(0.0);
    m_hover->setEndValue(1.0);
    connect(m_hover, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
      m_lift = value.toReal();
      setProperty("growth", 1 + (kHoverGrowth - 1) * m_lift);
      update();
    });
  }

 protected:
  void enterEvent(QEnterEvent* event) override {
    hover(true);
    QAbstractButton::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    hover(false);
    QAbstractButton::leaveEvent(event);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF rest = restCard();
    const qreal growth = 1 + (kHoverGrowth - 1) * m_lift;
    if (growth != 1) {
      p.translate(rest.center());
      p.scale(growth, growth);
      p.translate(-rest.center());
    }
    if (m_lift == 0 || m_lift == 1) {
      p.drawPixmap(QPointF(0, 0), restingChrome());
    } else {
      paintChrome(p, rest, m_lift);
    }
    const qreal sc = m_scale;
    const qreal avatar = avatarSize(rest);
    const qreal nameSize = (m_compact ? 15 : 17) * sc;
    const qreal roleSize = (m_compact ? 11 : 12) * sc;
    const QRectF circle = avatarCircle(rest);
    QFont f = font();
    f.setPixelSize(qRound(avatar * 0.42));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, m_initial);
    qreal y = circle.bottom() + 10 * sc;

    f.setPixelSize(qRound(nameSize));
    p.setFont(f);
    p.setPen(kDark);
    const QRectF nameBox(rest.left() + 10 * sc, y, rest.width() - 20 * sc, nameSize * 1.4);
    p.drawText(nameBox, Qt::AlignCenter,
               QFontMetrics(f).elidedText(m_name, Qt::ElideRight, int(nameBox.width())));
    y += nameSize * 1.4 + 8 * sc;

    f.setPixelSize(qRound(roleSize));
    f.setBold(true);
    p.setFont(f);
    const qreal roleWidth = QFontMetricsF(f).horizontalAdvance(m_role) + 20 * sc;
    const QRectF badge(rest.center().x() - roleWidth / 2, y, roleWidth, roleSize * 2);
    p.setPen(Qt::NoPen);
    p.setBrush(m_colors.background);
    p.drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    p.setPen(m_colors.text);
    p.drawText(badge, Qt::AlignCenter, m_role);
  }

 private:
  void hover(bool on) {
    const qreal target = on ? 1 : 0;
    if (m_hover->endValue().toReal() == target && m_hover->state() == QAbstractAnimation::Running)
      return;
    m_hover->stop();
    if (m_lift == target) return;
    m_hover->setStartValue(m_lift);
    m_hover->setEndValue(target);
    m_hover->start();
  }

  // The card at rest: its area less the shadow's room and the room to grow.
  [[nodiscard]] QRectF restCard() const {
    const QRectF grown = QRectF(rect()).adjusted(3, 3, -3, -5);
    const QSizeF size = grown.size() / kHoverGrowth;
    return {grown.center() - QPointF(size.width(), size.height()) / 2, size};
  }
  [[nodiscard]] qreal avatarSize(const QRectF& card) const {
    return std::min(card.width() * 0.42, (m_compact ? 52 : 64) * m_scale);
  }
  [[nodiscard]] QRectF avatarCircle(const QRectF& card) const {
    const qreal sc = m_scale;
    const qreal avatar = avatarSize(card);
    const qreal total = avatar + 10 * sc + (m_compact ? 15 : 17) * sc * 1.4 + 8 * sc +
                        (m_compact ? 11 : 12) * sc * 2;
    return {card.center().x() - avatar / 2, card.center().y() - total / 2, avatar, avatar};
  }

  // The shadow, the card and the avatar's circle, lifted by `lift` (0 at
  // rest, 1 under the pointer).
  void paintChrome(QPainter& p, const QRectF& card, qreal lift) const {
    const qreal radius = 16 * m_scale;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, qRound(28 + 22 * lift)));
    p.drawRoundedRect(card.translated(0, 2 + lift), radius, radius);
    p.setBrush(Qt::white);
    const QColor quiet = QColor::fromRgb(0xE5E7EB);
    const QColor border =
        QColor::fromRgbF(quiet.redF() + (kGreen.redF() - quiet.redF()) * lift,
                         quiet.greenF() + (kGreen.greenF() - quiet.greenF()) * lift,
                         quiet.blueF() + (kGreen.blueF() - quiet.blueF()) * lift);
    p.setPen(QPen(border, 1 + lift));
    p.drawRoundedRect(card, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(avatarCircle(card));
  }

  // Every card of a grid has the same size and so the same chrome at rest and
  // under the pointer: drawn once, then copied.
  [[nodiscard]] QPixmap restingChrome() const {
    struct Key {
      QSize size;
      qreal ratio;
      qreal scale;
      bool compact;
      bool lifted;
      bool operator==(const Key&) const = default;
    };
    static std::vector<std::pair<Key, QPixmap>> drawn;
    const Key key{size(), devicePixelRatioF(), m_scale, m_compact, m_lift == 1};
    for (const auto& [k, pixmap] : drawn) {
      if (k == key) return pixmap;
    }
    QPixmap pixmap((QSizeF(size()) * key.ratio).toSize());
    pixmap.setDevicePixelRatio(key.ratio);
    pixmap.fill(Qt::transparent);
    {
      QPainter p(&pixmap);
      p.setRenderHint(QPainter::Antialiasing);
      paintChrome(p, restCard(), m_lift);
    }
    if (drawn.size() >= 8) drawn.erase(drawn.begin());  // a few layouts' worth
    drawn.emplace_back(key, pixmap);
    return pixmap;
  }

  bool m_compact;
  ui_kit::BadgeColors m_colors;
  qreal m_scale;
  QString m_initial;
  QString m_name;
  QString m_role;
  QVariantAnimation* m_hover;
  qreal m_lift = 0;
};

// A dark rounded panel or a white card around a column.
class Panel : public QWidget {
 public:
  Panel(QColor fill, qreal radius) : m_fill(std::move(fill)), m_radius(radius) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_fill);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
  }

 private:
  QColor m_fill;
  qreal m_radius;
};

// The boot gate follows the monitor's phase, which moves on also once the
// screen that asked is gone.
QCoro::Task<> forgetServer(ProviderContainer& container) {
  auto clearing = container.read(connectionConfigProvider.notifier()).clear();
  co_await std::move(clearing);
  auto rechecking = container.read(connectionMonitorProvider.notifier()).recheck();
  co_await std::move(rechecking);
}

}  // namespace

// What the built widgets depend on besides the entry state: a change of any
// of it builds the screen anew.
struct LoginScreen::Shape {
  Layout layout;
  bool pinStep;
  bool selected;
  bool onlyPin;
  bool demo;
  bool tablet;
  bool monoblock;
  double scale;
  const AppLocalizations* l10n;
  QString grid;  // the employee list as shown, in the grid step
  bool operator==(const Shape&) const = default;
};

LoginScreen::LoginScreen(Consumer& consumer, std::function<void(core::User)> onLogin,
                         QWidget* parent)
    : QWidget(parent),
      m_consumer(consumer),
      m_onLogin(std::move(onLogin)),
      m_timers(consumer.read(timerFactoryProvider)) {
  setObjectName(QStringLiteral("LoginScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  tick();
  m_clockTimer = m_timers->periodic(1s, [this] { tick(); });
  qApp->installEventFilter(this);
  render();
}

void LoginScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (m_askedForOnlyPin) return;
  m_askedForOnlyPin = true;
  // After the first frame: a change of the flag then rebuilds what was shown.
  addPostFrameCallback(this, [this] {
    auto refreshing = m_consumer.read(onlyPinModeProvider.notifier()).refresh();
    spawn(std::move(refreshing));
  });
}

LoginScreen::~LoginScreen() {
  qApp->removeEventFilter(this);
  m_clockTimer.reset();
}

LoginScreen::Layout LoginScreen::layoutFor(int width, bool pinStep) {
  if (width < kPhoneWidth) return Layout::phone;
  if (pinStep && width >= kSplitWidth) return Layout::split;
  return Layout::desktop;
}

int LoginScreen::windowWidth() const {
  const QWidget* top = window();
  return top != nullptr && top != this ? top->width() : width();
}

void LoginScreen::render() {
  m_consumer.render([this] {
    m_onlyPin = m_consumer.watch(onlyPinModeProvider);
    m_l10n = m_consumer.watch(appLocalizationsProvider);
    const auto config = m_consumer.watch(connectionConfigProvider);
    m_demo = config && config->demo;
    rebuild();
    apply();
  });
}

void LoginScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rebuild();
  apply();
}

void LoginScreen::paintEvent(QPaintEvent*) {
  // The gradient shows only where no photo covers the page.
  if (m_body != nullptr && m_body->geometry() == rect()) {
    const auto* photo = m_body->findChild<LoginBackground*>(QString(), Qt::FindDirectChildrenOnly);
    if (photo != nullptr && photo->opaque() && photo->geometry() == m_body->rect()) return;
  }
  QPainter painter(this);
  paintSignInGradient(painter, QRectF(rect()));
}

void LoginScreen::rebuild() {
  // Built once it has its size, not first at the size of a widget never shown.
  if (!testAttribute(Qt::WA_Resized)) return;
  const int w = windowWidth();
  Shape shape{.layout = layoutFor(w, pinStep()),
              .pinStep = pinStep(),
              .selected = m_selected.has_value(),
              .onlyPin = m_onlyPin,
              .demo = m_demo,
              .tablet = w >= kPhoneWidth && w < kDesktopWidth,
              .monoblock = isMonoblockLandscape(this),
              .scale = s(this, 1),
              .l10n = m_l10n,
              .grid = {}};
  std::optional<AsyncValue<std::vector<core::User>>> employees;
  if (!shape.pinStep) {
    employees = m_consumer.watch(employeesProvider);
    if (employees->hasError() && (!employees->isLoading() || !employees->hasValue())) {
      shape.grid = QStringLiteral("error:") + errorMessage(employees->error());
    } else if (employees->hasValue()) {
      for (const auto& user : *employees->value()) {
        shape.grid += fromStd(user.id) + u'|' + fromStd(user.name) + u'|' +
                      QString::number(static_cast<int>(user.role)) + u';';
      }
    } else {
      shape.grid = QStringLiteral("loading");
    }
  }
  if (m_shape && *m_shape == shape) return;
  // On a phone the grid and the PIN steps fade into one another.
  const bool stepChange = m_phoneStep != nullptr && m_shape->layout == Layout::phone &&
                          shape.layout == Layout::phone && m_shape->pinStep != shape.pinStep;
  const QPixmap stepBefore = stepChange ? ui_kit::snapshotOf(m_phoneStep) : QPixmap();
  m_shape = std::make_unique<Shape>(shape);
  m_layout = shape.layout;

  if (m_body != nullptr) {
    // The old widgets may hold the sender of the tap that led here.
    QWidget::layout()->removeWidget(m_body);
    m_body->hide();
    m_body->deleteLater();
  }
  m_timeLabels.clear();
  m_dateLabels.clear();
  m_dots = nullptr;
  m_status = nullptr;
  m_errorText = nullptr;
  m_numpad = nullptr;
  m_retry = nullptr;
  m_phoneStep = nullptr;
  switch (shape.layout) {
    case Layout::phone:
      m_body = buildPhone();
      break;
    case Layout::desktop:
      m_body = buildDesktop();
      break;
    case Layout::split:
      m_body = buildSplit();
      break;
  }
  QWidget::layout()->addWidget(m_body);
  m_body->show();
  if (stepChange && m_phoneStep != nullptr) ui_kit::crossFade(m_phoneStep, stepBefore, kStepFadeMs);
}

QWidget* LoginScreen::buildPhone() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("login-phone"));
  auto* background = new LoginBackground(page);
  background->lower();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader(true));
  QWidget* body = m_shape->pinStep ? buildPhonePin() : buildGrid(page, true);
  m_phoneStep = body;
  column->addWidget(body, 1);
  background->setObjectName(QStringLiteral("login-phone-background"));
  return page;
}

QWidget* LoginScreen::buildDesktop() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("login-desktop"));
  auto* background = new LoginBackground(page);
  background->setObjectName(QStringLiteral("login-desktop-background"));
  background->lower();
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader(false));
  if (!m_shape->pinStep) {
    column->addWidget(buildGrid(page, false), 1);
    return page;
  }
  const qreal sc = m_shape->scale;
  auto* card = new Panel(Qt::white, 24 * sc);
  card->setObjectName(QStringLiteral("login-pin-card"));
  card->setMaximumWidth(qRound(420 * sc));
  auto* inside = new QVBoxLayout(card);
  inside->setContentsMargins(qRound(28 * sc), qRound(24 * sc), qRound(28 * sc), qRound(24 * sc));
  inside->addWidget(buildPinColumn(false));
  auto* holder = new QWidget;
  auto* holderColumn = new QVBoxLayout(holder);
  holderColumn->setContentsMargins(qRound(24 * sc), qRound(16 * sc), qRound(24 * sc),
                                   qRound(16 * sc));
  holderColumn->addStretch(1);
  holderColumn->addLayout(centredRow(card));
  holderColumn->addStretch(1);
  column->addWidget(clearScrollArea(holder, QStringLiteral("login-pin-scroll")), 1);
  return page;
}

QWidget* LoginScreen::buildSplit() {
  QWidget* back = nullptr;
  if (m_shape->selected && !m_shape->onlyPin) {
    back = new PinFloatingButton(ui_kit::Icon::arrowBack, [this] { goBack(); });
    back->setObjectName(QStringLiteral("login-back"));
  }
  auto* clockRow = new QWidget;
  auto* clockLayout = row(clockRow, qRound(s(this, 8)));
  clockLayout->addWidget(new ui_kit::IconView(ui_kit::Icon::schedule, s(this, 20), kDark));
  clockLayout->addWidget(clockColumn(qRound(s(this, 16)), qRound(s(this, 11)), kDark));
  auto* chip = new PinFloatingChip(clockRow);
  auto* fullscreen = makeConsumerWidget<FullscreenToggleButton>(m_consumer.container(), 22, true);
  auto* disconnect = new PinFloatingButton(
      ui_kit::Icon::logout, [this] { spawn(disconnectFromServer()); }, m_l10n->text(kDisconnect));
  disconnect->setObjectName(QStringLiteral("login-disconnect"));
  return makeConsumerWidget<PinSplitLayout>(m_consumer.container(), buildPinColumn(true), back,
                                            std::vector<QWidget*>{chip, fullscreen, disconnect});
}

QWidget* LoginScreen::clockColumn(int timeSize, int dateSize, const QColor& color) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* time = ui_kit::styledLabel(m_time, timeSize, QFont::Bold, color);
  time->setObjectName(QStringLiteral("login-time"));
  auto* date = ui_kit::styledLabel(m_date, dateSize, QFont::Normal, color);
  date->setObjectName(QStringLiteral("login-date"));
  // Fixed to their widest text, so that a tick repaints them alone.
  time->setFixedWidth(time->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 2);
  date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 2);
  column->addWidget(time);
  column->addWidget(date);
  m_timeLabels.push_back(time);
  m_dateLabels.push_back(date);
  return box;
}

QWidget* LoginScreen::disconnectButton(int iconSize) {
  auto* button = new ui_kit::PosButton({.onPressed = [this] { spawn(disconnectFromServer()); },
                                        .icon = ui_kit::Icon::logout,
                                        .color = QColor::fromRgb(0x374151),
                                        .foregroundColor = Qt::white,
                                        .height = static_cast<qreal>(iconSize + 20),
                                        .fontSize = static_cast<qreal>(iconSize)});
  button->setObjectName(QStringLiteral("login-disconnect"));
  button->setToolTip(m_l10n->text(kDisconnect));
  button->setFixedWidth(iconSize + 24);
  return button;
}

QWidget* LoginScreen::buildHeader(bool phone) {
  const AppLocalizations& l10n = *m_l10n;
  const qreal sc = phone ? m_shape->scale : 1;
  const bool small = m_shape->monoblock;
  auto* bar = new QWidget;
  bar->setObjectName(QStringLiteral("login-header"));
  auto* line = row(bar, qRound(10 * sc));
  line->setContentsMargins(qRound(16 * sc), qRound((small ? 8 : 12) * sc), qRound(16 * sc),
                           qRound((small ? 8 : 12) * sc));
  if (m_shape->pinStep && m_shape->selected && !m_shape->onlyPin) {
    auto* back = new ui_kit::PosButton({.onPressed = [this] { goBack(); },
                                        .icon = ui_kit::Icon::arrowBack,
                                        .color = QColor(Qt::transparent),
                                        .foregroundColor = Qt::white,
                                        .height = 40 * sc,
                                        .fontSize = 20 * sc});
    back->setObjectName(QStringLiteral("login-back"));
    line->addWidget(back);
  }
  line->addWidget(new ui_kit::RaveltMark((phone ? 32 : small ? 36 : 44) * sc));
  auto* brand = new QWidget;
  auto* brandColumn = new QVBoxLayout(brand);
  brandColumn->setContentsMargins(0, 0, 0, 0);
  brandColumn->setSpacing(qRound(2 * sc));
  brandColumn->addWidget(new ui_kit::RaveltWordmark((phone   ? 18
                                                     : small ? 20
                                                             : 24) *
                                                        sc,
                                                    ui_kit::RaveltWordmarkVariant::white));
  const QString subtitle =
      phone ? l10n.text(m_shape->pinStep ? kEnterPin : kWhoIsWorking) : l10n.text(kSubtitle);
  auto* sub = ui_kit::styledLabel(subtitle, qRound((phone ? 12 : 13) * sc), QFont::Normal,
                                  QColor::fromRgb(0xCBD5E1));
  sub->setObjectName(QStringLiteral("login-header-subtitle"));
  brandColumn->addWidget(sub);
  // The brand gives way first on a narrow window; the clock keeps its width.
  brand->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  line->addWidget(brand, 1);
  if (!phone) {
    line->addWidget(new ui_kit::IconView(ui_kit::Icon::schedule, small ? 22 : 26, Qt::white));
  }
  line->addWidget(clockColumn(qRound((phone   ? 15
                                      : small ? 22
                                              : 28) *
                                     sc),
                              qRound((phone ? 11 : 13) * sc), Qt::white));
  line->addSpacing(qRound(6 * sc));
  line->addWidget(
      makeConsumerWidget<FullscreenToggleButton>(m_consumer.container(), phone ? 20 : 22));
  line->addWidget(disconnectButton(phone ? 20 : 22));
  return bar;
}

QWidget* LoginScreen::buildGrid(QWidget* page, bool phone) {
  const AppLocalizations& l10n = *m_l10n;
  const qreal sc = m_shape->scale;
  auto* area = new QWidget(page);
  area->setObjectName(QStringLiteral("login-grid-step"));
  auto* column = new QVBoxLayout(area);
  column->setContentsMargins(qRound(16 * sc), qRound(12 * sc), qRound(16 * sc), qRound(16 * sc));
  column->setSpacing(qRound(12 * sc));

  const QString& grid = m_shape->grid;
  const auto centred = [&](QWidget* w) {
    column->addStretch(1);
    column->addWidget(w, 0, Qt::AlignCenter);
    column->addStretch(1);
    return area;
  };
  if (grid == QStringLiteral("loading")) {
    auto* round = new Panel(QColor(255, 255, 255, 235), 36 * sc);
    round->setObjectName(QStringLiteral("login-loading"));
    round->setFixedSize(qRound(72 * sc), qRound(72 * sc));
    auto* spinner = new ui_kit::Spinner(3, round);
    spinner->setColor(kGreen);
    spinner->setGeometry(qRound(20 * sc), qRound(20 * sc), qRound(32 * sc), qRound(32 * sc));
    return centred(round);
  }
  if (grid.startsWith(QStringLiteral("error:"))) {
    auto* panel = new Panel(QColor(255, 255, 255, 240), 20 * sc);
    panel->setObjectName(QStringLiteral("login-list-failed"));
    panel->setMaximumWidth(qRound(420 * sc));
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(qRound(24 * sc), qRound(24 * sc), qRound(24 * sc), qRound(24 * sc));
    inside->setSpacing(qRound(10 * sc));
    inside->addWidget(new ui_kit::IconView(ui_kit::Icon::cloudOff, 48 * sc, kRed), 0,
                      Qt::AlignHCenter);
    auto* title = ui_kit::styledLabel(l10n.text(kListFailed), qRound(18 * sc), QFont::Bold, kDark);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    inside->addWidget(title);
    auto* message = ui_kit::styledLabel(grid.mid(6), qRound(14 * sc), QFont::Normal, kGrey);
    message->setObjectName(QStringLiteral("login-list-error"));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    inside->addWidget(message);
    auto* retry = new ui_kit::PosButton(
        {.label = l10n.text(kRetry),
         .onPressed = [this] { m_consumer.container().invalidate(employeesProvider); },
         .icon = ui_kit::Icon::refresh,
         .height = 48 * sc,
         .fontSize = 15 * sc});
    retry->setObjectName(QStringLiteral("login-list-retry"));
    inside->addWidget(retry);
    return centred(panel);
  }

  const auto employees = m_consumer.read(employeesProvider).valueOr({});
  const int count = static_cast<int>(employees.size());
  auto* title = new QWidget;
  title->setObjectName(QStringLiteral("login-grid-title"));
  auto* titleRow = row(title, qRound(8 * sc));
  titleRow->addWidget(ui_kit::styledLabel(l10n.text(kWhoIsWorking), qRound((phone ? 18 : 22) * sc),
                                          QFont::Bold, Qt::white));
  const QString countText = QLatin1Char('(') + QString::number(count) +
                            (phone ? QStringLiteral(")") : l10n.text(kEmployeesCount));
  auto* countLabel = ui_kit::styledLabel(countText, qRound((phone ? 14 : 16) * sc), QFont::Normal,
                                         QColor::fromRgb(0xCBD5E1));
  countLabel->setObjectName(QStringLiteral("login-grid-count"));
  titleRow->addWidget(countLabel);
  titleRow->addStretch(1);
  title->setMaximumWidth(kGridMaxWidth);
  column->addWidget(title, 0, Qt::AlignHCenter);
  title->setMinimumWidth(std::min(kGridMaxWidth, windowWidth() - qRound(32 * sc)));

  const bool compact = m_shape->tablet;
  const int columns = phone ? 2 : compact ? 3 : 5;
  // Built from the top down: each card joins a tree that already stands,
  // rather than sixty cards moving with every level put around them.
  auto* holder = new QWidget;
  auto* holderColumn = new QVBoxLayout(holder);
  holderColumn->setContentsMargins(0, 0, 0, 0);
  column->addWidget(clearScrollArea(holder, QStringLiteral("login-grid-scroll")), 1);
  auto* cards = new QWidget(holder);
  cards->setObjectName(QStringLiteral("login-grid"));
  cards->setProperty("columns", columns);
  cards->setMaximumWidth(kGridMaxWidth);
  holderColumn->addLayout(centredRow(cards));
  holderColumn->addStretch(1);
  auto* gridLayout = new QGridLayout(cards);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->setSpacing(qRound((phone ? 10 : 16) * sc));
  const auto tokens = ui_kit::AppColors::of(this);
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int available = std::min(kGridMaxWidth, windowWidth() - qRound(32 * sc) - scrollBar);
  const int cardWidth = (available - gridLayout->spacing() * (columns - 1)) / columns;
  const int cardHeight = phone ? qRound(cardWidth / 0.82) : qRound((compact ? 150 : 180) * sc);
  // Every column keeps its width, filled or not, so that a short list leaves
  // the rest of its row empty rather than stretching its cards across it;
  // what the row has over goes to its end, beyond the last column.
  for (int c = 0; c < columns; ++c) gridLayout->setColumnMinimumWidth(c, cardWidth);
  gridLayout->setColumnStretch(columns, 1);
  for (int i = 0; i < count; ++i) {
    const core::User& user = employees[static_cast<std::size_t>(i)];
    auto* card =
        new UserCard(user, localized(l10n, user.role), compact || phone,
                     roleColors(tokens, user.role), sc, [this, user] { selectUser(user); });
    card->setFixedSize(cardWidth, cardHeight);
    gridLayout->addWidget(card, i / columns, i % columns);
  }
  return area;
}

QWidget* LoginScreen::statusLine(int height) {
  const AppLocalizations& l10n = *m_l10n;
  m_status = new QStackedWidget;
  m_status->setObjectName(QStringLiteral("login-status"));
  m_status->setFixedHeight(height);
  auto* verifying = new QWidget;
  verifying->setObjectName(QStringLiteral("verifying"));
  auto* busyRow = row(verifying, qRound(s(this, 8)));
  busyRow->addStretch(1);
  auto* spinner = new ui_kit::Spinner(2);
  spinner->setColor(kGreen);
  spinner->setFixedSize(qRound(s(this, 16)), qRound(s(this, 16)));
  busyRow->addWidget(spinner);
  busyRow->addWidget(
      ui_kit::styledLabel(l10n.text(kVerifying), qRound(s(this, 14)), QFont::Normal, kGreen));
  busyRow->addStretch(1);
  m_errorText = ui_kit::styledLabel({}, qRound(s(this, 14)), QFont::Medium, kRed);
  m_errorText->setObjectName(QStringLiteral("error"));
  m_errorText->setAlignment(Qt::AlignCenter);
  m_errorText->setWordWrap(true);
  auto* empty = new QWidget;
  empty->setObjectName(QStringLiteral("empty"));
  m_status->addWidget(verifying);
  m_status->addWidget(m_errorText);
  m_status->addWidget(empty);
  m_status->setCurrentIndex(statusIndex());
  return m_status;
}

QWidget* LoginScreen::buildPinColumn(bool split) {
  const AppLocalizations& l10n = *m_l10n;
  const bool small = m_shape->monoblock;
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("login-pin-column"));
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(qRound(s(this, 12)));
  const qreal mark = small ? 36 : m_shape->tablet ? 44 : 52;
  column->addWidget(new ui_kit::RaveltWordmark(s(this, split ? 2 * mark : mark),
                                               ui_kit::RaveltWordmarkVariant::green),
                    0, Qt::AlignHCenter);
  auto* prompt =
      ui_kit::styledLabel(l10n.text(kEnterPinCode), qRound(s(this, 18)), QFont::Bold, kDark);
  prompt->setAlignment(Qt::AlignCenter);
  column->addWidget(prompt);
  if (m_shape->demo) {
    auto* hint = ui_kit::styledLabel(l10n.text(kDemoHint), qRound(s(this, 13)), QFont::Normal,
                                     QColor::fromRgb(0xB45309));
    hint->setObjectName(QStringLiteral("login-demo-hint"));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
  }
  auto* dots = new PinDots(PinDots::Style::dots, s(this, 18), s(this, 12));
  dots->setState(pinLength(), m_error.has_value());
  dots->setChangeDuration(kDotsChangeMs);
  m_dots = dots;
  column->addWidget(dots, 0, Qt::AlignHCenter);
  column->addWidget(statusLine(qRound(s(this, 40))));
  const qreal key = split ? (small ? 68 : 78) : small ? 50 : m_shape->tablet ? 56 : 64;
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { appendPin(d); },
                                 .onBackspace = [this] { backspace(); },
                                 .onClear = [this] { clear(); },
                                 .keyHeight = key});
  m_numpad->setObjectName(QStringLiteral("login-numpad"));
  column->addWidget(m_numpad);
  return box;
}

QWidget* LoginScreen::buildPhonePin() {
  const AppLocalizations& l10n = *m_l10n;
  const qreal sc = m_shape->scale;
  auto* outer = new QWidget;
  auto* outerColumn = new QVBoxLayout(outer);
  outerColumn->setContentsMargins(qRound(16 * sc), qRound(8 * sc), qRound(16 * sc),
                                  qRound(16 * sc));
  auto* panel = new Panel(QColor(17, 24, 39, 0xE6), 24 * sc);
  panel->setObjectName(QStringLiteral("login-phone-pin"));
  panel->setMaximumWidth(qRound(420 * sc));
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(qRound(20 * sc), qRound(20 * sc), qRound(20 * sc), qRound(16 * sc));
  column->setSpacing(qRound(12 * sc));
  column->addWidget(new ui_kit::RaveltWordmark(32 * sc, ui_kit::RaveltWordmarkVariant::gradient), 0,
                    Qt::AlignHCenter);
  auto* prompt =
      ui_kit::styledLabel(l10n.text(kEnterPinCode), qRound(17 * sc), QFont::Bold, Qt::white);
  prompt->setAlignment(Qt::AlignCenter);
  column->addWidget(prompt);
  auto* cells = new PinDots(PinDots::Style::cells, 44 * sc, 10 * sc);
  m_dots = cells;
  column->addWidget(cells, 0, Qt::AlignHCenter);
  column->addWidget(statusLine(qRound(36 * sc)));
  m_numpad = new ui_kit::Numpad({.onDigit = [this](const QString& d) { appendPin(d); },
                                 .onBackspace = [this] { backspace(); },
                                 .onClear = [this] { clear(); },
                                 .keyHeight = 64 * sc});
  m_numpad->setObjectName(QStringLiteral("login-numpad"));
  column->addWidget(m_numpad, 1);
  m_retry = new ui_kit::PosButton({.label = l10n.text(kRetry),
                                   .onPressed = [this] { spawn(validate()); },
                                   .icon = ui_kit::Icon::refresh,
                                   .height = 44 * sc,
                                   .fontSize = 15 * sc});
  m_retry->setObjectName(QStringLiteral("login-retry"));
  column->addWidget(m_retry);
  if (!m_shape->onlyPin) {
    auto* back = new ui_kit::PosButton({.label = l10n.text(kBack),
                                        .onPressed = [this] { goBack(); },
                                        .color = QColor::fromRgb(0x374151),
                                        .height = 44 * sc,
                                        .fontSize = 15 * sc});
    back->setObjectName(QStringLiteral("login-phone-back"));
    column->addWidget(back);
  }
  column->addWidget(makeConsumerWidget<PinSupportBadge>(m_consumer.container(), true));
  outerColumn->addLayout(centredRow(panel), 1);
  return outer;
}

void LoginScreen::apply() {
  for (QLabel* label : m_timeLabels) label->setText(m_time);
  for (QLabel* label : m_dateLabels) label->setText(m_date);
  if (m_dots != nullptr) {
    static_cast<PinDots*>(m_dots)->setState(pinLength(), m_error.has_value());
  }
  if (m_status != nullptr) {
    const bool phone = m_layout == Layout::phone;
    const QString error = !m_error ? QString()
                          : phone  ? QStringLiteral("\u26A0\uFE0F ") + *m_error
                                   : *m_error;
    // The three states fade into one another; a new error over an old one
    // is the same state and shows at once.
    const int state = statusIndex();
    if (state != m_status->currentIndex()) {
      const QPixmap before = ui_kit::snapshotOf(m_status);
      m_errorText->setText(error);
      m_status->setCurrentIndex(state);
      ui_kit::crossFade(m_status, before, kStatusFadeMs);
    } else {
      m_errorText->setText(error);
    }
  }
  if (m_numpad != nullptr) m_numpad->setEnabled(!m_busy);
  if (m_retry != nullptr) m_retry->setVisible(m_error && pinLength() == 4 && !m_busy);
}

int LoginScreen::statusIndex() const {
  return m_busy ? 0 : m_error ? 1 : 2;  // "verifying", "error", "empty"
}

void LoginScreen::tick() {
  const core::DateTime now = m_timers->clock().now();
  m_time = QString::fromStdString(core::DateTimeExt::timeWithSeconds(now));
  m_date = QString::fromStdString(core::DateTimeExt::formatted(now));
  for (QLabel* label : m_timeLabels) label->setText(m_time);
  for (QLabel* label : m_dateLabels) label->setText(m_date);
}

void LoginScreen::selectUser(const core::User& user) {
  m_selected = user;
  m_pin.clear();
  m_error.reset();
  render();
}

void LoginScreen::goBack() {
  m_selected.reset();
  m_pin.clear();
  m_error.reset();
  render();
}

void LoginScreen::appendPin(const QString& digit) {
  if (m_busy || m_pin.size() >= kPinLength) return;
  m_pin += digit;
  m_error.reset();
  apply();
  if (m_pin.size() == kPinLength) spawn(validate());
}

void LoginScreen::backspace() {
  if (m_busy || m_pin.isEmpty()) return;
  m_pin.chop(1);
  m_error.reset();
  apply();
}

void LoginScreen::clear() {
  if (m_busy) return;
  m_pin.clear();
  m_error.reset();
  apply();
}

QCoro::Task<> LoginScreen::validate() {
  if (!pinStep() || m_busy) co_return;
  const AppLocalizations& l10n = *m_l10n;
  const auto auth = m_consumer.read(authRepositoryProvider);
  if (!auth) {
    m_error = l10n.text(kNoServer);
    apply();
    co_return;
  }
  m_busy = true;
  m_error.reset();
  apply();
  if (auto shifts = m_consumer.read(shiftRepositoryProvider)) {
    m_consumer.read(sessionPrefetchProvider)->start([shifts] {
      return shifts->listActiveSessions();
    });
  }
  std::optional<std::string> employeeId;
  if (m_selected && !m_onlyPin) employeeId = m_selected->id;
  const LifetimeGuard shown = screenGuard(this);
  auto check = auth->verifyPin(m_pin.toStdString(), std::move(employeeId));
  const Result<core::User> result = co_await std::move(check);
  if (!shown) co_return;
  m_busy = false;
  if (result) {
    apply();
    m_onLogin(result.value());
    co_return;
  }
  m_pin.clear();
  m_error = failureText(l10n, result.failure());
  apply();
}

QCoro::Task<> LoginScreen::disconnectFromServer() {
  const AppLocalizations& l10n = *m_l10n;
  ProviderContainer& container = m_consumer.container();
  const LifetimeGuard shown = screenGuard(this);
  auto asking = showConfirmDialog(this,
                                  {.title = l10n.text(kSwitchTitle),
                                   .body = l10n.text(kSwitchBody),
                                   .cancel = l10n.text(kCancel),
                                   .confirm = l10n.text(kExit)},
                                  QStringLiteral("switch-server"));
  const std::optional<bool> answer = co_await std::move(asking);
  if (!shown || answer != true) co_return;
  auto forgetting = forgetServer(container);
  co_await std::move(forgetting);
}

bool LoginScreen::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::Resize && (watched == m_body)) {
    // The photo behind a layout fills its page.
    if (auto* photo = m_body->findChild<LoginBackground*>(QString(), Qt::FindDirectChildrenOnly)) {
      photo->setGeometry(m_body->rect());
    }
    return false;
  }
  if (type != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != window() || !isVisible()) return false;
  if (!pinStep() || m_busy) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (key.key() == Qt::Key_Backspace) {
    backspace();
    return true;
  }
  if (key.key() == Qt::Key_Escape) {
    if (!m_onlyPin) goBack();
    return true;
  }
  const QString text = key.text();
  if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
    appendPin(text);
    return true;
  }
  return false;
}

QWidget* makeLoginScreen(ProviderContainer& container, std::function<void(core::User)> onLogin) {
  return makeConsumerWidget<LoginScreen>(container, std::move(onLogin));
}

}  // namespace cashier

#include "moc_login_screen.cpp"
