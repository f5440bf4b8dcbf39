/*
 * Shows a title bar over a scrolling column of section cards and builds both again when the
 * language or the scale differs from what they were built with. The consumer's render callback and
 * the show and scale events both lead to build(), which compares the current localizations and
 * scale with the pair it remembered and returns early if neither changed. Otherwise it deletes the
 * bar and the scroll area, makes new ones, fills the column through place() and restores the
 * scroll offset.
 */
#include "cashier/features/settings/presentation/page/settings_screen.h"

#include <utility>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/features/settings/presentation/page/manage_sessions_section.h"
#include "cashier/features/settings/presentation/page/preference_sections.h"
#include "cashier/features/settings/presentation/page/printer_section.h"
#include "cashier/features/settings/presentation/page/scale_section.h"
#include "cashier/features/settings/presentation/page/settings_info_sections.h"
#include "cashier/features/settings/presentation/page/updates_section.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings/settings_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

// Passed to setMaximumWidth as it stands, unlike the lengths that go through px, so the limit
// stays 720 at each scale.
constexpr int kColumnWidth = 720;

}  // namespace

SettingsScreen::SettingsScreen(Consumer& consumer, std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), m_consumer(consumer), m_onBack(std::move(onBack)) {
  setObjectName(QStringLiteral("SettingsScreen"));
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);
  // Comes after the outer layout is made, because build() adds the bar and the scroll area to
  // m_layout.
  m_consumer.render([this] {
    // The watch ties this callback to the language. build() only reads the same provider, since
    // event() also calls it outside a render.
    m_consumer.watch(appLocalizationsProvider);
    build();
  });
}

SettingsScreen::~SettingsScreen() = default;

bool SettingsScreen::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // Built before the screen was under the settings holder, or the scale
  // changed: sizes are set once, so the column is built again.
  if (event->type() == QEvent::Show || event->type() == PosSettingsChangeEvent::type()) {
    if (ps(this).globalScale != m_builtScale) build();
  }
  return handled;
}

void SettingsScreen::build() {
  const AppLocalizations* l10n = m_consumer.read(appLocalizationsProvider);
  const double scale = ps(this).globalScale;
  // The first build has no m_scroll and so is never skipped. The language is compared by the
  // address of its object, which is all m_builtLanguage keeps.
  if (m_scroll && scale == m_builtScale && l10n == m_builtLanguage) return;
  m_builtScale = scale;
  m_builtLanguage = l10n;
  // Taken before the old scroll area is deleted; the first build has none and starts at 0. Both
  // widgets are held in QPointers, so deleting them when null does nothing.
  const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
  delete m_bar;
  delete m_scroll;

  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const auto px = [this](qreal v) { return qRound(s(this, v)); };
  setAutoFillBackground(true);
  QPalette page = palette();
  page.setColor(QPalette::Window, colors.background);
  setPalette(page);

  m_bar = new QWidget(this);
  ui_kit::setThemeRole(m_bar, ui_kit::ThemeRole::appBar);
  m_bar->setAttribute(Qt::WA_StyledBackground);
  m_bar->setFixedHeight(px(56));
  auto* barRow = new QHBoxLayout(m_bar);
  barRow->setContentsMargins(px(8), 0, px(8), 0);
  barRow->setSpacing(px(8));
  auto* back = new ui_kit::PosButton({.onPressed =
                                          [this] {
                                            // An empty std::function throws when called, so a
                                            // screen made without a callback ignores the press.
                                            if (m_onBack) m_onBack();
                                          },
                                      .icon = ui_kit::Icon::arrowBack,
                                      .color = colors.header,
                                      .foregroundColor = colors.onHeader,
                                      .height = s(this, 40)},
                                     m_bar);
  back->setObjectName(QStringLiteral("settings-back"));
  barRow->addWidget(back);
  auto* title = ui_kit::styledLabel(l10n->text(settingsTexts::kTitle), px(20), QFont::DemiBold,
                                    colors.onHeader);
  title->setObjectName(QStringLiteral("settings-title"));
  barRow->addWidget(title, 1);
  m_layout->addWidget(m_bar);

  m_scroll = new QScrollArea(this);
  m_scroll->setObjectName(QStringLiteral("settings-scroll"));
  // Makes the content follow the viewport's width; at its own size hint the stretches below would
  // have no spare width to share.
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Under the screen from the start, so that its cards read the holder's scale.
  auto* content = new QWidget(m_scroll);
  content->setAutoFillBackground(false);
  auto* centring = new QHBoxLayout(content);
  centring->setContentsMargins(px(16), px(16), px(16), px(16));
  centring->setSpacing(0);
  auto* column = new QWidget(content);
  column->setObjectName(QStringLiteral("settings-column"));
  column->setMaximumWidth(kColumnWidth);
  // The column takes the width up to its limit and the two stretches the rest.
  centring->addStretch(1);
  // With 1000 px inside the margins the column stops at 720 and each stretch gets 140; with 500 it
  // takes 1000 of 1002 shares, about 499.
  centring->addWidget(column, 1000);
  centring->addStretch(1);
  m_column = new QVBoxLayout(column);
  m_column->setContentsMargins(0, 0, 0, 0);
  m_column->setSpacing(0);

  ProviderContainer& container = m_consumer.container();
  place(makeConsumerWidget<AppearanceSection>(container, column));
  place(makeConsumerWidget<CustomizationSection>(container, column));
  place(makeConsumerWidget<KeyboardSection>(container, column));
  // This section carries its own gap, so place() adds none; otherwise two gaps would follow it.
  place(makeConsumerWidget<ReadyAlertSection>(container, column), true);
  place(makeConsumerWidget<NoteRecommendationsSection>(container, column));
  place(makeConsumerWidget<LanguageSection>(container, column));
  place(makeConsumerWidget<ReceiptLanguageSection>(container, column));
  place(makeConsumerWidget<PrinterSection>(container, column));
  place(makeConsumerWidget<ScaleSection>(container, column));
  place(makeConsumerWidget<FiscalSection>(container, column));
  place(makeConsumerWidget<ManageSessionsSection>(container, column));
  place(makeConsumerWidget<UpdatesSection>(container, column));
  place(makeConsumerWidget<AboutSection>(container, column));
  place(makeConsumerWidget<DiagnosticsSection>(container, DiagnosticsSection::FolderOpener{},
                                               column));
  // Takes the spare height when the cards are shorter than the viewport, so they stay at the top.
  m_column->addStretch(1);

  m_scroll->setWidget(content);
  m_layout->addWidget(m_scroll, 1);
  if (scrolled > 0) {
    // Once the new column is laid out and the bar knows its range.
    QTimer::singleShot(
        0, m_scroll, [bar = m_scroll->verticalScrollBar(), scrolled] { bar->setValue(scrolled); });
  }
}

void SettingsScreen::place(QWidget* section, bool bringsOwnGap) {
  m_column->addWidget(section);
  // The gap is a spacer of its own and the layout's spacing is 0, which lets a single section go
  // without.
  if (!bringsOwnGap) m_column->addSpacing(qRound(s(this, 16)));
}

}  // namespace cashier
