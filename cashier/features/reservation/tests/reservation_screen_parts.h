/*
 * Lets the reservation list's tests build bookings and read the screen as short strings, which
 * keeps their checks to one line each. The readers look widgets up by object name on each call and
 * keep no pointers, so they stay valid when the screen is opened again. Loading takes time, so a
 * test waits for the cards first and then reads names, badges or counts.
 */
#pragma once

// What the reservation list's suites share: its reservations, and readers
// of the cards, the chip and the counts.

#include "cashier/features/reservation/tests/reservation_screens_fixture.h"

#include <string>
#include <vector>

#include <QAction>
#include <QMenu>

#include "cashier/features/reservation/presentation/reservation_card_grid.h"
#include "cashier/features/reservation/presentation/reservation_screen.h"

namespace cashier::reservation_test {

class ReservationListTest : public ReservationScreensTest {
 protected:
  static core::Reservation booking(const std::string& id, const core::DateTime& day,
                                   const std::string& time, const std::string& status,
                                   const std::string& name,
                                   const std::string& phone = "+998 90 000 00 00",
                                   std::vector<std::string> tables = {}) {
    core::Reservation r = reservationOf(id, day, time, status, std::move(tables));
    r.customerName = name;
    r.customerPhone = phone;
    return r;
  }

  ReservationCardGrid* grid() const {
    return find<ReservationCardGrid>(QStringLiteral("reservations-grid"));
  }

  bool waitForCards(int count) {
    // The visibility check comes first, so the grid is not asked for its count before it is on
    // screen. Waiting for 0 cards also needs a visible grid.
    return test_support::waitUntil(
        [&] { return shown(QStringLiteral("reservations-grid")) && grid()->count() == count; });
  }

  // The cards' names in their order, "a,b".
  std::string cardNames() const {
    std::string names;
    // A hidden grid gives the same empty string as a grid without cards.
    if (!shown(QStringLiteral("reservations-grid"))) return names;
    for (int i = 0; i < grid()->count(); ++i) {
      names += (i ? "," : "") + grid()->cardAt(i).name.toStdString();
    }
    return names;
  }

  // Each card's name and badge, "a:Soon,b:".
  std::string badges() const {
    std::string all;
    // Unlike cardNames, this reads the grid without checking that it is shown, so wait for the
    // cards before calling it.
    for (int i = 0; i < grid()->count(); ++i) {
      const ReservationCard& card = grid()->cardAt(i);
      all += (i ? "," : "") + card.name.toStdString() + ":" +
             (card.badge ? card.badge->text.toStdString() : std::string());
    }
    return all;
  }

  QString chipText() const { return textOf(QStringLiteral("reservations-date-chip")); }
  bool chipHighlighted() const {
    // A property that was never set reads as false.
    return find(QStringLiteral("reservations-date-chip"))->property("highlighted").toBool();
  }

  // "total/pending/confirmed".
  std::string stats() const {
    std::string counts;
    for (const char* kind : {"total", "pending", "confirmed"}) {
      // The slash goes in front of each value but the first: 1, 0 and 1 become "1/0/1".
      counts += (counts.empty() ? "" : "/") + textOf(QStringLiteral("reservations-stat-") +
                                                     QLatin1String(kind) + QStringLiteral("-value"))
                                                  .toStdString();
    }
    return counts;
  }

  // Picks `choice` ("today", "tomorrow", "all", "pick") from the date menu.
  void choose(const char* choice) {
    tap(QStringLiteral("reservations-date-chip"));
    QMenu* menu = nullptr;
    ASSERT_TRUE(test_support::waitUntil([&] {
      // The menu is looked up again on each poll, as it may not exist right after the tap.
      menu = find<QMenu>(QStringLiteral("reservations-date-menu"));
      return menu != nullptr && menu->isVisible();
    }));
    auto* action =
        menu->findChild<QAction*>(QStringLiteral("reservations-filter-") + QLatin1String(choice));
    ASSERT_NE(action, nullptr);
    action->trigger();
    // Triggering the action from code does not close the menu, so it is closed here.
    menu->close();
  }
};

}  // namespace cashier::reservation_test
