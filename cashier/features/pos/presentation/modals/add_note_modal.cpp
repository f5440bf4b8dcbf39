/*
 * Edits a note in a text field, with chips that append ready-made phrases to it. The constructor
 * builds the fixed parts and draws the chips from the settings; the first show queues one load of
 * the recent notes, which may switch the chip source and draws the chips again. The chip area is
 * always rebuilt whole from the chosen source, the loaded notes and the settings, so state is
 * changed first and `renderChips` is called after. Saving closes the dialog before it runs the
 * save action and records the note.
 */
#include "cashier/features/pos/presentation/modals/add_note_modal.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/data/recent_notes_store.h"
#include "cashier/features/pos/presentation/modals/accent_chip.h"
#include "cashier/features/pos/presentation/modals/modal_parts.h"
#include "cashier/features/pos/presentation/panels/category_selector.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "cashier/l10n/pos/add_note_texts.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/icons.h"
#include "ui_kit/pos_button.h"
#include "ui_kit/pos_modal_tones.h"

namespace cashier {

namespace {

using namespace addNoteTexts;

constexpr int kWidth = 620;

// Reads the settings anew on every call, so a rebuild of the chips works with the suggestions of
// that moment.
std::vector<QString> suggestionsOf(const QWidget* context) {
  std::vector<QString> out;
  for (const std::string& text : ps(context).noteRecommendations) {
    out.push_back(QString::fromStdString(text));
  }
  return out;
}

// A chip of the note editor: a label after an optional icon, filled green when
// chosen; hover and choice move over the motion.
class NoteChip : public AccentChip {
 public:
  NoteChip(const QString& text, std::optional<ui_kit::Icon> icon, bool chosen, int height,
           const ui_kit::AppColorTokens& colors, QWidget* parent = nullptr)
      : AccentChip(ui_kit::PosModalTones::green(), chosen, height, colors, "note-chip-hover",
                   "note-chip-choice", parent) {
    setText(text);
    auto* row = new QHBoxLayout(this);
    // The inner sizes follow the chip's height: at 44 the side margins are 14, the text is 15 and
    // the icon 18.48.
    row->setContentsMargins(height / 3, 0, height / 3, 0);
    row->setSpacing(6);
    // The ink is settled once, here, and does not follow the choice motion. A chip whose choice
    // changes has to be built again, as `renderChips` does.
    const QColor ink = chosen ? ui_kit::PosModalTones::onAccent() : colors.textPrimary;
    if (icon) {
      auto* view =
          new ui_kit::IconView(*icon, height * 0.42, chosen ? ink : ui_kit::PosModalTones::green());
      // Icon and label let the pointer through, so the chip itself receives the hover and the
      // press.
      view->setAttribute(Qt::WA_TransparentForMouseEvents);
      row->addWidget(view);
    }
    m_label = ui_kit::styledLabel(text, qRound(height * 0.33), QFont::Medium, ink);
    m_label->setObjectName(QStringLiteral("note-chip-label-") + text);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label);
  }

  [[nodiscard]] QSize sizeHint() const override { return layout()->sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintGround(painter, 10);
  }

 private:
  QLabel* m_label;
};

// The scaled width, capped at 92% of the window: at a scale of 1, a window 600 wide gives 552 and
// one of 1000 gives the full 620. Without a context there is no window to measure, so the scaled
// width stands.
int noteWidthIn(const QWidget* context) {
  const int most = qRound(scaledSize(context, kWidth));
  if (context == nullptr) return most;
  return std::min(most, qRound(context->window()->width() * 0.92));
}

}  // namespace

DialogOptions noteDialogOptions(QWidget* context) {
  DialogOptions options;
  const int side = qRound(scaledSize(context, 16));
  const int top = qRound(scaledSize(context, 24));
  // The margins are computed once and captured by value. The size passed in is ignored, so they
  // stay the same whatever it is.
  options.margins = [side, top](const QSize&) { return QMargins(side, top, side, top); };
  return options;
}

// `l10n` is kept as a reference and used again whenever the chips are rebuilt, so it has to
// outlive the dialog. The parent also serves as the context for the scale, the width and the
// suggestions.
AddNoteModal::AddNoteModal(const AppLocalizations& l10n,
                           std::shared_ptr<RecentNotesStore> recentNotes,
                           std::optional<QString> currentNote, QString target, OnSave onSave,
                           QWidget* parent)
    : DialogPanel(noteWidthIn(parent), parent),
      m_l10n(l10n),
      m_recentNotes(std::move(recentNotes)),
      m_onSave(std::move(onSave)) {
  setObjectName(QStringLiteral("note-panel"));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto s = [parent](qreal v) { return qRound(scaledSize(parent, v)); };
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(s(20), s(16), s(20), s(16));
  column->setSpacing(s(10));

  auto* caption =
      ui_kit::styledLabel(l10n.text(kComment).toUpper(), s(18), QFont::Bold, colors.textPrimary);
  caption->setObjectName(QStringLiteral("note-caption"));
  column->addWidget(caption);
  // A target of blanks alone counts as none, and its line is left out of the column altogether.
  if (!target.trimmed().isEmpty()) {
    auto* label = ui_kit::styledLabel(target, s(14), QFont::Normal, colors.textSecondary);
    label->setObjectName(QStringLiteral("note-target"));
    column->addWidget(label);
  }
  auto* divider = new QFrame;
  ui_kit::setThemeRole(divider, ui_kit::ThemeRole::divider);
  divider->setFixedHeight(1);
  column->addWidget(divider);

  auto* box = new QFrame;
  box->setObjectName(QStringLiteral("note-field-box"));
  auto* boxLayout = new QVBoxLayout(box);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  m_field = new QPlainTextEdit(currentNote.value_or(QString()));
  m_field->setObjectName(QStringLiteral("note-field"));
  m_field->setPlaceholderText(l10n.text(kHint));
  m_field->setMinimumHeight(s(96));
  boxLayout->addWidget(m_field);
  column->addWidget(box);

  // An empty container for now; `renderChips` fills its rows and hides it when there is nothing to
  // offer.
  m_chips = new QWidget;
  m_chipRows = new QVBoxLayout(m_chips);
  m_chipRows->setContentsMargins(0, 0, 0, 0);
  m_chipRows->setSpacing(s(8));
  column->addWidget(m_chips);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(s(12));
  // Cancelling only closes the dialog: the save action is not called and nothing is added to the
  // recent notes.
  auto* cancel = new ui_kit::PosButton({.label = l10n.text(kCancel).toUpper(),
                                        .onPressed =
                                            [this] {
                                              if (auto* nav = Navigator::of(this)) nav->pop();
                                            },
                                        .color = colors.textSecondary,
                                        .minWidth = qInf(),
                                        .height = scaledSize(parent, 56),
                                        .outlined = true});
  cancel->setObjectName(QStringLiteral("note-cancel"));
  auto* saveButton = new ui_kit::PosButton({.label = l10n.text(kSave).toUpper(),
                                            .onPressed = [this] { save(); },
                                            .color = ui_kit::PosModalTones::green(),
                                            .minWidth = qInf(),
                                            .height = scaledSize(parent, 56)});
  saveButton->setObjectName(QStringLiteral("note-save"));
  footer->addWidget(cancel, 1);
  footer->addWidget(saveButton, 1);
  column->addLayout(footer);

  // No recent notes are loaded yet, so this first pass can show the settings' suggestions alone.
  // It needs the container and its layout from above.
  renderChips();
}

// A widget can be shown more than once, but `loadRecent` appends to `m_recent` without clearing
// it; the flag keeps a later show from doubling the notes.
void AddNoteModal::showEvent(QShowEvent* event) {
  DialogPanel::showEvent(event);
  if (m_loadStarted) return;
  m_loadStarted = true;
  // Queued, so the load runs from the event loop after this show event has been handled. With the
  // dialog as context, the call is dropped if the dialog is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { loadRecent(); }, Qt::QueuedConnection);
}

void AddNoteModal::loadRecent() {
  // The dialog may have closed before the notes came.
  if (!isVisible() || !m_recentNotes) return;
  for (const std::string& note : m_recentNotes->list()) {
    m_recent.push_back(QString::fromStdString(note));
  }
  // The recent notes win only when the settings suggest nothing.
  if (suggestionsOf(parentWidget()).empty() && !m_recent.empty()) m_source = Source::recent;
  // Needed even when the source stays the same, as the chip for the recent notes can appear only
  // now.
  renderChips();
}

// Clears the chip area and builds it again: a row of source chips on top, the chosen source's
// texts below. It reads `m_source` and `m_recent`, so callers update them first.
void AddNoteModal::renderChips() {
  // A row of chips is a layout: its chips go first, then the row (deleting
  // the row as a layout and again as an item would free it twice).
  while (QLayoutItem* item = m_chipRows->takeAt(0)) {
    if (QLayout* row = item->layout()) {
      while (QLayoutItem* chip = row->takeAt(0)) {
        // A layout item does not own its widget, so both are deleted. The stretch that ends the
        // source row has no widget, and deleting null does nothing.
        delete chip->widget();
        delete chip;
      }
    }
    delete item->widget();
    delete item;
  }
  const std::vector<QString> suggestions = suggestionsOf(parentWidget());
  // Hiding the container also frees its place in the column, so no gap is left between the field
  // and the footer.
  m_chips->setVisible(!m_recent.empty() || !suggestions.empty());
  if (m_recent.empty() && suggestions.empty()) return;
  const int height = qRound(scaledSize(parentWidget(), 44));
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  const auto sourceChip = [&](const LocalizedText& label, ui_kit::Icon icon, Source source,
                              const char* key) {
    auto* chip = new NoteChip(m_l10n.text(label), icon, m_source == source, height, colors);
    chip->setObjectName(QLatin1String(key));
    connect(chip, &QAbstractButton::clicked, this, [this, source] {
      m_source = source;
      renderChips();
    });
    return chip;
  };
  auto* sources = new QHBoxLayout;
  sources->setSpacing(qRound(scaledSize(parentWidget(), 8)));
  // A source gets its chip only when it has texts, so a switch between the two appears only when
  // both have some.
  if (!m_recent.empty()) {
    sources->addWidget(
        sourceChip(kRecent, ui_kit::Icon::history, Source::recent, "note-source-recent"));
  }
  if (!suggestions.empty()) {
    sources->addWidget(sourceChip(kSuggestions, ui_kit::Icon::localOffer, Source::recommended,
                                  "note-source-recommended"));
  }
  sources->addStretch();
  m_chipRows->addLayout(sources);

  auto* presets = new QWidget;
  const int gap = qRound(scaledSize(parentWidget(), 8));
  auto* flow = new ui_kit::FlowLayout(gap, gap, presets);
  flow->setContentsMargins(0, 0, 0, 0);
  for (const QString& text : m_source == Source::recent ? m_recent : suggestions) {
    // These chips are never drawn as chosen: a tap adds text to the field, and the same chip can
    // be tapped again.
    auto* chip = new NoteChip(text, std::nullopt, false, height, colors);
    chip->setObjectName(QStringLiteral("note-chip-") + text);
    connect(chip, &QAbstractButton::clicked, this, [this, text] { appendChip(text); });
    flow->addWidget(chip);
  }
  m_chipRows->addWidget(presets);
}

void AddNoteModal::appendChip(const QString& chip) {
  // Blanks count as text: a chip then follows them after the separator.
  const QString old = m_field->toPlainText();
  // "No salt" and the chip "extra hot" give "No salt, extra hot"; an empty field takes the chip
  // alone, without a separator.
  m_field->setPlainText(old.isEmpty() ? chip : old + QStringLiteral(", ") + chip);
  // Replacing the whole text puts the cursor back at the start; this lets the cashier type on
  // after the chip.
  m_field->moveCursor(QTextCursor::End);
}

// An empty note is passed on like any other, since that is how an existing note gets cleared.
void AddNoteModal::save() {
  const QString note = m_field->toPlainText().trimmed();
  // The action and the store are copied before the pop, because closing may destroy the dialog and
  // its members with it. After the pop only these locals are used.
  const OnSave onSave = m_onSave;
  const auto store = m_recentNotes;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (onSave) onSave(note);
  // Started without waiting for it, so the save action does not depend on how the recording ends.
  // The copied pointer holds the store while the call is made.
  if (store) spawn(store->add(note.toStdString()));
}

}  // namespace cashier

#include "moc_add_note_modal.cpp"
