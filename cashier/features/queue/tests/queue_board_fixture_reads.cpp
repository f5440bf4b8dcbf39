// The queue board's cards, their action buttons and the message bar, as its
// suites find and tap them; apart from the fixture's making, whose compile
// is heavy enough without the cards' headers.
#include "cashier/features/queue/tests/queue_board_fixture.h"

#include <string>

#include <QtTest/qtestmouse.h>
#include <QLabel>

#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/queue/presentation/queue_board_view.h"
#include "cashier/features/queue/presentation/queue_card_list.h"
#include "cashier/features/queue/presentation/queue_order_card.h"
#include "test_support/wait_until.h"
#include "ui_kit/pos_button.h"

namespace cashier {

using core::QueueColumn;

QueueOrderCard* QueueBoardViewTest::card(QueueColumn column, const std::string& id) {
  QueueCardList* list = board->list(column);
  for (int r = 0; r < list->rows()->rowCount(); ++r) {
    if (list->rows()->at(r).order.id == id) return qobject_cast<QueueOrderCard*>(list->cardAt(r));
  }
  return nullptr;
}
ui_kit::PosButton* QueueBoardViewTest::action(QueueColumn column, const std::string& id) {
  QueueOrderCard* made = card(column, id);
  return made ? made->findChild<ui_kit::PosButton*>(QStringLiteral("queue-card-action")) : nullptr;
}
void QueueBoardViewTest::tap(QueueColumn column, const std::string& id) {
  ASSERT_TRUE(test_support::waitUntil([&] { return action(column, id) != nullptr; })) << id;
  QTest::mouseClick(action(column, id), Qt::LeftButton);
}
QString QueueBoardViewTest::bar() {
  QWidget* shown = navigator->messageBars().current();
  auto* label = shown ? shown->findChild<QLabel*>() : nullptr;
  return label ? label->text() : QString();
}

}  // namespace cashier
