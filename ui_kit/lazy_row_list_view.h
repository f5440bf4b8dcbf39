#pragma once

#include <QListView>
#include <optional>
#include <string>
#include <unordered_map>

class QAbstractItemModel;

namespace ui_kit {

/// A list whose rows are widgets made only as their rows come into view:
/// a long list costs the widgets on screen, not one per row. A row's height
/// is a guess until its widget is made and measured; a changed or removed
/// row lets its widget go at once, so no control of an old row is found or
/// tapped. Subclasses own the model and say how a row is keyed, made and
/// guessed.
class LazyRowListView : public QListView {
  Q_OBJECT

 public:
  /// A row whose change forgets its measure (true) or keeps it until the
  /// row is made again (false, so a repaint of every row moves nothing).
  explicit LazyRowListView(bool forgetOnChange, QWidget* parent = nullptr);

  /// The widget of a row, when it was made.
  [[nodiscard]] QWidget* rowWidget(int row) const;
  [[nodiscard]] int madeRows() const;
  [[nodiscard]] int heightOf(int row) const;

 protected:
  /// Sets the rows' model; call once, from the subclass's constructor.
  void setRowModel(QAbstractItemModel* model);

  [[nodiscard]] virtual std::string rowKey(int row) const = 0;
  /// The widget of `row` (none leaves the row empty), given `parent`.
  [[nodiscard]] virtual QWidget* makeRow(int row, QWidget* parent) = 0;
  [[nodiscard]] virtual int estimatedHeight(int row) const = 0;
  /// A height the row holds whatever its widget measures.
  [[nodiscard]] virtual std::optional<int> fixedHeight(int row) const;
  /// The height `made` takes in `width`.
  [[nodiscard]] virtual int measure(const QWidget& made, int width) const;

  /// Lets the widgets of rows `first`..`last` go, forgetting their measure
  /// if `forget`.
  void release(int first, int last, bool forget);
  void makeVisibleRows();

  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QAbstractItemModel* m_rows = nullptr;
  bool m_forgetOnChange;
  std::unordered_map<std::string, int> m_measured;
  bool m_making = false;
};

}  // namespace ui_kit
