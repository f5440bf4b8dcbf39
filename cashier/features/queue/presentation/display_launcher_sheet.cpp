/*
 * Builds the sheet that opens the customer board or gives its address to copy. The constructor
 * makes the widgets once; _render fills in texts, checked states and visibility from the saved
 * base address, the settings and the language. It runs from the consumer's callback, on a settings
 * event and when the sheet is shown, and leaves its result in m_address for the copy action. A
 * queue button builds its own address at the click and hands it to _open, which awaits the opener
 * and reports a failure in the message bar.
 */
#include "cashier/features/queue/presentation/display_launcher_sheet.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/config/connection_config_notifier.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/widgets/pos_bottom_sheet.h"
#include "cashier/features/queue/domain/display_board_url.h"
#include "cashier/features/queue/presentation/queue_sheet_parts.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/queue/queue_tabs_texts.h"
#include "core/utils/logger.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/queue_tones.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace {

const core::Logger& _log() {
  return core::Logger::get("cashier.queue.display");
}

// How long the notice with an exception's text stays; the plain failure notice passes no duration
// of its own.
constexpr std::chrono::seconds kErrorNotice{10};

QString qtext(const std::optional<std::string>& text) {
  return text ? QString::fromStdString(*text) : QString();
}

// A full-width button filled in its colour, icon and label at the left.
class BoardButton : public QAbstractButton {
 public:
  // Font, height and painted insets all come from the one scale, so they stay in proportion. At
  // 1.5 the button is 72 high and its label 23 pixels (22.5 rounded).
  BoardButton(QColor color, ui_kit::Icon icon, double scale, QWidget* parent)
      : QAbstractButton(parent), m_color(std::move(color)), m_icon(icon), m_scale(scale) {
    setCursor(Qt::PointingHandCursor);
    QFont label = font();
    label.setPixelSize(qRound(15 * scale));
    label.setWeight(QFont::DemiBold);
    setFont(label);
    setFixedHeight(qRound(48 * scale));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  // The width is only a wish, since the Expanding policy lets the layout stretch the button; the
  // height repeats the fixed one.
  [[nodiscard]] QSize sizeHint() const override { return {qRound(200 * m_scale), height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? m_color.darker(115) : m_color);
    const double radius = 12 * m_scale;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const double pad = 16 * m_scale;
    const double icon = 22 * m_scale;
    ui_kit::paintIcon(painter, QRectF(pad, (height() - icon) / 2, icon, icon), m_icon,
                      ui_kit::QueueTones::onAccent(), icon);
    // What both outer pads, the icon and the gap leave for the label. At scale 1 a button 300 wide
    // gives 300 - 32 - 22 - 12 = 234, starting at 50.
    const QRectF textBox(pad + icon + 12 * m_scale, 0, width() - pad * 2 - icon - 12 * m_scale,
                         height());
    painter.setPen(ui_kit::QueueTones::onAccent());
    painter.setFont(font());
    // A label too long for its box ends in an ellipsis instead of running over the right pad.
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, qRound(textBox.width())));
  }

 private:
  QColor m_color;
  ui_kit::Icon m_icon;
  double m_scale;
};

// One half of the two-segment theme selector.
class Segment : public QAbstractButton {
 public:
  Segment(ui_kit::Icon icon, bool leading, double scale, QWidget* parent)
      : QAbstractButton(parent), m_icon(icon), m_leading(leading), m_scale(scale) {
    // Holds the mark that paintEvent reads. No button group ties the halves together; _render sets
    // both from the saved theme.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    QFont label = font();
    label.setPixelSize(qRound(14 * scale));
    label.setWeight(QFont::DemiBold);
    setFont(label);
    setFixedHeight(qRound(40 * scale));
  }
  [[nodiscard]] QSize sizeHint() const override {
    // At scale 1 the 64 covers the icon (18) and its gap (8); the other 38 is split by the
    // centring into 19 on each side.
    return {fontMetrics().horizontalAdvance(text()) + qRound(64 * m_scale), height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto tokens = ui_kit::AppColors::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, so that the one pixel border lies wholly inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    // Each half rounds its outer end only.
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    QPainterPath half;
    // A plain rectangle over the inner half squares off the corners where the segments meet. For
    // the leading one that is the right half, so its left end stays round.
    half.addRect(m_leading ? box.adjusted(box.width() / 2, 0, 0, 0)
                           : box.adjusted(0, 0, -box.width() / 2, 0));
    path = path.united(half);
    const QColor accent = ui_kit::QueueTones::dineIn();
    QColor fill = accent;
    fill.setAlphaF(0.16);
    painter.setPen(QPen(tokens.borderStrong, 1));
    painter.setBrush(isChecked() ? fill : tokens.surface);
    painter.drawPath(path);
    const QColor ink = isChecked() ? tokens.textPrimary : tokens.textSecondary;
    const double icon = 18 * m_scale;
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // Icon, gap and text are centred as one group: at scale 1 a half 120 wide with 50 of text
    // starts at (120 - 18 - 8 - 50) / 2 = 22.
    const double start = (width() - icon - 8 * m_scale - textWidth) / 2;
    ui_kit::paintIcon(painter, QRectF(start, (height() - icon) / 2, icon, icon), m_icon, ink, icon);
    painter.setPen(ink);
    painter.drawText(QRectF(start + icon + 8 * m_scale, 0, textWidth + 2, height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());
  }

 private:
  ui_kit::Icon m_icon;
  bool m_leading;
  double m_scale;
};

}  // namespace

// A false from openUrl is what _open reports as a failure. True means that the system took the
// request, not that the page loaded.
QCoro::Task<bool> _defaultOpener(QString url) {
  co_return QDesktopServices::openUrl(QUrl(url));
}

// Lays out everything first and registers the render callback last, since _render touches the
// labels and buttons made here.
DisplayLauncherSheet::DisplayLauncherSheet(Consumer& consumer, BoardOpener opener, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_opener(std::move(opener)) {
  setObjectName(QStringLiteral("display-launcher-sheet"));
  const double k = s(parent, 1);
  const auto tokens = ui_kit::AppColors::of(parent != nullptr ? parent : this);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  auto* column = new QVBoxLayout(content);
  column->setSpacing(qRound(12 * k));
  followSafeArea(this, parent != nullptr ? parent : this, column, qRound(20 * k));

  m_title = ui_kit::textLabel(content, qRound(20 * k), QFont::Bold, tokens.textPrimary);
  m_title->setObjectName(QStringLiteral("board-title"));
  column->addWidget(m_title);
  m_subtitle = ui_kit::textLabel(content, qRound(13 * k), QFont::Normal, tokens.textSecondary);
  m_subtitle->setWordWrap(true);
  column->addWidget(m_subtitle);
  column->addSpacing(qRound(4 * k));
  // Takes turns with m_body: _render shows one of the two, depending on whether there is an
  // address.
  m_noAddress =
      ui_kit::textLabel(content, qRound(14 * k), QFont::DemiBold, ui_kit::QueueTones::alert());
  m_noAddress->setObjectName(QStringLiteral("board-no-address"));
  m_noAddress->setWordWrap(true);
  column->addWidget(m_noAddress);

  // Holds all that needs an address, so hiding this one widget takes away the theme choice, the
  // buttons and the address row together.
  m_body = new QWidget(content);
  auto* body = new QVBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(qRound(10 * k));
  _themeToggle(body, m_body);
  using ui_kit::Icon;
  using Tones = ui_kit::QueueTones;
  // _render pairs these with its labels by index, so a button added or moved here needs the same
  // change there. The last entry has no kind, which displayBoardUrl takes as every queue.
  m_buttons = {
      {_button(Tones::takeaway(), Icon::shoppingBag, "open-board-takeaway", m_body),
       core::QueueKind::takeaway},
      {_button(Tones::dineIn(), Icon::restaurant, "open-board-dineIn", m_body),
       core::QueueKind::dineIn},
      {_button(Tones::delivery(), Icon::deliveryDining, "open-board-delivery", m_body),
       core::QueueKind::delivery},
      {_button(Tones::dineIn(), Icon::dashboard, "open-board-all", m_body), std::nullopt},
  };
  for (const Opener& made : m_buttons) body->addWidget(made.button);
  body->addSpacing(qRound(6 * k));
  _urlRow(body, m_body);
  column->addWidget(m_body);
  // Takes up the height left over, so the rows stay at the top of a tall sheet.
  column->addStretch(1);
  scroll->setWidget(content);
  // The scroll area fills what it holds; the column lies on the sheet.
  content->setAutoFillBackground(false);
  m_content = content;
  outer->addWidget(scroll);

  // Without a configuration the base becomes empty, which yields no address, so the sheet shows
  // its notice instead of the buttons. m_base has to be set before _render, which builds the
  // address from it. The language is watched here only for its changes; _render reads the texts
  // itself.
  m_consumer.render([this] {
    const std::optional<ConnectionConfig> config = m_consumer.watch(connectionConfigProvider);
    m_base = config ? config->baseUrl : std::string();
    m_consumer.watch(appLocalizationsProvider);
    _render();
  });
}

QSize DisplayLauncherSheet::sizeHint() const {
  // As tall as its column: the sheet scrolls only where the window is short.
  return m_content->sizeHint();
}

// The consumer's callback does not watch the settings, so a change of the board's theme or ticket
// sizes reaches the shown address through this event.
bool DisplayLauncherSheet::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == PosSettingsChangeEvent::type() || event->type() == QEvent::Show) _render();
  return handled;
}

// Makes a button that finds its own kind in m_buttons. The handler is connected before that list
// is filled, which works because it reads the list only at a click.
QAbstractButton* DisplayLauncherSheet::_button(const QColor& color, ui_kit::Icon icon,
                                               const char* key, QWidget* parent) {
  auto* button = new BoardButton(color, icon, s(parentWidget(), 1), parent);
  button->setObjectName(QLatin1String(key));
  connect(button, &QAbstractButton::clicked, this, [this, button] {
    for (const Opener& made : m_buttons) {
      if (made.button != button) continue;
      const PosSettings& settings = ps(this);
      // Built at the click from the base and settings of that moment, so the button never holds an
      // outdated address. Unlike m_address it carries the button's kind.
      const auto url = displayBoardUrl(m_base, made.kind, settings.queueBoardLightTheme,
                                       settings.queueBoardMaxSize, settings.queueBoardMinSize);
      // Without an address nothing is opened. The click handler returns while the opening goes on.
      if (url) spawn(_open(QString::fromStdString(*url)));
    }
  });
  return button;
}

// Adds the theme label and the two halves. A click only saves the setting; when the settings event
// arrives, _render marks the matching half and rebuilds the address for the new theme.
void DisplayLauncherSheet::_themeToggle(QVBoxLayout* column, QWidget* parent) {
  const double k = s(parentWidget(), 1);
  const auto tokens = ui_kit::AppColors::of(parentWidget() != nullptr ? parentWidget() : this);
  auto* row = new QHBoxLayout;
  row->setSpacing(qRound(12 * k));
  m_themeLabel = ui_kit::textLabel(parent, qRound(14 * k), QFont::DemiBold, tokens.textPrimary);
  row->addWidget(m_themeLabel);
  row->addStretch(1);
  auto* toggle = new QWidget(parent);
  toggle->setObjectName(QStringLiteral("board-theme-toggle"));
  auto* segments = new QHBoxLayout(toggle);
  segments->setContentsMargins(0, 0, 0, 0);
  // No gap, so that the squared inner ends meet and the halves read as one pill.
  segments->setSpacing(0);
  m_dark = new Segment(ui_kit::Icon::darkMode, true, k, toggle);
  m_dark->setObjectName(QStringLiteral("board-theme-dark"));
  m_light = new Segment(ui_kit::Icon::lightMode, false, k, toggle);
  m_light->setObjectName(QStringLiteral("board-theme-light"));
  segments->addWidget(m_dark);
  segments->addWidget(m_light);
  for (auto* segment : {m_dark, m_light}) {
    // Worked out here and captured by value, because the loop variable is gone by the time of a
    // click.
    const bool light = segment == m_light;
    connect(segment, &QAbstractButton::clicked, this, [this, light] {
      updateSettings(this, [light](const PosSettings& now) {
        // Changes the one flag in a copy of the settings passed in, so the other settings keep
        // their values.
        return now.copyWith([light](PosSettings& c) { c.queueBoardLightTheme = light; });
      });
    });
  }
  row->addWidget(toggle);
  column->addLayout(row);
}

// Makes the label, the address band and the copy button; the address and the texts come later,
// from _render.
void DisplayLauncherSheet::_urlRow(QVBoxLayout* column, QWidget* parent) {
  const double k = s(parentWidget(), 1);
  const auto tokens = ui_kit::AppColors::of(parentWidget() != nullptr ? parentWidget() : this);
  m_addressLabel = ui_kit::textLabel(parent, qRound(13 * k), QFont::Normal, tokens.textSecondary);
  m_addressLabel->setWordWrap(true);
  column->addWidget(m_addressLabel);
  auto* band = new QWidget(parent);
  band->setObjectName(QStringLiteral("board-url-row"));
  // A plain QWidget paints its ground only with this on, and takes the colour from the palette's
  // Window role set below.
  band->setAutoFillBackground(true);
  QPalette palette = band->palette();
  palette.setColor(QPalette::Window, tokens.surfaceMuted);
  band->setPalette(palette);
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(qRound(12 * k), qRound(6 * k), qRound(6 * k), qRound(6 * k));
  m_url = new QLabel(band);
  m_url->setObjectName(QStringLiteral("board-url"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(qRound(13 * k));
  m_url->setFont(mono);
  m_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Ignored lets the row make the label narrower than its text, so a long address cannot force the
  // sheet wider. What does not fit is cut from view, while the copy button still takes the whole
  // address.
  m_url->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QPalette ink = m_url->palette();
  ink.setColor(QPalette::WindowText, tokens.textPrimary);
  m_url->setPalette(ink);
  row->addWidget(m_url, 1);
  auto* copy = new ui_kit::PosButton(
      {.onPressed =
           [this] {
             // _render hides this row when there is no address; the check also guards the
             // dereference below.
             if (!m_address) return;
             QGuiApplication::clipboard()->setText(QString::fromStdString(*m_address));
             // The address is on the clipboard by now, so a hidden sheet skips only the notice.
             if (!isVisible()) return;
             if (auto* bars = MessageBarHost::of(this)) {
               bars->show({.text = (*m_consumer.read(appLocalizationsProvider))
                                       .text(displayBoardTexts::kCopied)});
             }
           },
       .icon = ui_kit::Icon::contentCopy,
       .color = ui_kit::QueueTones::dineIn(),
       .height = 36 * k,
       .outlined = true,
       .fontSize = 14 * k,
       .radius = 8 * k},
      band);
  copy->setObjectName(QStringLiteral("copy-board-url"));
  m_copy = copy;
  row->addWidget(copy);
  column->addWidget(band);
}

// Computes m_address first, since the visibility, the shown text and the copy action all rest on
// it. Widgets are only updated here, never made, so it can run any number of times.
void DisplayLauncherSheet::_render() {
  const AppLocalizations& l10n = (*m_consumer.read(appLocalizationsProvider));
  const PosSettings& settings = ps(this);
  m_address = displayBoardUrl(m_base, std::nullopt, settings.queueBoardLightTheme,
                              settings.queueBoardMaxSize, settings.queueBoardMinSize);
  m_title->setText(l10n.text(displayBoardTexts::kTitle));
  m_subtitle->setText(l10n.text(displayBoardTexts::kSubtitle));
  m_noAddress->setText(l10n.text(displayBoardTexts::kNoAddress));
  m_noAddress->setVisible(!m_address);
  m_body->setVisible(m_address.has_value());
  // Showing or hiding the body changes the height that sizeHint reports, so the parent layout is
  // told to ask again.
  updateGeometry();
  m_themeLabel->setText(l10n.text(displayBoardTexts::kTheme));
  m_dark->setText(l10n.text(displayBoardTexts::kDark));
  m_light->setText(l10n.text(displayBoardTexts::kLight));
  m_dark->setChecked(!settings.queueBoardLightTheme);
  m_light->setChecked(settings.queueBoardLightTheme);
  // The same order as m_buttons: takeaway, dine-in, delivery, all. The loop runs over the buttons,
  // so a fifth button without a fifth label would read past this array.
  const LocalizedText* labels[] = {&displayBoardTexts::kOpenTakeaway,
                                   &displayBoardTexts::kOpenDineIn,
                                   &displayBoardTexts::kOpenDelivery, &displayBoardTexts::kOpenAll};
  for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i].button->setText(l10n.text(*labels[i]));
  m_addressLabel->setText(l10n.text(displayBoardTexts::kAddressLabel));
  m_url->setText(qtext(m_address));
  // The member has the base type; _urlRow stored a PosButton in it, which is what makes the cast
  // valid.
  auto* copy = static_cast<ui_kit::PosButton*>(m_copy);
  // Changes the label in a copy of the current options, so the press handler, icon and sizes given
  // in _urlRow are kept.
  auto options = copy->options();
  options.label = l10n.text(displayBoardTexts::kCopy);
  copy->setOptions(std::move(options));
}

// What is needed after the await is put into locals before it, because the sheet may be closed and
// destroyed meanwhile. Code added after the await must not touch a member either.
QCoro::Task<> DisplayLauncherSheet::_open(QString url) {
  const AppLocalizations& l10n = (*m_consumer.read(appLocalizationsProvider));
  const QString failed = l10n.text(displayBoardTexts::kOpenFailed);
  // Looked up first: the bar stays on the screen below once the sheet is gone.
  QPointer<MessageBarHost> bars = MessageBarHost::of(this);
  const std::string address = url.toStdString();
  // Covers the call that creates the task as well as the await, so an opener that throws at once
  // is reported the same way.
  try {
    auto opening = m_opener(url);
    const bool opened = co_await std::move(opening);
    if (opened) co_return;
    _log().warning("tablo ochilmadi (opener false qaytardi) url|" + address);
    // The pointer is null when no host was found or when the host has been destroyed during the
    // await.
    if (bars) bars->show({.text = failed});
  } catch (...) {
    const std::string error = describeError(std::current_exception());
    // An exception carries no trace of its own here: the frame is the open.
    _log().log(core::LogLevel::warning, "tablo ochilmadi url|" + address + ": " + error, error,
               "DisplayLauncherSheet::_open(\"" + address + "\")");
    // Unlike a plain false, an exception has a text to show: it follows the failure message, and
    // the notice stays longer.
    if (bars) {
      bars->show({.text = failed + QStringLiteral(": ") + QString::fromStdString(error),
                  .duration = kErrorNotice});
    }
  }
}

QCoro::Task<> showDisplayLauncherSheet(QWidget* context, ProviderContainer& container,
                                       BoardOpener opener) {
  // Calling an empty std::function throws, so the default goes in before the sheet receives it.
  if (!opener) opener = _defaultOpener;
  // The builder captures by reference. That holds because this coroutine's frame, with the opener
  // in it, lives until the await below ends.
  auto showing = showPosBottomSheet(context, [&] {
    return makeConsumerWidget<DisplayLauncherSheet>(container, opener, context);
  });
  co_await std::move(showing);
}

}  // namespace cashier
