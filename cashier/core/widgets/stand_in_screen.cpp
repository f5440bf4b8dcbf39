/*
 * Shows a plain page with a title, a notice, an optional body and two rows of buttons, backed by a
 * table of named actions. A button does not hold its action: it triggers its name, so a press and
 * a call from code take the same path. Registering a name again replaces the action that both
 * reach. The layout's last item stays a stretch, and the body is inserted relative to it.
 */
#include "cashier/core/widgets/stand_in_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"
#include "cashier/l10n/stand_in_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

QLabel* label(const QString& text, const char* name, int pixelSize, QFont::Weight weight,
              const QColor& colour) {
  QLabel* out = ui_kit::styledLabel(text, pixelSize, weight, colour);
  out->setObjectName(QString::fromUtf8(name));
  out->setAlignment(Qt::AlignCenter);
  out->setWordWrap(true);
  return out;
}

}  // namespace

StandInScreen::StandInScreen(const QString& name, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), m_l10n(l10n), m_layout(new QVBoxLayout(this)) {
  setObjectName(name);
  // Opaque: nothing of the screen behind shows through a stand-in.
  setAttribute(Qt::WA_OpaquePaintEvent);
  const auto tokens = ui_kit::AppColorTokens::light();
  m_layout->setContentsMargins(32, 32, 32, 32);
  m_layout->setSpacing(16);
  m_layout->addStretch(1);
  m_layout->addWidget(
      label(standInTitle(l10n, name), "stand-in-title", 22, QFont::Bold, tokens.textPrimary));
  m_notice = label(standInNotice(l10n), "stand-in-notice", 15, QFont::Normal, tokens.textSecondary);
  m_layout->addWidget(m_notice);
  const auto row = [this] {
    auto* holder = new QWidget(this);
    auto* buttons = new QHBoxLayout(holder);
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->setSpacing(12);
    // Two stretches in a row centre whatever is put between them; an empty row has just these two.
    buttons->addStretch(1);
    buttons->addStretch(1);
    m_layout->addWidget(holder);
    return buttons;
  };
  m_buttons = row();
  m_moreButtons = row();
  m_layout->addStretch(1);
}

void StandInScreen::paintEvent(QPaintEvent*) {
  const auto tokens = ui_kit::AppColors::of(this);
  QPainter painter(this);
  // The opaque attribute tells Qt not to clear the background, so each paint has to cover the
  // whole area.
  painter.fillRect(rect(), tokens.surface);
}

void StandInScreen::setInput(const QString& key, const QVariant& value) {
  // The input becomes a Qt property under its UTF-8 name, readable from outside with property().
  setProperty(key.toUtf8().constData(), value);
}

void StandInScreen::addAction(const QString& name, std::function<void()> action) {
  const QString text = standInButton(m_l10n, name);
  // A name with no button text still becomes an action, reachable through trigger alone.
  if (!text.isEmpty()) putButton(m_moreButtons, name, text, true);
  m_actions[name] = [action = std::move(action)](const QVariantList&) { action(); };
}

void StandInScreen::addButton(const QString& name, const QString& label,
                              std::function<void()> action) {
  putButton(m_buttons, name, label, false);
  m_actions[name] = [action = std::move(action)](const QVariantList&) { action(); };
}

void StandInScreen::putButton(QBoxLayout* row, const QString& name, const QString& label,
                              bool outlined) {
  auto* button = new ui_kit::PosButton({.label = label,
                                        .onPressed = [this, name] { trigger(name); },
                                        .minWidth = 160,
                                        .outlined = outlined},
                                       this);
  button->setObjectName(name);
  // Between the two stretches that keep the row centred.
  row->insertWidget(row->count() - 1, button);
}

// This overload makes no button and is the one whose action receives the arguments given to
// trigger.
void StandInScreen::addAction(const QString& name, Action action) {
  m_actions[name] = std::move(action);
}

void StandInScreen::setNotice(const QString& notice) {
  m_notice->setText(notice);
  // An empty notice is hidden so that the layout keeps no room for it.
  m_notice->setVisible(!notice.isEmpty());
}

void StandInScreen::setBody(QWidget* child) {
  // The screen owns its body: the old one is deleted at once, and null just leaves the place
  // empty.
  delete m_body;
  m_body = child;
  // One before the end puts the body under the button rows and above the closing stretch, whose
  // factor of 1 it shares.
  if (child != nullptr) m_layout->insertWidget(m_layout->count() - 1, child, 1);
}

bool StandInScreen::hasAction(const QString& name) const {
  return m_actions.contains(name);
}

bool StandInScreen::trigger(const QString& name, const QVariantList& arguments) {
  const auto found = m_actions.find(name);
  // An unknown name is reported by false and has no other effect.
  if (found == m_actions.end()) return false;
  // The action may delete this widget.
  const Action action = found->second;
  action(arguments);
  return true;
}

void StandInScreen::closeRoute(RouteResult result) {
  Route* route = Route::of(this);
  if (route == nullptr || route->navigator() == nullptr) return;
  // Only the top route can be popped with a result; when another lies above, this route is removed
  // and the result is lost.
  if (route->isCurrent()) {
    route->navigator()->pop(std::move(result));
  } else {
    route->navigator()->removeRoute(route);
  }
}

}  // namespace cashier

#include "moc_stand_in_screen.cpp"
