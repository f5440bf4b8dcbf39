#pragma once

// The terminal's menu area in a settings holder on a shown navigator, over the
// real order engine, its menu lists fed by the test so that every loading
// state can be shown. Made in menu_area_fixture.cpp, so that the suite's file
// does not compile the providers' overrides and the settings holder's making.

// First: the records before any Qt header.
#include "core/models/category.h"
#include "core/models/product.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QSize>
#include <QString>

#include "cashier/core/ui/navigator.h"
#include "cashier/features/pos/tests/menu_feed.h"
#include "cashier/features/pos/tests/order_engine_fixture.h"
#include "core/records/list.h"

namespace cashier {

class PosSettingsScope;
class TerminalMenuArea;
struct PosSettings;

core::Product dish(const std::string& id, const std::string& name, const std::string& category,
                   double price, bool available = true);
core::Category section(const std::string& id, const std::string& name);

class MenuAreaTest : public OrderEngineTest {
 protected:
  MenuAreaTest();
  ~MenuAreaTest() override;

  void SetUp() override;
  void TearDown() override;

  // The menu area in a settings holder on the navigator, `size` large.
  TerminalMenuArea* show(QSize size, bool mobile = false,
                         std::function<void(PosSettings&)> change = {});
  void loadMenu();
  void setLocale(int index);
  template <typename W = QWidget>
  W* find(const QString& key) const {
    for (W* w : navigator->findChildren<W*>(key)) {
      if (w->isVisibleTo(navigator.get())) return w;
    }
    return nullptr;
  }
  std::vector<std::string> gridIds() const;
  std::vector<QString> counts() const;
  void type(const QString& text);
  void tap(const QString& key);
  // The engine's state with `order` instead, as a change from elsewhere sets it.
  void setOrder(const core::Order& order);

  MenuFeed<core::List<core::Product>> productsFeed;
  MenuFeed<core::List<core::Category>> categoriesFeed;
  std::unique_ptr<Navigator> navigator;
  PosSettingsScope* scope = nullptr;
  TerminalMenuArea* area = nullptr;
  std::vector<std::string> tapped;
};

}  // namespace cashier
