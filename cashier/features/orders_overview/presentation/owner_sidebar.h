#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QFrame>
#include <QString>

#include "cashier/features/orders_overview/domain/orders_view_types.h"

class QLabel;
class QListView;

namespace cashier {

template <typename Item, typename Id, typename Hash>
class ListModelAdapter;

/// One row of the staff column.
struct OwnerSidebarRow {
  std::string id;
  int index = 0;
  OwnerBucket bucket;
  bool selected = false;

  bool operator==(const OwnerSidebarRow&) const = default;
};

/// The staff column of the orders overview: a head of two lines over one
/// painted row per staff section, with its count and sum; a tap on a row
/// selects its section.
///
/// Keys: "owner-sidebar", its list "owner-sidebar-list", rows by the model's
/// key role "owner-sidebar-row-<i>" (their count "owner-sidebar-count-<i>").
class OwnerSidebar : public QFrame {
  Q_OBJECT

 public:
  using OnSelect = std::function<void(const OwnerBucket&)>;
  using FormatMoney = std::function<QString(double)>;

  OwnerSidebar(OnSelect onSelect, FormatMoney formatMoney, QWidget* parent = nullptr);
  ~OwnerSidebar() override;

  void setBuckets(const std::vector<OwnerBucket>& buckets, int selectedIndex);
  void setHead(const QString& title, const QString& subtitle);
  void setScale(double scale);

  [[nodiscard]] QListView* list() const { return m_list; }
  [[nodiscard]] int selectedIndex() const { return m_selected; }
  [[nodiscard]] const std::vector<OwnerBucket>& buckets() const { return m_buckets; }
  [[nodiscard]] QString title() const;
  [[nodiscard]] QString subtitle() const;

 private:
  class Delegate;

  OnSelect m_onSelect;
  FormatMoney m_formatMoney;
  double m_scale = 1;
  std::vector<OwnerBucket> m_buckets;
  int m_selected = 0;
  QLabel* m_title = nullptr;
  QLabel* m_subtitle = nullptr;
  QListView* m_list = nullptr;
  ListModelAdapter<OwnerSidebarRow, std::string, std::hash<std::string>>* m_model = nullptr;
};

}  // namespace cashier
