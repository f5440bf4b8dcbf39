/*
 * Builds a settings card with a description and one button, and opens the sessions screen once an
 * approval has named an approver. The constructor creates the widgets without texts, puts their
 * sizes in a function kept by m_sizes, and hands render() to the consumer, which fills in the
 * texts. A tap spawns manage(), a coroutine that waits for the approval and then pushes the page
 * with the approver it got.
 */
#include "cashier/features/settings/presentation/page/manage_sessions_section.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <QLabel>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/features/auth/presentation/permission_gates.h"
#include "cashier/features/settings/presentation/settings_card.h"
#include "cashier/features/shifts/presentation/manage_sessions_screen.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings_maintenance_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/text_label.h"

namespace cashier {

namespace texts = maintenanceTexts;

ManageSessionsSection::ManageSessionsSection(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("ManageSessionsSection"));
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  m_description = new QLabel;
  m_description->setObjectName(QStringLiteral("sessions-description"));
  m_description->setWordWrap(true);
  column->addWidget(m_description);
  // Made without a label: render() adds it, and again for each new set of localizations.
  m_button = new ui_kit::PosButton({.onPressed = [this] { spawn(manage()); },
                                    .icon = ui_kit::Icon::manageAccounts,
                                    .minWidth = std::numeric_limits<qreal>::infinity()});
  m_button->setObjectName(QStringLiteral("sessions-manage"));
  column->addWidget(m_button);
  auto* frame = new QVBoxLayout(this);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(
      new SettingsCard(l10n.text(texts::kSessionsCard), ui_kit::Icon::manageAccounts, body));
  // The scaled sizes are set inside this function, not inline, so that m_sizes can run it again
  // later. It copies the layout pointer and the colors, and reaches the label and the button
  // through this.
  m_sizes.add([=, this](const ScaledSizes::Px& px) {
    column->setSpacing(px(12));
    ui_kit::styleText(m_description, px(13), QFont::Normal, colors.textPrimary);
    ScaledSizes::sizeAction(this, m_button);
  });
  m_sizes.apply(this);
  consumer.render([this] { render(); });
}

bool ManageSessionsSection::event(QEvent* event) {
  // The base class goes first, and its answer is the one returned: m_sizes only looks on.
  const bool handled = QWidget::event(event);
  m_sizes.onEvent(this, event);
  return handled;
}

void ManageSessionsSection::render() {
  const AppLocalizations& l10n = *m_consumer.watch(appLocalizationsProvider);
  m_description->setText(l10n.text(texts::kSessionsDescription));
  // A copy of the present options with a new label, so the tap handler, icon and width from the
  // constructor survive.
  ui_kit::PosButton::Options options = m_button->options();
  options.label = l10n.text(texts::kSessionsButton);
  m_button->setOptions(std::move(options));
}

QCoro::Task<> ManageSessionsSection::manage() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  auto approval =
      requireManagerApproval(this, m_consumer.container(), l10n.text(texts::kSessionsDescription),
                             l10n.text(texts::kApprovalTitle));
  const std::optional<std::string> approver = co_await std::move(approval);
  // No approver means no approval, and the section stays as it was.
  if (!approver) co_return;
  // Looked up after the wait, so the page goes to the navigator the section is under by then.
  Navigator* navigator = Navigator::of(this);
  if (navigator == nullptr) co_return;
  // The page gets the same container, so it shares its providers with this section.
  auto* page = makeConsumerWidget<ManageSessionsScreen>(m_consumer.container(),
                                                        QString::fromStdString(*approver));
  (void)navigator->push(pageRoute(page, QStringLiteral("manage-sessions")));
}

}  // namespace cashier

#include "moc_manage_sessions_section.cpp"
