#include "cashier/core/widgets/stand_in_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "cashier/core/ui/navigator.h"

namespace cashier {

StandInScreen::StandInScreen(const QString& name, QWidget* parent)
    : StandInScreen(name, name, parent) {}

StandInScreen::StandInScreen(const QString& name, const QString& text, QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_inputs(new QLabel(this)) {
  setObjectName(name);
  auto* title = new QLabel(text, this);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  font.setBold(true);
  title->setFont(font);
  m_layout->addWidget(title);
  m_layout->addWidget(m_inputs);
}

void StandInScreen::setInput(const QString& key, const QVariant& value) {
  setProperty(key.toUtf8().constData(), value);
  const QString line = key + QStringLiteral(": ") + value.toString();
  m_inputs->setText(m_inputs->text().isEmpty() ? line : m_inputs->text() + u'\n' + line);
}

void StandInScreen::addAction(const QString& name, std::function<void()> action) {
  auto* button = new QPushButton(name, this);
  button->setObjectName(name);
  m_layout->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this, name] { trigger(name); });
  m_actions[name] = [action = std::move(action)](const QVariantList&) { action(); };
}

void StandInScreen::addAction(const QString& name, Action action) {
  m_actions[name] = std::move(action);
}

void StandInScreen::setBody(QWidget* child) {
  delete m_body;
  m_body = child;
  if (child != nullptr) m_layout->addWidget(child, 1);
}

bool StandInScreen::hasAction(const QString& name) const {
  return m_actions.contains(name);
}

bool StandInScreen::trigger(const QString& name, const QVariantList& arguments) {
  const auto found = m_actions.find(name);
  if (found == m_actions.end()) return false;
  // The action may delete this widget.
  const Action action = found->second;
  action(arguments);
  return true;
}

void StandInScreen::closeRoute(RouteResult result) {
  Route* route = Route::of(this);
  if (route == nullptr || route->navigator() == nullptr) return;
  if (route->isCurrent()) {
    route->navigator()->pop(std::move(result));
  } else {
    route->navigator()->removeRoute(route);
  }
}

}  // namespace cashier

#include "moc_stand_in_screen.cpp"
