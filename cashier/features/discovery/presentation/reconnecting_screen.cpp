/*
 * Draws the page shown while the saved server does not answer, and wires its buttons. inputsFor
 * turns a monitor status into plain data and callbacks; the constructor builds the widgets without
 * texts, and apply fills in texts, card visibility and button actions. apply is run through
 * m_consumer.render, once at construction and again whenever setInputs replaces the inputs, so the
 * widgets are made once and then only updated. Retry, adopt and pick-another go out through the
 * inputs, while demo mode is started from here directly.
 */
#include "cashier/features/discovery/presentation/reconnecting_screen.h"

#include <limits>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/discovery/application/connection_monitor.h"
#include "cashier/features/discovery/presentation/demo_mode.h"
#include "cashier/l10n/common/common_texts.h"
#include "cashier/l10n/discovery/reconnecting_texts.h"
#include "cashier/l10n/discovery/setup_screen_texts.h"
#include "cashier/l10n/locale_notifier.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/button_tones.h"
#include "ui_kit/discovery_tones.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"

namespace cashier {

using ui_kit::DiscoveryTones;

namespace {

// A plain pixel width: unlike the margins and fonts it does not go through scaledSize.
constexpr int kColumnWidth = 480;

using namespace reconnectingTexts;

// Starts with no text, which apply supplies. Word wrap lets long translations grow downwards
// instead of widening the column.
QLabel* wrappedLabel(int pixelSize, QFont::Weight weight, const QColor& color) {
  QLabel* label = ui_kit::styledLabel({}, pixelSize, weight, color);
  label->setWordWrap(true);
  return label;
}

}  // namespace

// The callbacks keep the address of the container, so it must outlive the returned inputs and
// every screen that holds them.
ReconnectingInputs ReconnectingScreen::inputsFor(const ConnectionStatus& status,
                                                 ProviderContainer& container) {
  // A status without a saved connection falls back to a default config, so `config` can be read
  // without a check. The three nulls are the callbacks; onAdopt stays null when no server is
  // offered.
  ReconnectingInputs inputs{status.config.value_or(ConnectionConfig{}), status.server, nullptr,
                            nullptr, nullptr};
  ProviderContainer* app = &container;
  // The notifier is looked up at the tap, not stored in the callback. The click handler cannot
  // await, so the coroutine is handed to spawn.
  inputs.onRetry = [app] { spawn(app->read(connectionMonitorProvider.notifier()).recheck()); };
  if (status.server) {
    // The server is copied into the callback, because `status` is only a reference and may be gone
    // by the time of the tap.
    inputs.onAdopt = [app, server = *status.server] {
      spawn(app->read(connectionMonitorProvider.notifier()).adopt(server));
    };
  }
  inputs.onPickAnother = [app] { app->read(forcePickerProvider.notifier()).set(true); };
  return inputs;
}

std::string ReconnectingScreen::_host(std::string_view url) {
  return displayNameForUrl(url);
}

ReconnectingScreen::ReconnectingScreen(Consumer& consumer, ReconnectingInputs inputs,
                                       QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_inputs(std::move(inputs)) {
  setObjectName(QStringLiteral("reconnecting-screen"));
  const auto s = [this](double n) { return qRound(scaledSize(this, n)); };
  const auto tokens = ui_kit::AppColors::of(this);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The viewport and the content must not paint a background of their own, or they would cover the
  // colour that paintEvent draws on the page.
  scroll->viewport()->setAutoFillBackground(false);
  page->addWidget(scroll);
  auto* content = new QWidget;
  scroll->setWidget(content);
  content->setAutoFillBackground(false);  // setWidget turns it on
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(s(24), s(24), s(24), s(24));
  auto* column = new QWidget;
  column->setMaximumWidth(kColumnWidth);
  // As wide as the window allows up to the column's width, centred both ways.
  centring->addStretch(1);
  // The weight of 1000 against 1 and 1 gives the column nearly all the width until its maximum
  // stops it. With 1000 available inside the margins the column takes 480 and each side gets 260;
  // with 400 it takes almost all of it.
  centring->addWidget(column, 1000, Qt::AlignVCenter);
  centring->addStretch(1);
  auto* stack = new QVBoxLayout(column);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(s(16));

  auto* spinnerBox = new QWidget;
  spinnerBox->setFixedSize(s(48), s(48));
  auto* spinner = new ui_kit::Spinner(3, spinnerBox);
  spinner->setObjectName(QStringLiteral("reconnecting-spinner"));
  spinner->setColor(DiscoveryTones::accent());
  // The box has no layout, so the spinner is placed by hand to fill it.
  spinner->setGeometry(0, 0, s(48), s(48));
  stack->addWidget(spinnerBox, 0, Qt::AlignHCenter);

  m_title = wrappedLabel(s(22), QFont::Bold, tokens.textPrimary);
  m_title->setAlignment(Qt::AlignCenter);
  stack->addWidget(m_title);
  m_line = wrappedLabel(s(14), QFont::Normal, tokens.textMuted);
  m_line->setObjectName(QStringLiteral("reconnecting-line"));
  m_line->setAlignment(Qt::AlignCenter);
  stack->addWidget(m_line);

  m_adoptCard = new QFrame;
  m_adoptCard->setObjectName(QStringLiteral("reconnecting-adopt-card"));
  QColor border = DiscoveryTones::accent();
  border.setAlphaF(0.5);
  // The selector names the card's object name, so the border does not spread to the labels inside;
  // renaming the object would lose the style. HexArgb is needed because the plain name() leaves
  // out the alpha set above.
  m_adoptCard->setStyleSheet(
      QStringLiteral("QFrame#reconnecting-adopt-card { background: %1; border: 1px solid %2;"
                     " border-radius: %3px; }")
          .arg(tokens.surface.name(), border.name(QColor::HexArgb))
          .arg(s(12)));
  auto* card = new QVBoxLayout(m_adoptCard);
  card->setContentsMargins(s(16), s(14), s(16), s(14));
  card->setSpacing(s(6));
  m_adoptTitle = wrappedLabel(s(15), QFont::Bold, tokens.textPrimary);
  m_adoptTitle->setObjectName(QStringLiteral("reconnecting-adopt-title"));
  card->addWidget(m_adoptTitle);
  m_adoptUrl = wrappedLabel(s(12), QFont::Normal, tokens.textMuted);
  card->addWidget(m_adoptUrl);
  // Made without label and action; apply sets both.
  m_adoptConnect = new ui_kit::PosButton({.color = DiscoveryTones::accent(),
                                          .height = static_cast<qreal>(s(44)),
                                          .fontSize = static_cast<qreal>(s(14))});
  m_adoptConnect->setObjectName(QStringLiteral("reconnecting-adopt-connect"));
  card->addSpacing(s(4));
  card->addWidget(m_adoptConnect);
  stack->addWidget(m_adoptCard);

  m_retry = new ui_kit::PosButton({.icon = ui_kit::Icon::refresh,
                                   .color = DiscoveryTones::accent(),
                                   .minWidth = std::numeric_limits<qreal>::infinity(),
                                   .height = static_cast<qreal>(s(48)),
                                   .outlined = true,
                                   .fontSize = static_cast<qreal>(s(15))});
  m_retry->setObjectName(QStringLiteral("reconnecting-retry"));
  stack->addWidget(m_retry);
  // Captures locals by reference, so it may only be used inside this constructor. Its buttons are
  // aligned to the centre and keep their own width, while the retry button above is added without
  // alignment and fills the column.
  const auto textButton = [&](const char* key, ui_kit::Icon icon) {
    auto* button = new ui_kit::PosButton({.icon = icon,
                                          .color = ui_kit::ButtonTones::flat(),
                                          .foregroundColor = tokens.textSecondary,
                                          .height = static_cast<qreal>(s(44)),
                                          .fontSize = static_cast<qreal>(s(14))});
    button->setObjectName(QString::fromLatin1(key));
    stack->addWidget(button, 0, Qt::AlignHCenter);
    return button;
  };
  m_pickAnother = textButton("reconnecting-pick-another", ui_kit::Icon::dns);
  m_demoMode = textButton("reconnecting-demo-mode", ui_kit::Icon::science);

  m_consumer.render([this] { apply(); });
}

void ReconnectingScreen::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), ui_kit::AppColors::of(this).background);
}

// The old inputs are replaced before apply runs, so texts and card are built from the new ones.
// The button actions read m_inputs at the tap and need no rewiring to follow the change.
void ReconnectingScreen::setInputs(ReconnectingInputs inputs) {
  m_inputs = std::move(inputs);
  m_consumer.render([this] { apply(); });
}

void ReconnectingScreen::apply() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  m_title->setText(l10n.text(kTitle));
  // The translated sentence is kept in two parts, with the host of the saved address between them.
  m_line->setText(l10n.text(kRestoringBefore) +
                  QString::fromStdString(_host(m_inputs.config.baseUrl)) +
                  l10n.text(kRestoringAfter));

  // Without an offer the card is hidden and its old texts are left in place, unseen; they are
  // written again before it next appears with an offer.
  m_adoptCard->setVisible(m_inputs.adoptable.has_value());
  if (m_inputs.adoptable) {
    const DiscoveredServer& server = *m_inputs.adoptable;
    // A branch id, when there is one, is preferred to the display name. The closing bracket is
    // added in code, so the translated text before it has to open it.
    const std::string& name = server.branchId ? *server.branchId : server.displayName;
    m_adoptTitle->setText(l10n.text(kNewServer) + QString::fromStdString(name) + QLatin1Char(')'));
    m_adoptUrl->setText(QString::fromStdString(server.baseUrl));
  }
  // Takes the button's present options, changes label and action and writes them back, so icon,
  // colours and sizes from the constructor survive.
  const auto set = [](ui_kit::PosButton* button, QString label, std::function<void()> fn) {
    auto options = button->options();
    options.label = std::move(label);
    options.onPressed = std::move(fn);
    button->setOptions(options);
  };
  set(m_adoptConnect, l10n.text(kConnect), [this] {
    // Calling an empty std::function throws, so each input callback is checked at the tap; this
    // one is null when no server is offered.
    if (m_inputs.onAdopt) m_inputs.onAdopt();
  });
  set(m_retry, l10n.text(commonTexts::kRetry), [this] {
    if (m_inputs.onRetry) m_inputs.onRetry();
  });
  set(m_pickAnother, l10n.text(kPickAnother), [this] {
    if (m_inputs.onPickAnother) m_inputs.onPickAnother();
  });
  set(m_demoMode, l10n.text(setupScreenTexts::kDemoMode),
      [this] { spawn(confirmAndEnterDemo(this, m_consumer.container())); });
}

}  // namespace cashier

#include "moc_reconnecting_screen.cpp"
