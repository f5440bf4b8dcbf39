#include "cashier/features/auth/presentation/login_backdrop.h"

#include <QPainter>
#include <QVBoxLayout>

#include "ui_kit/app_color_tokens.h"

namespace cashier {

LoginBackdrop::LoginBackdrop(QWidget* child, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("LoginBackdrop"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(child);
}

void LoginBackdrop::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), ui_kit::AppColors::of(this).header);
}

}  // namespace cashier
