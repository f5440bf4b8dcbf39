#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "cashier/core/ui/modal_routes.h"
#include "cashier/core/widgets/dialog_panel.h"

class QPlainTextEdit;
class QVBoxLayout;

namespace cashier {

class AppLocalizations;
class RecentNotesStore;

/// Writes the note of an order or of a line. The notes used last at this till
/// and the settings' suggestions go in with one tap; saving hands the text
/// trimmed (empty clears the note) to the save action, records it among the
/// recent notes and closes the dialog.
///
/// The recent notes are read once it is first shown, and used only if it
/// still is. Open it with `noteDialogOptions`.
///
/// Keys: "note-panel", "note-caption", "note-target", "note-field-box",
/// "note-field", "note-cancel", "note-save", "note-source-recent",
/// "note-source-recommended", "note-chip-<text>", "note-chip-label-<text>".
class AddNoteModal : public DialogPanel {
  Q_OBJECT

 public:
  using OnSave = std::function<void(const QString& note)>;

  AddNoteModal(const AppLocalizations& l10n, std::shared_ptr<RecentNotesStore> recentNotes,
               std::optional<QString> currentNote, QString target, OnSave onSave,
               QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class Source { recent, recommended };
  void loadRecent();
  void renderChips();
  void appendChip(const QString& chip);
  void save();

  const AppLocalizations& m_l10n;
  std::shared_ptr<RecentNotesStore> m_recentNotes;
  OnSave m_onSave;
  Source m_source = Source::recommended;
  std::vector<QString> m_recent;
  QPlainTextEdit* m_field;
  QWidget* m_chips;
  QVBoxLayout* m_chipRows;
  bool m_loadStarted = false;
};

/// The options that keep the note dialog opened over `context` at its margins.
[[nodiscard]] DialogOptions noteDialogOptions(QWidget* context);

}  // namespace cashier
