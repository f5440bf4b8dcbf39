/*
 * Builds the panel for an empty menu in two stages. The constructor lays out the fixed parts once:
 * icon, title, hint, a blank error label and a bare button. A render callback then fills the error
 * label and the button from the watched sync state, so those two widgets have to exist before it
 * is registered.
 */
#include "cashier/features/pos/presentation/menu_empty_diagnostic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/features/pos/application/menu_sync_controller.h"
#include "cashier/features/pos/providers/menu_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/pos/menu_area_texts.h"
#include "cashier/l10n/pos/menu_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/icons.h"
#include "ui_kit/menu_tones.h"
#include "ui_kit/pos_button.h"

namespace cashier {

using menuAreaTexts::kEmptyHint;
using menuAreaTexts::kSyncButton;
using menuAreaTexts::kSyncError;
using menuAreaTexts::kSyncing;

// The render callback keeps a reference to `consumer`, which therefore has to outlive it; `onSync`
// is copied into the callback.
TerminalMenuArea::Diagnostic::Diagnostic(Consumer& consumer, std::function<void()> onSync) {
  setObjectName(QStringLiteral("menu-empty-diagnostic"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const AppLocalizations& l10n = *consumer.read(appLocalizationsProvider);
  auto* outer = new QVBoxLayout(this);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the content grow to the viewport, so the stretches above and below can centre it; in a
  // short window it scrolls instead.
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  outer->addWidget(scroll);
  auto* body = new QWidget;
  body->setAutoFillBackground(false);
  // The holder takes the full width while the body stops at 480, and the row centres it in what is
  // left: in 800 free pixels, about 160 stay on either side.
  body->setMaximumWidth(480);
  auto* holder = new QWidget;
  holder->setAutoFillBackground(false);
  auto* centering = new QHBoxLayout(holder);
  centering->addWidget(body);
  scroll->setWidget(holder);
  auto* column = new QVBoxLayout(body);
  column->setSpacing(12);
  column->addStretch();
  column->addWidget(new ui_kit::IconView(ui_kit::Icon::restaurantMenu, 56, colors.textMuted), 0,
                    Qt::AlignHCenter);
  auto* title =
      ui_kit::styledLabel(l10n.text(menuTexts::kNoProducts), 20, QFont::Bold, colors.textPrimary);
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* hint = ui_kit::styledLabel(l10n.text(kEmptyHint), 14, QFont::Normal, colors.textSecondary);
  hint->setWordWrap(true);
  hint->setAlignment(Qt::AlignCenter);
  column->addWidget(hint);
  m_error = ui_kit::styledLabel(QString(), 13, QFont::Medium, ui_kit::MenuTones::error());
  m_error->setObjectName(QStringLiteral("menu-sync-error"));
  m_error->setWordWrap(true);
  m_error->setMargin(10);
  // A label paints no ground by default; this makes it fill itself with the Window colour set in
  // the palette below.
  m_error->setAutoFillBackground(true);
  QPalette tint = m_error->palette();
  tint.setColor(QPalette::Window, ui_kit::MenuTones::errorGround());
  m_error->setPalette(tint);
  column->addWidget(m_error);
  m_button = new ui_kit::PosButton({.color = ui_kit::MenuTones::accent(), .height = 48});
  m_button->setObjectName(QStringLiteral("menu-sync-button"));
  column->addWidget(m_button, 0, Qt::AlignHCenter);
  column->addStretch();

  consumer.render([this, &consumer, onSync] {
    const MenuSyncState sync = consumer.watch(menuSyncProvider);
    const AppLocalizations& texts = *consumer.read(appLocalizationsProvider);
    m_error->setVisible(sync.lastError != nullptr);
    if (sync.lastError) {
      // Set only while there is an error: the label is hidden otherwise, and there would be no
      // message to read.
      m_error->setText(
          texts.text(kSyncError).arg(QString::fromStdString(sync.lastError->message())));
    }
    // Starts from the button's present options, so what is not set here, such as its colour and
    // its height of 48, survives the update.
    ui_kit::PosButton::Options options = m_button->options();
    options.loading = sync.syncing;
    options.label = texts.text(sync.syncing ? kSyncing : kSyncButton);
    options.icon = ui_kit::Icon::refresh;
    // An empty action while a sync runs keeps a second press from starting another one.
    options.onPressed = sync.syncing ? std::function<void()>() : onSync;
    // A disabled button keeps the green while it syncs.
    options.disabledColor = ui_kit::MenuTones::accent();
    options.disabledForegroundColor = ui_kit::MenuTones::onAccent();
    m_button->setOptions(options);
  });
}

}  // namespace cashier
