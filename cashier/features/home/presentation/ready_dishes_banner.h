#pragma once

#include <QWidget>

namespace cashier {

class Consumer;

/// The strip that lists the dishes ready to serve. Until it is drawn here it
/// takes no space. Made with `makeConsumerWidget`.
class ReadyDishesBanner : public QWidget {
 public:
  explicit ReadyDishesBanner(Consumer&, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("ready-dishes-banner"));
    setFixedHeight(0);
  }
};

}  // namespace cashier
