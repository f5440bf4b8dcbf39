#pragma once

#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "cashier/core/providers/async_value.h"
#include "cashier/core/ui/list_model_adapter.h"

class QLabel;
class QListView;
class QStackedLayout;

namespace cashier {

/// One row of a report list: its title and its figures, right-aligned in
/// their order. Narrower than 600 the row is the compact one.
class ReportRowCard : public QWidget {
  Q_OBJECT

 public:
  struct Metric {
    QString label;
    QString value;
    bool operator==(const Metric&) const = default;
  };
  /// What one row shows; `id` keeps a row's place in its list.
  struct Content {
    std::string id;
    QString title;
    std::vector<Metric> metrics;
    bool operator==(const Content&) const = default;
  };

  ReportRowCard(QString title, std::vector<Metric> metrics, QWidget* parent = nullptr);

  [[nodiscard]] bool hasHeightForWidth() const override { return true; }
  [[nodiscard]] int heightForWidth(int width) const override;
  [[nodiscard]] QSize sizeHint() const override;

  /// The card's height at `width`, and the card drawn in `box`; `context`
  /// gives the scale and the colours, `compact` the narrow variant.
  [[nodiscard]] static int heightOf(const QWidget* context, const Content& content, int width,
                                    bool compact);
  static void paint(QPainter& painter, const QWidget* context, const Content& content,
                    const QRect& box, bool compact);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  [[nodiscard]] bool compact() const;

  Content m_content;
};

/// A report's rows by the state of their load: a spinner, the error's text
/// in red, the muted empty text, or the rows in their order with gaps of 8.
/// Keys "report-list-loading", "report-list-error", "report-list-empty",
/// "report-list".
class ReportAsyncList : public QWidget {
  Q_OBJECT

 public:
  using Model = ListModelAdapter<ReportRowCard::Content>;
  using ErrorText = std::function<QString(const std::exception_ptr&)>;

  ReportAsyncList(QString emptyText, ErrorText errorText, QWidget* parent = nullptr);

  /// Shows `value`, each row made by `itemBuilder`.
  template <typename T, typename Builder>
  void show(const AsyncValue<std::vector<T>>& value, Builder itemBuilder) {
    value.when(
        [this](const std::vector<T>*) { showLoading(); },
        [&](const std::vector<T>& rows) {
          std::vector<ReportRowCard::Content> made;
          made.reserve(rows.size());
          for (const T& row : rows) made.push_back(itemBuilder(row));
          showRows(made);
        },
        [this](const std::exception_ptr& error, const std::vector<T>*) { showError(error); });
  }

  void setEmptyText(QString text) { m_emptyText = std::move(text); }
  [[nodiscard]] Model* rows() const { return m_model; }
  [[nodiscard]] QListView* list() const { return m_list; }
  /// The page on show: one of the four keys.
  [[nodiscard]] QString shownState() const;

 private:
  void showLoading();
  void showError(const std::exception_ptr& error);
  void showRows(const std::vector<ReportRowCard::Content>& rows);

  QString m_emptyText;
  ErrorText m_errorText;
  QStackedLayout* m_pages;
  QWidget* m_loading;
  QLabel* m_error;
  QLabel* m_empty;
  QListView* m_list;
  Model* m_model;
};

}  // namespace cashier
