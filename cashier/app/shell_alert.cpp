/*
 * Builds the shell's modal alerts and carries the user's choice back to the caller. A pressed
 * button pops the alert's route with the button's name as the result, and pressedButton reads that
 * name out again. closeShellDialog ends a dialog from outside, even when another route lies on top
 * of it.
 */
#include "cashier/app/shell_alert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "cashier/core/ui/navigator.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/modal_card.h"

namespace cashier {

void ShellCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ui_kit::paintModalCard(painter, QRectF(rect()),
                         ui_kit::modalCardDecoration(ui_kit::AppColors::of(this)), 16);
}

ShellAlert::ShellAlert(const QString& name, const QString& title, const QString& message) {
  setObjectName(name);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(12);
  auto* heading = new QLabel(title, this);
  heading->setObjectName(QStringLiteral("alert-title"));
  heading->setWordWrap(true);
  QFont font = heading->font();
  font.setBold(true);
  font.setPixelSize(18);
  heading->setFont(font);
  layout->addWidget(heading);
  auto* body = new QLabel(message, this);
  body->setObjectName(QStringLiteral("alert-message"));
  body->setWordWrap(true);
  layout->addWidget(body);
  m_buttons = new QHBoxLayout;
  m_buttons->addStretch(1);
  layout->addLayout(m_buttons);
}

void ShellAlert::addButton(const QString& name, const QString& label) {
  auto* button = new QPushButton(label, this);
  button->setObjectName(name);
  m_buttons->addWidget(button);
  // The route is looked up at the moment of the press, so buttons can be added before the alert is
  // shown. Outside a route the press does nothing.
  connect(button, &QPushButton::clicked, this, [this, name] {
    if (auto* route = Route::of(this); route && route->navigator()) {
      route->navigator()->pop(QVariant(name));
    }
  });
}

QSize ShellAlert::sizeHint() const {
  const QWidget* area = parentWidget();
  const int window = area != nullptr ? area->width() : 0;
  // A parent 1280 wide gives 440, and one 360 wide gives 280. Without a parent, or with one of
  // zero width, the full 440 is used. The height then follows from how the texts wrap at that
  // width.
  const int width = window > 0 ? std::min(kWidth, window - 80) : kWidth;
  return {width, layout()->heightForWidth(width)};
}

void closeShellDialog(const QPointer<QWidget>& content, RouteResult result) {
  Route* route = content ? Route::of(content) : nullptr;
  if (route == nullptr || route->navigator() == nullptr) return;
  // pop acts on the topmost route, so it would close the wrong one if something lay above this
  // dialog. In that case the route is removed directly and the result is dropped.
  if (route->isCurrent()) {
    route->navigator()->pop(std::move(result));
  } else {
    route->navigator()->removeRoute(route);
  }
}

QString pressedButton(const RouteResult& result) {
  // An alert closed without an answer gives an empty string, so callers can compare names without
  // checking first.
  if (!result || !result->isValid()) return {};
  return result->toString();
}

}  // namespace cashier
