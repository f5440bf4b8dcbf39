/*
 * Builds a test window whose hall page holds a table card fed from the stored settings, with
 * helpers to edit those settings and to open and find the table settings panel. An edit made with
 * change() reaches the card as a settings change event, on which the card's holder builds fresh
 * inputs from the settings in force. Whether the panel is open is read from the navigator's top
 * route, not kept in a flag. Saved text is read only after the store's pending saves are done.
 */
#include "cashier/features/floor_plan/presentation/tests/hall_till.h"

#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/providers/provider_container.h"
#include "cashier/core/time/timer_factory_provider.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/utils/crash_safe_prefs_store.h"
#include "cashier/core/utils/preferences.h"
#include "cashier/core/utils/preferences_provider.h"
#include "cashier/features/floor_plan/domain/floor_plan_rules.h"
#include "cashier/features/floor_plan/presentation/table_settings.h"
#include "cashier/features/settings/data/pos_settings_storage.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/providers/settings_file_dialogs_provider.h"
#include "cashier/features/settings/tests/settings_window.h"
#include "cashier/l10n/app_localizations.h"
#include "test_support/fake_settings_file_dialogs.h"
#include "test_support/fake_timer_factory.h"
#include "test_support/wait_until.h"
#include "ui_kit/app_theme.h"

namespace cashier {

namespace {

// Static, so it outlives the cards built with it.
const AppLocalizationsEn kEn;

// Sizes come from the settings and the context widget together, so the inputs must be rebuilt when
// either changes. The texts are fixed; of the colours only the occupied background is taken from
// the settings.
TableCard::Inputs inputsFor(const PosSettings& settings, const QWidget* context) {
  TableCard::Inputs inputs{.title = QStringLiteral("12"),
                           .statusLabel = QStringLiteral("BAND"),
                           .padding = s(context, settings.tableCardPadding),
                           .radius = s(context, settings.tableCardRadius),
                           .titleSize = s(context, settings.tableNumberSize),
                           .statusSize = s(context, settings.tableStatusSize),
                           .elapsedSize = s(context, settings.tableElapsedSize),
                           .badgeSize = s(context, settings.tableBadgeSize),
                           .ownerLabel = QStringLiteral("Dilnoza"),
                           .totalLabel = QStringLiteral("120 000"),
                           .elapsedLabel = QStringLiteral("25 min")};
  inputs.colourFrom(hallPaletteFor(kHallOccupiedPalette, settings.tableOccupiedBg));
  return inputs;
}

}  // namespace

WatchingCard::WatchingCard(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Starts from default settings, because the widget may not be in a window yet; HallTill makes it
  // without a parent. The first show event brings the real ones.
  card = new TableCard(kEn, inputsFor(PosSettings(), this));
  card->setFixedSize(220, 150);
  layout->addWidget(card);
  layout->addStretch(1);
}

// Show is handled as well as the change event, since settings may have changed before the card was
// in place. The event still goes on to QWidget.
bool WatchingCard::event(QEvent* event) {
  if (event->type() == QEvent::Show || event->type() == PosSettingsChangeEvent::type()) {
    follow();
  }
  return QWidget::event(event);
}

void WatchingCard::follow() {
  // Outside a settings scope the card keeps the inputs it has.
  if (PosSettingsScope::nearest(this) == nullptr) return;
  card->setInputs(inputsFor(ps(this), this));
}

HallTill::HallTill() : SettingsPanelTill({}, QStringLiteral("hall")) {
  // A plain child widget does not paint its palette's background by itself. The panel's dimming
  // test counts on the white.
  page->setAutoFillBackground(true);
  QPalette white = page->palette();
  white.setColor(QPalette::Window, Qt::white);
  page->setPalette(white);
  auto* hall = new QVBoxLayout(page);
  hall->setContentsMargins(24, 24, 24, 24);
  watching = new WatchingCard;
  hall->addWidget(watching);
}

std::string HallTill::savedText() {
  // Without the wait the text could predate the last edit. No record gives an empty string.
  store->waitForSaves();
  return preferences->getString(kPosSettingsKey).value_or("");
}

void HallTill::change(const std::function<void(PosSettings&)>& edit) {
  updateSettings(page, [edit](const PosSettings& old) { return old.copyWith(edit); });
  // Lets pending events run, so widgets that follow the settings can catch up before the caller
  // checks them.
  QCoreApplication::processEvents();
}

QWidget* HallTill::openPanel() {
  return openPanelWith([this] { showTableSettings(page, *container); }, [this] { return panel(); });
}

// Only the top route counts: with a question open above the panel this returns null although the
// panel is still there.
QWidget* HallTill::panel() const {
  Route* top = navigator->top();
  if (top == nullptr || top->isPage() || top->content() == nullptr) return nullptr;
  return top->content()->objectName() == QStringLiteral("TableSettings") ? top->content() : nullptr;
}

// Not the opposite of panel(): under a dialog both say no. An empty navigator does not count as
// closed either.
bool HallTill::panelClosed() const {
  return navigator->top() != nullptr && navigator->top()->isPage();
}

}  // namespace cashier
