#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QCoro/QCoroTask>
#include <QScrollArea>
#include <QString>

#include "cashier/core/widgets/dialog_frame.h"
#include "cashier/features/pos/domain/guest_groups.h"

class QLabel;
class QLineEdit;

namespace ui_kit {
class PosButton;
}

namespace cashier {

class AppLocalizations;

/// A list of rows of one height that makes only the rows in view and drops
/// the others, so a thousand rows cost what a screenful does.
class LazyRowList : public QScrollArea {
  Q_OBJECT

 public:
  using MakeRow = std::function<QWidget*(int index)>;

  LazyRowList(int rowHeight, int maxHeight, MakeRow makeRow, QWidget* parent = nullptr);

  /// `count` rows afresh, scrolled to the top.
  void reset(int count);
  [[nodiscard]] int count() const { return m_count; }
  /// The rows made now, by index.
  [[nodiscard]] const std::map<int, QWidget*>& madeRows() const { return m_rows; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void fill();

  int m_rowHeight;
  int m_maxHeight;
  MakeRow m_makeRow;
  int m_count = 0;
  std::map<int, QWidget*> m_rows;
};

/// Asks how many persons to split for; the digits typed, or nothing.
class _CountPromptDialog : public DialogPanel {
  Q_OBJECT

 public:
  explicit _CountPromptDialog(int64_t current, QWidget* parent = nullptr);

  /// The trimmed text as a whole number, clamped to what an int64 holds;
  /// nothing for an empty text or one that is not a number.
  [[nodiscard]] static std::optional<int64_t> readCount(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void confirm();

  QLineEdit* m_field;
};

/// Divides a total into equal shares for 2 to 1000 persons, the remainder on
/// the last; persons may be renamed. "Confirm" hands the persons to the split
/// action, then closes the dialog. A total that is not a number gives no
/// shares and cannot be confirmed.
///
/// Keys: "split-modal", "split-close", "split-total", "split-quick-<n>",
/// "split-minus", "split-count", "split-plus", "split-persons",
/// "split-person-<i>" (the name field), "split-person-amount-<i>",
/// "split-person-percent-<i>", "split-confirm"; the prompt: "split-prompt",
/// "split-prompt-field", "split-prompt-cancel", "split-prompt-ok".
class SplitBillModal : public FramedDialogPanel {
  Q_OBJECT

 public:
  using OnSplit = std::function<void(const std::vector<SplitPerson>& persons)>;
  static constexpr int64_t kMinPersons = 2;
  static constexpr int64_t kMaxPersons = 1000;

  SplitBillModal(const AppLocalizations& l10n, double total, OnSplit onSplit,
                 QWidget* parent = nullptr);

  [[nodiscard]] const std::vector<SplitPerson>& persons() const { return m_persons; }
  /// `count` persons afresh, their names numbered again: the only way the
  /// list changes size.
  void _setSplitCount(int64_t count);

 protected:
  [[nodiscard]] int wideWidthFor(int windowWidth) const override;

 private:
  void _addPerson();
  void _removePerson();
  QCoro::Task<> _promptCount();
  void _updatePersonName(std::size_t index, const QString& name);
  QWidget* makeRow(int index);
  void render();

  const AppLocalizations& m_l10n;
  double m_total;
  OnSplit m_onSplit;
  int64_t m_count = 0;
  std::vector<SplitPerson> m_persons;
  std::vector<std::pair<int64_t, ui_kit::PosButton*>> m_quick;
  ui_kit::PosButton* m_countButton;
  LazyRowList* m_rows;
  ui_kit::PosButton* m_confirm;
};

}  // namespace cashier
