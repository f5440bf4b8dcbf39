/*
 * Opens the orders section in a window and reads back what it shows and what it asked of the
 * server. A suite registers its routes and builds the container, then calls open(), which keeps
 * the new widget in `section` for the later checks. settled() belongs after an action that loads,
 * since the readers take the labels and buttons as they stand at that moment.
 */
#pragma once

// The orders tab of the reports in a shown window over the server double,
// with what its suites read of the pager and of a row.

#include <string>
#include <vector>

#include <QLabel>
#include <QString>
#include <QToolButton>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/features/reports/presentation/orders_report_section.h"
#include "cashier/features/reports/tests/reports_screen_fixture.h"
#include "test_support/wait_until.h"

namespace cashier::reports_test {

class OrdersSectionTest : public ReportsTest {
 protected:
  OrdersSection* open(int width = 1024) {
    section = makeConsumerWidget<OrdersSection>(*container, range);
    mount(section, width);
    return section;
  }

  // Waits for the newest load to be drawn.
  bool settled() {
    return test_support::waitUntil([&] { return !section->loading(); });
  }

  [[nodiscard]] std::string pageText() const {
    return find<QLabel>(QStringLiteral("report-orders-page"))->text().toStdString();
  }
  [[nodiscard]] bool previousOn() const {
    return find<QToolButton>(QStringLiteral("report-orders-previous"))->isEnabled();
  }
  [[nodiscard]] bool nextOn() const {
    return find<QToolButton>(QStringLiteral("report-orders-next"))->isEnabled();
  }
  // A row without a label of that name reads as an empty string, the same as a label with no text.
  [[nodiscard]] std::string rowText(QWidget* row, const char* key) const {
    auto* label = row->findChild<QLabel*>(QString::fromUtf8(key));
    return label != nullptr ? label->text().toStdString() : std::string();
  }
  // One "page/size" entry for each orders request still in the double's log; the first page of
  // fifty reads "0/50".
  [[nodiscard]] std::vector<QString> pagesAsked() const {
    std::vector<QString> pages;
    for (const auto& request : server.requests("GET", api("/orders"))) {
      pages.push_back(request.queryValue("page") + QStringLiteral("/") +
                      request.queryValue("size"));
    }
    return pages;
  }

  ReportRange range{core::DateTime::local(2026, 5, 4, 8, 0),
                    core::DateTime::local(2026, 5, 4, 12, 0), "s1", std::nullopt};
  OrdersSection* section = nullptr;
};

}  // namespace cashier::reports_test
