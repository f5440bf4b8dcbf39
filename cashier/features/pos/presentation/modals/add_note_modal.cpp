#include "cashier/features/pos/presentation/modals/add_note_modal.h"

#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QVBoxLayout>

#include "cashier/core/async/exception_boundary.h"
#include "cashier/core/ui/navigator.h"
#include "cashier/core/ui/scaled_size.h"
#include "cashier/features/pos/data/recent_notes_store.h"
#include "cashier/features/settings/presentation/pos_settings_scope.h"
#include "cashier/l10n/app_localizations.h"
#include "ui_kit/app_color_tokens.h"
#include "ui_kit/app_theme.h"
#include "ui_kit/flow_layout.h"
#include "ui_kit/pos_button.h"

namespace cashier {

namespace {

constexpr LocalizedText kComment{"Comment", "Комментарий", "Izoh", "Изоҳ"};
constexpr LocalizedText kHint{"Write an additional note...",
                              "Напишите дополнительное примечание...",
                              "Qo'shimcha eslatma yozing...", "Қўшимча эслатма ёзинг..."};
constexpr LocalizedText kRecent{"Recent", "Недавние", "So'nggi", "Сўнгги"};
constexpr LocalizedText kSuggestions{"Suggestions", "Рекомендации", "Tavsiyalar", "Тавсиялар"};
constexpr LocalizedText kCancel{"Cancel", "Отмена", "Bekor qilish", "Бекор қилиш"};
constexpr LocalizedText kSave{"Save", "Сохранить", "Saqlash", "Сақлаш"};

constexpr int kWidth = 620;
const QColor kGreen(0xFF38A169);

std::vector<QString> suggestionsOf(const QWidget* context) {
  std::vector<QString> out;
  for (const std::string& text : ps(context).noteRecommendations) {
    out.push_back(QString::fromStdString(text));
  }
  return out;
}

}  // namespace

AddNoteModal::AddNoteModal(const AppLocalizations& l10n,
                           std::shared_ptr<RecentNotesStore> recentNotes,
                           std::optional<QString> currentNote, QString target, OnSave onSave,
                           QWidget* parent)
    : DialogPanel(qRound(scaledSize(parent, kWidth)), parent),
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

  m_chips = new QWidget;
  m_chipRows = new QVBoxLayout(m_chips);
  m_chipRows->setContentsMargins(0, 0, 0, 0);
  m_chipRows->setSpacing(s(8));
  column->addWidget(m_chips);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(s(12));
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
                                            .color = kGreen,
                                            .minWidth = qInf(),
                                            .height = scaledSize(parent, 56)});
  saveButton->setObjectName(QStringLiteral("note-save"));
  footer->addWidget(cancel, 1);
  footer->addWidget(saveButton, 1);
  column->addLayout(footer);

  // The store reads a preference at once; the recent notes win only when
  // the settings suggest nothing.
  if (m_recentNotes) {
    for (const std::string& note : m_recentNotes->list()) {
      m_recent.push_back(QString::fromStdString(note));
    }
  }
  if (suggestionsOf(parent).empty() && !m_recent.empty()) m_source = Source::recent;
  renderChips();
}

void AddNoteModal::renderChips() {
  while (QLayoutItem* item = m_chipRows->takeAt(0)) {
    delete item->widget();
    delete item->layout();
    delete item;
  }
  const std::vector<QString> suggestions = suggestionsOf(parentWidget());
  m_chips->setVisible(!m_recent.empty() || !suggestions.empty());
  if (m_recent.empty() && suggestions.empty()) return;
  const qreal height = scaledSize(parentWidget(), 44);
  const auto sourceChip = [&](const LocalizedText& label, Source source, const char* key) {
    const bool chosen = m_source == source;
    auto* chip = new ui_kit::PosButton({.label = m_l10n.text(label),
                                        .onPressed =
                                            [this, source] {
                                              m_source = source;
                                              renderChips();
                                            },
                                        .color = kGreen,
                                        .height = height,
                                        .outlined = !chosen,
                                        .fontSize = 14});
    chip->setObjectName(QLatin1String(key));
    return chip;
  };
  auto* sources = new QHBoxLayout;
  sources->setSpacing(8);
  if (!m_recent.empty()) {
    sources->addWidget(sourceChip(kRecent, Source::recent, "note-source-recent"));
  }
  if (!suggestions.empty()) {
    sources->addWidget(sourceChip(kSuggestions, Source::recommended, "note-source-recommended"));
  }
  sources->addStretch();
  m_chipRows->addLayout(sources);

  auto* presets = new QWidget;
  auto* flow = new ui_kit::FlowLayout(8, 8, presets);
  flow->setContentsMargins(0, 0, 0, 0);
  const ui_kit::AppColorTokens colors = ui_kit::AppColorsScope::of(this);
  for (const QString& text : m_source == Source::recent ? m_recent : suggestions) {
    auto* chip = new ui_kit::PosButton({.label = text,
                                        .onPressed = [this, text] { appendChip(text); },
                                        .color = colors.textPrimary,
                                        .height = height,
                                        .outlined = true,
                                        .fontSize = 14});
    chip->setObjectName(QStringLiteral("note-chip-") + text);
    flow->addWidget(chip);
  }
  m_chipRows->addWidget(presets);
}

void AddNoteModal::appendChip(const QString& chip) {
  // Blanks count as text: a chip then follows them after the separator.
  const QString old = m_field->toPlainText();
  m_field->setPlainText(old.isEmpty() ? chip : old + QStringLiteral(", ") + chip);
  m_field->moveCursor(QTextCursor::End);
}

void AddNoteModal::save() {
  const QString note = m_field->toPlainText().trimmed();
  const OnSave onSave = m_onSave;
  const auto store = m_recentNotes;
  if (auto* nav = Navigator::of(this)) nav->pop();
  if (onSave) onSave(note);
  if (store) spawn(store->add(note.toStdString()));
}

}  // namespace cashier

#include "moc_add_note_modal.cpp"
