#pragma once

#include <QWidget>

namespace cashier {

class Consumer;

/// The orange strip over a shift left open from an earlier day. Until it is
/// drawn here it takes no space. Made with `makeConsumerWidget`.
class StaleShiftBanner : public QWidget {
 public:
  explicit StaleShiftBanner(Consumer&, QWidget* parent = nullptr) : QWidget(parent) {
    setObjectName(QStringLiteral("stale-shift-banner"));
    setFixedHeight(0);
  }
};

}  // namespace cashier
