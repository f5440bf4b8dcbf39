/*
 * Shows the published releases and switches the application to the one chosen. The constructor
 * builds a stack of three pages (spinner, error, list) and starts load(), which ends on the error
 * or fills the list. A row's button starts rollbackTo(), which asks for confirmation, marks the
 * page busy and leaves the download and restart to switchRelease(). m_busy and m_rows tie this
 * together: setBusy() goes through the rows and applyButton() turns each button on or off.
 */
#include "cashier/features/settings/presentation/page/versions_screen.h"

#include <memory>
#include <optional>
#include <utility>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "cashier/core/providers/consumer.h"
#include "cashier/core/ui/message_bar_host.h"
#include "cashier/core/ui/message_bar_margin.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/core/widgets/confirm_dialog.h"
#include "cashier/core/widgets/page_app_bar.h"
#include "cashier/features/updates/providers/updater_providers.h"
#include "cashier/l10n/locale_notifier.h"
#include "cashier/l10n/settings_maintenance_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/spinner.h"
#include "updater/version_compare.h"

namespace cashier {

namespace texts = maintenanceTexts;

namespace {

// Not a member of the page: a switch that was started runs to its end, the
// restart included, when the page is gone. Answers false when it failed.
QCoro::Task<bool> switchRelease(std::shared_ptr<updater::VelopackPort> port, QString channel) {
  // The same options serve the download and the apply, so both work on one channel. A downgrade is
  // allowed because the chosen release may be older than the running one. The port and the channel
  // are parameters by value and so live in the coroutine's frame across both waits.
  const updater::UpdateChannelOptions options{.channel = channel, .allowDowngrade = true};
  try {
    // Both steps are inside the try, so an exception from either call or from waiting for it
    // becomes false. A download of 1.103.13 goes on to the apply and gives true; a download that
    // throws gives false and nothing is applied.
    auto download = port->checkAndDownload(options);
    const std::optional<QString> downloaded = co_await std::move(download);
    // A channel without a release ends the switch without a word.
    if (!downloaded) co_return true;
    auto apply = port->applyAndRestart(options);
    co_await std::move(apply);
  } catch (...) {
    co_return false;
  }
  co_return true;
}

// Equal stretches above and below keep the content in the middle. The widget has no parent yet;
// the stack it is added to takes it over.
QWidget* centred(QWidget* content) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addStretch();
  column->addWidget(content, 0, Qt::AlignHCenter);
  column->addStretch();
  return page;
}

}  // namespace

VersionsScreen::VersionsScreen(Consumer& consumer, QWidget* parent)
    : QWidget(parent), m_consumer(consumer) {
  setObjectName(QStringLiteral("VersionsScreen"));
  // Must come before load(): a QCoro task starts running when it is called, and load() turns the
  // pages that build() makes.
  build();
  spawn(load());
}

void VersionsScreen::build() {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  m_body = buildPageWithAppBar(this, l10n.text(texts::kVersionsTitle), QStringLiteral("versions"));

  auto* spinner = new ui_kit::Spinner(3.0);
  spinner->setFixedSize(s(40), s(40));
  m_loading = centred(spinner);
  m_loading->setObjectName(QStringLiteral("versions_loading"));
  m_body->addWidget(m_loading);

  auto* failed = ui_kit::styledLabel(l10n.text(texts::kVersionsFailed), s(15), QFont::Normal,
                                     colors.textSecondary);
  failed->setObjectName(QStringLiteral("versions_error_text"));
  failed->setAlignment(Qt::AlignCenter);
  failed->setWordWrap(true);
  m_error = centred(failed);
  m_error->setObjectName(QStringLiteral("versions_error"));
  m_body->addWidget(m_error);

  auto* scroll = new QScrollArea;
  m_scroll = scroll;
  scroll->setObjectName(QStringLiteral("versions_list"));
  scroll->setFrameShape(QFrame::NoFrame);
  // The list takes the width of the viewport, so long notes wrap; the horizontal scroll bar is
  // off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_list = new QWidget;
  m_column = new QVBoxLayout(m_list);
  m_column->setContentsMargins(s(16), s(16), s(16), s(16));
  m_column->setSpacing(s(8));
  // This stretch stays the last item and keeps a short list at the top; showReleases() inserts the
  // rows before it.
  m_column->addStretch(1);
  scroll->setWidget(m_list);
  // The scroll area fills its content's background; the page's shows through.
  m_list->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  m_body->addWidget(scroll);
  m_body->setCurrentWidget(m_loading);
}

QCoro::Task<> VersionsScreen::load() {
  const std::shared_ptr<updater::ReleaseApi> api = m_consumer.read(releaseApiProvider);
  // Stays empty when the request throws, so one check below covers a thrown failure and an answer
  // without a list. A list with no entries is a value and goes on to showReleases().
  std::optional<std::vector<updater::ReleaseVersion>> releases;
  try {
    auto request = api->versions();
    releases = co_await std::move(request);
  } catch (...) {
    // Any failure of the list reads the same.
  }
  if (!releases) {
    m_body->setCurrentWidget(m_error);
    co_return;
  }
  showReleases(*releases);
}

void VersionsScreen::showReleases(const std::vector<updater::ReleaseVersion>& releases) {
  for (const auto& release : releases) {
    // Taken before makeRow() adds to m_rows, so it is both the index in the layout and the number
    // in the row's name. Three releases get 0, 1 and 2, and the stretch ends up at 3.
    const int position = static_cast<int>(m_rows.size());
    m_column->insertWidget(position, makeRow(release, position));
  }
  // Also reached with no releases, which leaves an empty list on screen instead of the spinner.
  m_body->setCurrentWidget(m_scroll);
}

// Besides building the card it appends to m_rows, so it must be called once per release and with
// the size of m_rows as the position.
QWidget* VersionsScreen::makeRow(const updater::ReleaseVersion& release, int position) {
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  const ui_kit::AppColorTokens colors = ui_kit::AppColors::of(this);
  const auto s = [this](qreal v) { return qRound(scaledSize(this, v)); };
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("version_row_") + QString::number(position));
  ui_kit::setThemeRole(card, ui_kit::ThemeRole::card);
  auto* lines = new QVBoxLayout(card);
  lines->setContentsMargins(s(12), s(12), s(12), s(12));
  lines->setSpacing(s(8));

  auto* line = new QHBoxLayout;
  line->setSpacing(0);
  auto* label = ui_kit::styledLabel(QStringLiteral("v") + release.version, 18, QFont::DemiBold,
                                    colors.textPrimary);
  label->setObjectName(QStringLiteral("version_label"));
  // A QLabel guesses the format by default; the version comes from the service and must appear as
  // the characters it has.
  label->setTextFormat(Qt::PlainText);
  line->addWidget(label, 1);
  // The date is that of the till's own time zone: 2025-02-14T23:30:00Z reads 2025-02-15 at UTC+5.
  // A release without a date gets no label.
  if (release.publishedAt) {
    auto* date = ui_kit::styledLabel(
        release.publishedAt->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")), s(13),
        QFont::Normal, colors.textSecondary);
    date->setObjectName(QStringLiteral("version_date"));
    line->addWidget(date);
  }
  line->addSpacing(s(12));
  auto* button = new ui_kit::PosButton({.label = l10n.text(texts::kSwitchToThis),
                                        .height = scaledSize(this, 40),
                                        .outlined = true,
                                        .fontSize = scaledSize(this, 14)});
  button->setObjectName(QStringLiteral("version_switch"));
  line->addWidget(button);
  lines->addLayout(line);

  // Missing and empty notes are treated alike: no label, and so no gap below the line.
  if (release.notesMd && !release.notesMd->isEmpty()) {
    auto* notes = ui_kit::styledLabel(*release.notesMd, s(13), QFont::Normal, colors.textSecondary);
    notes->setObjectName(QStringLiteral("version_notes"));
    notes->setTextFormat(Qt::PlainText);
    notes->setWordWrap(true);
    lines->addWidget(notes);
  }
  // The row goes in before its button is set up, as applyButton() takes its release and button
  // from it. The button belongs to the card; the row only points to it.
  m_rows.push_back({release, button});
  applyButton(m_rows.back());
  return card;
}

// A button without a handler is disabled, so this one choice decides both the look and the press.
// While no switch runs, "1.104.0" gets a handler and "../x" does not.
void VersionsScreen::applyButton(const Row& row) {
  ui_kit::PosButton::Options options = row.button->options();
  // A version that could not name its channel safely is never offered.
  if (m_busy || !updater::isChannelSafeVersion(row.release.version)) {
    options.onPressed = nullptr;
  } else {
    // The handler keeps its own copy of the release, because m_rows may move its elements as it
    // grows.
    options.onPressed = [this, release = row.release] { spawn(rollbackTo(release)); };
  }
  row.button->setOptions(std::move(options));
}

void VersionsScreen::setBusy(bool busy) {
  // Set before the loop, since applyButton() reads it for each row.
  m_busy = busy;
  for (const Row& row : m_rows) applyButton(row);
}

// The release is taken by value: setBusy() below replaces the button's handler, and with it the
// copy that the handler held, while this coroutine still runs.
QCoro::Task<> VersionsScreen::rollbackTo(updater::ReleaseVersion release) {
  if (m_busy || !updater::isChannelSafeVersion(release.version)) co_return;
  const AppLocalizations& l10n = *m_consumer.read(appLocalizationsProvider);
  ConfirmDialogTexts question{
      .title = l10n.text(texts::kSwitchTitle),
      .body = l10n.text(texts::kSwitchBefore) + release.version + l10n.text(texts::kSwitchAfter),
      .cancel = l10n.text(texts::kCancel),
      .confirm = l10n.text(texts::kSwitch)};
  auto asking = showConfirmDialog(this, std::move(question), QStringLiteral("versions-switch"));
  const std::optional<bool> answer = co_await std::move(asking);
  // The answer may be no or missing, and both end here. m_busy is looked at again because another
  // switch may have started while the question was open.
  if (answer != true || m_busy) co_return;
  // Comes before switchRelease() is called, which starts its work at once, so the buttons are off
  // from the beginning.
  setBusy(true);
  auto switching = switchRelease(m_consumer.read(updaterPortProvider),
                                 updater::rollbackChannel(release.version));
  const bool switched = co_await std::move(switching);
  if (!switched) {
    // Without a message bar host above the page the failure stays unreported, but the buttons are
    // still freed.
    if (auto* bars = MessageBarHost::of(this)) {
      bars->show({.text = m_consumer.read(appLocalizationsProvider)->text(texts::kSwitchFailed),
                  .margin = snackBarMarginAboveVersionPill(this)});
    }
  }
  // Reached after a failure, after a channel without a release, and after an apply that returned,
  // so that another release can be chosen.
  setBusy(false);
}

}  // namespace cashier

#include "moc_versions_screen.cpp"
