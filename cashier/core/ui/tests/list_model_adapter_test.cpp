/*
 * Checks how ListModelAdapter turns a whole new list into row signals, keeps a selection on its
 * item, and follows a provider until the model is destroyed. The table-style tests go through
 * refresh(), which loads one list, attaches Qt's checker and the counters, applies the second list
 * and returns a Told to compare with the expected one. Fields left out of an expected Told are
 * zero, so an unexpected reset or layout change fails a case as surely as a wrong row count. The
 * selection and provider tests drive a model directly, because they need it to outlive a single
 * refresh.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cashier/core/providers/notifier_provider.h"
#include "cashier/core/ui/list_model_adapter.h"
#include "core/records/list.h"

namespace cashier {
namespace {

struct Dish {
  std::string id;
  std::string name;
  int price = 0;
  // The tests compare whole vectors of dishes, and an edit to the price alone must make two dishes
  // unequal.
  friend bool operator==(const Dish&, const Dish&) = default;
};

using Dishes = std::vector<Dish>;
using Model = ListModelAdapter<Dish>;

// Rows are identified by id, and only the name is shown. The price has no role, yet the first test
// changes nothing but prices and expects ten changed rows, so a change must be noticed from the
// item and not from its display text.
std::unique_ptr<Model> makeModel() {
  return std::make_unique<Model>(
      [](const Dish& d) -> const std::string& { return d.id; },
      [](const Dish& d, int role) {
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(d.name)) : QVariant();
      });
}

// The same index gives an equal dish whatever the count, so menu(3) is exactly the start of
// menu(5) and growing from one to the other is a pure insertion at the end.
Dishes menu(int count) {
  Dishes dishes;
  for (int i = 0; i < count; ++i) {
    dishes.push_back({"d" + std::to_string(i), "Dish " + std::to_string(i), 1000 + i});
  }
  return dishes;
}

// What one refresh told the views: rows counted per kind of signal.
struct Told {
  int changed = 0;
  int inserted = 0;
  int removed = 0;
  int moved = 0;
  int layouts = 0;
  int resets = 0;
  friend bool operator==(const Told&, const Told&) = default;
};

// GoogleTest prints a failed comparison through this operator, which it finds because it stands in
// the namespace of Told.
std::ostream& operator<<(std::ostream& out, const Told& t) {
  return out << "changed " << t.changed << ", inserted " << t.inserted << ", removed " << t.removed
             << ", moved " << t.moved << ", layouts " << t.layouts << ", resets " << t.resets;
}

// Applies `next` to a model holding `before`, with Qt's model checker
// attached, and counts what the views were told.
Told refresh(const Dishes& before, const Dishes& next) {
  auto model = makeModel();
  // Applied before the counters are connected, so filling the model does not count as part of the
  // refresh.
  model->apply(before);
  QAbstractItemModelTester tester(model.get(),
                                  QAbstractItemModelTester::FailureReportingMode::Fatal);
  Told told;
  // Row ranges include both ends: one signal for rows 3 to 5 adds 5 - 3 + 1 = 3. The counts are
  // therefore of rows, however the adapter groups them into signals.
  QObject::connect(
      model.get(), &QAbstractItemModel::dataChanged, model.get(),
      [&](const QModelIndex& a, const QModelIndex& b) { told.changed += b.row() - a.row() + 1; });
  QObject::connect(model.get(), &QAbstractItemModel::rowsInserted, model.get(),
                   [&](const QModelIndex&, int a, int b) { told.inserted += b - a + 1; });
  QObject::connect(model.get(), &QAbstractItemModel::rowsRemoved, model.get(),
                   [&](const QModelIndex&, int a, int b) { told.removed += b - a + 1; });
  QObject::connect(model.get(), &QAbstractItemModel::rowsMoved, model.get(),
                   [&](const QModelIndex&, int a, int b) { told.moved += b - a + 1; });
  QObject::connect(model.get(), &QAbstractItemModel::layoutChanged, model.get(),
                   [&] { ++told.layouts; });
  QObject::connect(model.get(), &QAbstractItemModel::modelReset, model.get(),
                   [&] { ++told.resets; });
  model->apply(next);
  EXPECT_EQ(model->items(), next);
  return told;
}

TEST(ListModelAdapter, ARefreshOfFiveThousandTellsOnlyTheRowsThatDiffer) {
  const Dishes before = menu(5000);
  Dishes next = before;
  // Edits rows 100, 500, and so on up to 3700. Neither row erased below is among them, so all ten
  // edits survive into the comparison.
  for (int i = 0; i < 10; ++i) next[100 + i * 400].price += 500;
  // The higher index goes first; erasing row 7 first would shift the rest and make index 4321 mean
  // d4322.
  next.erase(next.begin() + 4321);
  next.erase(next.begin() + 7);
  next.insert(next.begin() + 2500, Dish{"new1", "Lagman", 3000});
  next.insert(next.begin(), Dish{"new2", "Somsa", 900});
  next.push_back(Dish{"new3", "Manti", 2500});
  EXPECT_EQ(refresh(before, next), (Told{.changed = 10, .inserted = 3, .removed = 2}));
}

TEST(ListModelAdapter, MovesOnlyTheRowsOutOfOrder) {
  const auto ids = [](std::vector<int> order) {
    const Dishes all = menu(200);
    Dishes out;
    for (int i : order) out.push_back(all[static_cast<std::size_t>(i)]);
    return out;
  };
  std::vector<int> reversed(200);
  for (int i = 0; i < 200; ++i) reversed[static_cast<std::size_t>(i)] = 199 - i;
  struct Case {
    std::string what;
    Dishes before;
    Dishes next;
    Told told;
  };
  // In the swapped case, d4 goes and 0, 1, 2, 3 must become 0, 3, 2, 1: at most two of those rows
  // can stay in order, so two move. With an id given twice, one copy of d1 takes the existing row
  // and the other is inserted. Reversing 200 rows would need 199 moves, and one layout change is
  // expected instead.
  const std::vector<Case> cases = {
      {"the last to the front", ids({0, 1, 2, 3, 4}), ids({4, 0, 1, 2, 3}), {.moved = 1}},
      {"the first to the end", ids({0, 1, 2, 3, 4}), ids({1, 2, 3, 4, 0}), {.moved = 1}},
      {"two swapped, one changed, one gone",
       ids({0, 1, 2, 3, 4}),
       [&] {
         Dishes d = ids({0, 3, 2, 1});
         d[2].name = "Renamed";
         return d;
       }(),
       {.changed = 1, .removed = 1, .moved = 2}},
      {"from empty", {}, ids({0, 1, 2}), {.inserted = 3}},
      {"to empty", ids({0, 1, 2}), {}, {.removed = 3}},
      {"nothing differs", ids({0, 1, 2}), ids({0, 1, 2}), {}},
      {"a large reorder is one layout change", ids(reversed), menu(200), {.layouts = 1}},
      {"an id given twice", ids({0, 1}), ids({1, 1, 0}), {.inserted = 1, .moved = 1}},
      {"a search narrowing", ids({0, 1, 2, 3, 4, 5}), ids({1, 4}), {.removed = 4}},
      {"a search widening", ids({1, 4}), ids({0, 1, 2, 3, 4, 5}), {.inserted = 4}},
      {"narrowing with a row moved", ids({0, 1, 2, 3}), ids({3, 1}), {.removed = 2, .moved = 1}},
      {"widening with a row moved", ids({1, 3}), ids({3, 0, 1}), {.inserted = 1, .moved = 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(refresh(c.before, c.next), c.told);
  }
}

TEST(ListModelAdapter, ASelectionStaysOnItsItemThroughARefresh) {
  // Runs once with a single move and once with one move more than kMaxMoves, so the selection is
  // checked on both sides of that limit.
  for (const int moves : {1, Model::kMaxMoves + 1}) {
    SCOPED_TRACE(moves);
    auto model = makeModel();
    const Dishes before = menu(300);
    model->apply(before);
    QItemSelectionModel selection(model.get());
    selection.setCurrentIndex(model->index(150), QItemSelectionModel::SelectCurrent);
    Dishes next = before;
    next.erase(next.begin() + 10);
    next.insert(next.begin(), Dish{"new", "Somsa", 900});
    // The tail rotated by `moves` rows: that many rows move to the front.
    std::rotate(next.begin() + 200, next.end() - moves, next.end());
    // Brings the rotated rows from 200 to row 1, just behind the new dish. The erase and the
    // insert cancel out for d150, which then slides from row 150 to 150 + moves, or 151 for one
    // move. Both rotations need moves to be at most 100, the length of the tail, so a kMaxMoves
    // above 99 needs a longer menu.
    std::rotate(next.begin() + 1, next.begin() + 200, next.begin() + 200 + moves);
    model->apply(next);
    ASSERT_EQ(model->items(), next);
    // An invalid index has row -1, so this must stop the test before at() is called with it.
    ASSERT_TRUE(selection.currentIndex().isValid());
    EXPECT_EQ(model->at(selection.currentIndex().row()).id, "d150");
    EXPECT_TRUE(selection.isRowSelected(selection.currentIndex().row()));
  }
}

// Providers hold their lists as shared storage.
class DishesNotifier : public Notifier<core::List<Dish>> {
 public:
  void set(Dishes d) { setState(std::move(d)); }

 protected:
  core::List<Dish> build() override { return menu(3); }
};

TEST(ListModelAdapter, FollowsAProviderUntilItGoes) {
  const NotifierProvider<DishesNotifier> dishesProvider("dishesProvider");
  ProviderContainer container;
  auto model = makeModel();
  model->follow(container, dishesProvider, [](const core::List<Dish>& d) { return d; });
  EXPECT_EQ(model->rowCount(), 3);
  QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
  container.read(dishesProvider.notifier()).set(menu(5));
  EXPECT_EQ(model->items(), menu(5));
  // The spy counts signals, not rows: d3 and d4 must arrive as one insertion.
  EXPECT_EQ(inserted.count(), 1);
  // Destroys the model while the container and provider live on, so the next set would reach a
  // dead model if the subscription had outlasted it.
  model.reset();
  container.read(dishesProvider.notifier()).set(menu(1));  // nobody follows any more
}

}  // namespace
}  // namespace cashier
