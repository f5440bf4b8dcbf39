#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QVariant>

#include "cashier/core/providers/provider_container.h"

namespace cashier {

namespace detail {

// For each value of `sequence` (a permutation of 0..n-1), whether it belongs to
// one longest increasing subsequence: the rows that keep their place while
// the others move around them.
std::vector<bool> longestIncreasingRun(const std::vector<int>& sequence);

}  // namespace detail

/// A list model over the items of a provider, for the product grid, the order
/// lists and the reports. Each refresh changes only the rows that differ,
/// matched by id: rows whose id went are removed, new ids inserted, rows out
/// of order moved (a large reorder is one layout change), and rows whose item
/// changed reported by dataChanged. Selections and the scroll position stay
/// on their items.
///
///     auto* model = new ListModelAdapter<core::Product>(
///         [](const core::Product& p) -> const std::string& { return p.id; },
///         [](const core::Product& p, int role) {
///           return role == Qt::DisplayRole ? QVariant(QString::fromStdString(p.name)) :
///           QVariant();
///         },
///         view);
///     model->follow(container, cachedProductsProvider,
///                   [](const AsyncValue<Products>& v) { return v.valueOr({}); });
///
/// Ids are expected to be unique; of two items with one id the second counts
/// as an item of its own. Items are compared with ==.
template <typename Item, typename Id = std::string, typename Hash = std::hash<Id>>
class ListModelAdapter : public QAbstractListModel {
 public:
  using IdOf = std::function<const Id&(const Item&)>;
  using Data = std::function<QVariant(const Item&, int role)>;

  /// More single moves than this are one layout change instead.
  static constexpr int kMaxMoves = 64;

  ListModelAdapter(IdOf idOf, Data data, QObject* parent = nullptr)
      : QAbstractListModel(parent), m_idOf(std::move(idOf)), m_data(std::move(data)) {}

  [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
  }
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
      return {};
    }
    return m_data(m_rows[static_cast<std::size_t>(index.row())], role);
  }

  [[nodiscard]] const std::vector<Item>& items() const { return m_rows; }
  [[nodiscard]] const Item& at(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }

  /// Makes the rows the items of `next` (a std::vector<Item>, a
  /// core::List<Item>), changing only what differs; only new and changed items
  /// are copied.
  template <typename Items>
  void apply(const Items& next);

  /// Applies `toItems(value)` for the provider's value now and for each new
  /// one, until this model goes or follows another.
  template <typename P, typename F>
  void follow(ProviderContainer& container, const P& provider, F toItems) {
    m_subscription.close();
    m_subscription = container.listen(
        provider,
        [this, toItems = std::move(toItems)](const typename P::Value& value) {
          apply(toItems(value));
        },
        true);
  }

 private:
  struct IdHash {
    std::size_t operator()(const Id* id) const { return Hash()(*id); }
  };
  struct IdEqual {
    bool operator()(const Id* a, const Id* b) const { return *a == *b; }
  };

  template <typename Items>
  bool matchInOrder(const Items& next, std::vector<int>& oldOf, std::vector<bool>& kept) const;
  void removeAbsent(const std::vector<bool>& kept);
  void reorder(std::vector<int> targets);
  template <typename Items>
  void insertNew(const Items& next, const std::vector<int>& oldOf);
  template <typename Items>
  void reportChanged(const Items& next, const std::vector<int>& oldOf);

  IdOf m_idOf;
  Data m_data;
  std::vector<Item> m_rows;
  ProviderSubscription m_subscription;  // last: closed before the rows go
};

template <typename Item, typename Id, typename Hash>
template <typename Items>
void ListModelAdapter<Item, Id, Hash>::apply(const Items& next) {
  const std::size_t oldCount = m_rows.size();
  // The old row each new item continues, or -1 for a new one.
  std::vector<int> oldOf(next.size(), -1);
  std::vector<bool> kept(oldCount, false);
  if (!matchInOrder(next, oldOf, kept)) {
    std::unordered_map<const Id*, int, IdHash, IdEqual> oldIndex;
    oldIndex.reserve(oldCount);
    for (std::size_t i = 0; i < oldCount; ++i) oldIndex.emplace(&m_idOf(m_rows[i]), int(i));
    for (std::size_t j = 0; j < next.size(); ++j) {
      const auto found = oldIndex.find(&m_idOf(next[j]));
      if (found == oldIndex.end() || kept[found->second]) continue;
      oldOf[j] = found->second;
      kept[found->second] = true;
    }
  }
  removeAbsent(kept);

  // Where each remaining row goes among the remaining rows, in their order now.
  std::vector<int> rankOfOld(oldCount, -1);
  int rank = 0;
  for (const int old : oldOf) {
    if (old >= 0) rankOfOld[old] = rank++;
  }
  std::vector<int> targets;
  targets.reserve(rank);
  for (std::size_t i = 0; i < oldCount; ++i) {
    if (kept[i]) targets.push_back(rankOfOld[i]);
  }
  reorder(std::move(targets));
  insertNew(next, oldOf);
  reportChanged(next, oldOf);
}

// A search narrowing or widening the rows keeps the order of those that stay:
// then one walk over both lists matches them, without hashing every id.
template <typename Item, typename Id, typename Hash>
template <typename Items>
bool ListModelAdapter<Item, Id, Hash>::matchInOrder(const Items& next, std::vector<int>& oldOf,
                                                    std::vector<bool>& kept) const {
  const std::size_t oldCount = m_rows.size();
  const std::size_t count = next.size();
  std::size_t i = 0;
  std::size_t j = 0;
  if (count >= oldCount) {  // every old row among the new ones
    for (; j < count && i < oldCount; ++j) {
      if (m_idOf(next[j]) == m_idOf(m_rows[i])) {
        oldOf[j] = int(i);
        kept[i++] = true;
      }
    }
    if (i == oldCount) return true;
  } else {  // every new row among the old ones
    for (; i < oldCount && j < count; ++i) {
      if (m_idOf(m_rows[i]) == m_idOf(next[j])) {
        oldOf[j++] = int(i);
        kept[i] = true;
      }
    }
    if (j == count) return true;
  }
  std::fill(oldOf.begin(), oldOf.end(), -1);
  std::fill(kept.begin(), kept.end(), false);
  return false;
}

template <typename Item, typename Id, typename Hash>
void ListModelAdapter<Item, Id, Hash>::removeAbsent(const std::vector<bool>& kept) {
  // From the back, so that the rows ahead keep their numbers.
  for (int i = int(kept.size()) - 1; i >= 0;) {
    if (kept[i]) {
      --i;
      continue;
    }
    const int last = i;
    while (i >= 0 && !kept[i]) --i;
    const int first = i + 1;
    beginRemoveRows(QModelIndex(), first, last);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    endRemoveRows();
  }
}

template <typename Item, typename Id, typename Hash>
void ListModelAdapter<Item, Id, Hash>::reorder(std::vector<int> targets) {
  if (std::is_sorted(targets.begin(), targets.end())) return;  // the usual refresh
  const std::vector<bool> stays = detail::longestIncreasingRun(targets);
  const auto moves = std::count(stays.begin(), stays.end(), false);
  if (moves == 0) return;
  const int count = int(targets.size());
  // position[t]: the row now holding the item that goes to row t.
  std::vector<int> position(count);
  for (int p = 0; p < count; ++p) position[targets[p]] = p;
  if (moves > kMaxMoves) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Item> sorted;
    sorted.reserve(m_rows.size());
    for (int t = 0; t < count; ++t) sorted.push_back(std::move(m_rows[position[t]]));
    m_rows = std::move(sorted);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) to.push_back(this->index(targets[index.row()], 0));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    return;
  }
  // Each row that moves goes right behind the one that precedes it in the new
  // order, taken in that order: the rows before it are in place by then.
  for (int t = 0; t < count; ++t) {
    if (stays[t]) continue;
    const int from = position[t];
    const int before = t == 0 ? 0 : position[t - 1] + 1;
    if (before == from || before == from + 1) continue;
    beginMoveRows(QModelIndex(), from, from, QModelIndex(), before);
    const int to = before < from ? before : before - 1;
    const int low = std::min(from, to);
    const int high = std::max(from, to);
    // Row `from` to row `to`, the rows between shifting by one.
    const auto rotate = [&](auto& list) {
      if (to < from) {
        std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
      } else {
        std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
      }
    };
    rotate(m_rows);
    rotate(targets);
    for (int p = low; p <= high; ++p) position[targets[p]] = p;
    endMoveRows();
  }
}

template <typename Item, typename Id, typename Hash>
template <typename Items>
void ListModelAdapter<Item, Id, Hash>::insertNew(const Items& next, const std::vector<int>& oldOf) {
  // In order of position: the rows before each run are the new ones by then.
  const int count = int(next.size());
  for (int j = 0; j < count;) {
    if (oldOf[j] >= 0) {
      ++j;
      continue;
    }
    const int first = j;
    while (j < count && oldOf[j] < 0) ++j;
    beginInsertRows(QModelIndex(), first, j - 1);
    m_rows.insert(m_rows.begin() + first, next.begin() + first, next.begin() + j);
    endInsertRows();
  }
}

template <typename Item, typename Id, typename Hash>
template <typename Items>
void ListModelAdapter<Item, Id, Hash>::reportChanged(const Items& next,
                                                     const std::vector<int>& oldOf) {
  const int count = int(next.size());
  int first = -1;  // of the run of changed rows being passed
  for (int j = 0; j <= count; ++j) {
    if (j < count && oldOf[j] >= 0 && !(m_rows[j] == next[j])) {
      m_rows[j] = next[j];
      if (first < 0) first = j;
    } else if (first >= 0) {
      emit dataChanged(index(first), index(j - 1));
      first = -1;
    }
  }
}

}  // namespace cashier
