#include "cashier/app/stand_ins.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui_kit/pos_button.h"

namespace cashier {

HolderFrame::HolderFrame(const QString& key, QWidget* parent) : QWidget(parent) {
  setObjectName(key);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

void HolderFrame::setChild(QWidget* child) {
  while (auto* item = layout()->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  layout()->addWidget(child);
}

StandInScreen::StandInScreen(const QString& key, const QString& text, QWidget* parent)
    : QWidget(parent) {
  setObjectName(key);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(text), 0, Qt::AlignCenter);
}

ReconnectingStandIn::ReconnectingStandIn(ReconnectingActions actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("reconnecting-screen"));
  auto* layout = new QVBoxLayout(this);
  layout->addStretch();
  auto* line = new QLabel(QString::fromStdString(m_actions.config.baseUrl));
  line->setObjectName(QStringLiteral("reconnecting-line"));
  layout->addWidget(line, 0, Qt::AlignCenter);
  const auto button = [layout](const char* key, const QString& text,
                               const std::function<void()>& action) {
    ui_kit::PosButton::Options options;
    options.label = text;
    options.onPressed = action;
    auto* b = new ui_kit::PosButton(options);
    b->setObjectName(QString::fromUtf8(key));
    layout->addWidget(b, 0, Qt::AlignCenter);
  };
  if (m_actions.adoptable && m_actions.onAdopt) {
    button("reconnecting-adopt-connect", QStringLiteral("Connect"), m_actions.onAdopt);
  }
  button("reconnecting-retry", QStringLiteral("Retry"), m_actions.onRetry);
  button("reconnecting-pick-another", QStringLiteral("Choose another server"),
         m_actions.onPickAnother);
  layout->addStretch();
}

}  // namespace cashier
