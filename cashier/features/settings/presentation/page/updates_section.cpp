/*
 * Draws the settings card for application updates and keeps it in step with the updater's state.
 * The constructor builds the widgets once, registers the callback that sizes them, and only then
 * hands render() to the consumer. render() watches the language and the updater's state and sets
 * the texts, the install row and the button handlers from them. A press on install or check starts
 * a coroutine, while the versions button pushes a page on the navigator. The result of a check is
 * not handled at the press: it shows through the watched state.
 */
#include "cashier/features/settings/presentation/page/updates_section.h"

#include <limits>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/settings/presentation/page/scaled_sizes.h"
#include "cashier/features/settings/presentation/page/versions_screen.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/features/settings/presentation/settings_card.h"
#include "cashier/features/updates/presentation/update_install.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings_maintenance_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = maintenanceTexts;
using updater::UpdatePhase;

// No state counts as idle, and idle leaves the switch for the last return, so both read as up to
// date. At 40 percent the line is the downloading text followed by "40%"; a ready update without a
// version shows the ready text alone. There is no default, so a compiler that checks enum switches
// can point out a phase added later.
QString updateStatusText(const AppLocalizations& l10n,
                         const std::optional<updater::UpdaterState>& state) {
  switch (state ? state->phase : UpdatePhase::idle) {
    case UpdatePhase::checking:
      return l10n.text(texts::kChecking);
    case UpdatePhase::downloading:
      return l10n.text(texts::kDownloading) + QString::number(state->progressPercent) +
             QStringLiteral("%");
    case UpdatePhase::readyToApply:
      return l10n.text(texts::kReady) + state->version.value_or(QString());
    case UpdatePhase::error:
      return l10n.text(texts::kCheckFailed);
    case UpdatePhase::idle:
      break;
  }
  return l10n.text(texts::kUpToDate);
}

UpdatesSection::UpdatesSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("UpdatesSection"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const qreal wide = std::numeric_limits<qreal>::infinity();

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  m_status = new QLabel;
  m_status->setObjectName(QStringLiteral("updates-status"));
  column->addWidget(m_status);
  // Kept as an item instead of plain spacing because the sizing callback below changes its height.
  // The layout owns it.
  auto* statusGap = new QSpacerItem(0, 0);
  column->addSpacerItem(statusGap);

  // The button has a row widget of its own so that hiding the row also takes away the margin below
  // the button.
  m_applyRow = new QWidget;
  auto* applyColumn = new QVBoxLayout(m_applyRow);
  m_apply = new ui_kit::PosButton({.icon = ui_kit::Icon::systemUpdate, .minWidth = wide});
  m_apply->setObjectName(QStringLiteral("updates-apply"));
  applyColumn->addWidget(m_apply);
  column->addWidget(m_applyRow);

  auto* row = new QHBoxLayout;
  m_check =
      new ui_kit::PosButton({.icon = ui_kit::Icon::refresh, .minWidth = wide, .outlined = true});
  m_check->setObjectName(QStringLiteral("updates-check"));
  m_versions = new ui_kit::PosButton({.icon = ui_kit::Icon::history, .minWidth = wide});
  m_versions->setObjectName(QStringLiteral("updates-versions"));
  row->addWidget(m_check, 1);
  row->addWidget(m_versions, 1);
  column->addLayout(row);

  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  m_card = new SettingsCard(l10n.text(texts::kUpdatesCard), ui_kit::Icon::systemUpdate, body);
  frame->addWidget(m_card);

  // The callback runs again after the constructor has returned, so it copies the pointers to the
  // local layouts and the colours. The layouts and the spacer belong to this widget and live as
  // long as it does.
  m_sizes.add([=, this](const ScaledSizes::Px& px) {
    ui_kit::styleText(m_status, px(13), QFont::Normal, colors.textSecondary);
    statusGap->changeSize(0, px(12), QSizePolicy::Minimum, QSizePolicy::Fixed);
    applyColumn->setContentsMargins(0, 0, 0, px(8));
    row->setSpacing(px(8));
    // Changing a spacer item's size does not tell its layout, which would go on using the old gap
    // without this.
    column->invalidate();
    for (auto* button : {m_apply, m_check, m_versions}) ScaledSizes::sizeAction(this, button);
  });
  m_sizes.apply(this);
  // Comes last, since render() uses the status line, the install row and all three buttons.
  consumer.render([this] { render(); });
}

// The base class handles the event first and its answer is returned; m_sizes only looks at the
// event afterwards.
bool UpdatesSection::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  m_sizes.onEvent(this, event);
  return handled;
}

void UpdatesSection::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  const AsyncValue<updater::UpdaterState> watched = m_consumer.watch(updaterStateProvider);
  const std::optional<updater::UpdaterState>& state = watched.value();
  // While the provider has no value the card behaves as idle: no install row and no loading on the
  // check button.
  const UpdatePhase phase = state ? state->phase : UpdatePhase::idle;
  m_status->setText(updateStatusText(l10n, state));

  // Starts from the button's present options and changes only the label, so that the icon and the
  // other options set earlier are kept. setOptions() takes a whole set, not a difference.
  const auto labelled = [&](ui_kit::PosButton* button, const LocalizedText& label) {
    ui_kit::PosButton::Options options = button->options();
    options.label = l10n.text(label);
    return options;
  };

  const bool ready = phase == UpdatePhase::readyToApply;
  m_applyRow->setVisible(ready);
  auto apply = labelled(m_apply, texts::kApply);
  apply.onPressed = [this] { spawn(install()); };
  m_apply->setOptions(std::move(apply));

  auto check = labelled(m_check, texts::kCheck);
  // The scheduler ignores a press while an update waits to be installed.
  check.loading = phase == UpdatePhase::checking || phase == UpdatePhase::downloading;
  // The scheduler is looked up at the press, not when the card is drawn.
  check.onPressed = [this] { spawn(m_consumer.read(updaterSchedulerProvider)->tickOnce()); };
  m_check->setOptions(std::move(check));

  auto versions = labelled(m_versions, texts::kVersionsTitle);
  versions.onPressed = [this] { openVersions(); };
  m_versions->setOptions(std::move(versions));
}

// The flag is set before the first suspension, so a second press already finds it set. A false
// result shows the failure message; a true one shows nothing.
QCoro::Task<> UpdatesSection::install() {
  if (m_installing) co_return;
  // One install at a time: a second press while it runs does nothing.
  m_installing = true;
  auto task = installReadyUpdate(m_consumer.read(updaterPortProvider));
  const bool installed = co_await std::move(task);
  // Cleared whether or not the install worked, so that a failed one can be tried again.
  m_installing = false;
  if (!installed) showInstallFailure(this, *m_consumer.read(appLocalizationsProvider));
}

// The navigator is looked up before the page is made: without one above this widget, no page is
// left behind without an owner.
void UpdatesSection::openVersions() {
  Navigator* navigator = Navigator::of(this);
  if (navigator == nullptr) return;
  auto* page = makeConsumerWidget<VersionsScreen>(m_consumer.container());
  (void)navigator->push(pageRoute(page, QStringLiteral("versions")));
}

}  // namespace cashier

#include "moc_updates_section.cpp"
