#include "cashier/features/settings/presentation/menu_settings_tabs.h"

#include <string>

namespace cashier {
namespace {

using Edit = std::function<void(PosSettings&)>;

QString uz(const char* text) {
  return QString::fromUtf8(text);
}

// The rows of one tab, each writing its one key through the panel.
class TabRows {
 public:
  explicit TabRows(const MenuTabInputs& in) : m_in(in) {}

  void slider(const char* key, const char* label, double PosSettings::*field, double minimum,
              double maximum, std::optional<int> divisions = std::nullopt) {
    sliderOf(key, label, m_in.ps.*field, minimum, maximum, divisions,
             [field](PosSettings& c, double v) { c.*field = v; });
  }

  void sliderOf(const char* key, const char* label, double value, double minimum, double maximum,
                std::optional<int> divisions, std::function<void(PosSettings&, double)> store) {
    m_rows.push_back(SliderRow{.key = uz(key),
                               .label = uz(label),
                               .value = value,
                               .minimum = minimum,
                               .maximum = maximum,
                               .divisions = divisions,
                               .onChanged = [write = m_in.write, store](double v) {
                                 write([store, v](PosSettings& c) { store(c, v); }, {});
                               }});
  }

  void toggle(const char* key, const char* label, bool PosSettings::*field) {
    m_rows.push_back(SwitchRow{.key = uz(key),
                               .label = uz(label),
                               .value = m_in.ps.*field,
                               .onChanged = [write = m_in.write, field](bool on) {
                                 write([field, on](PosSettings& c) { c.*field = on; }, {});
                               }});
  }

  void color(const char* key, const char* label, int64_t PosSettings::*field) {
    m_rows.push_back(ColorPickerRow{.key = uz(key),
                                    .label = uz(label),
                                    .value = m_in.ps.*field,
                                    .onChanged = [write = m_in.write, field](int64_t argb) {
                                      write([field, argb](PosSettings& c) { c.*field = argb; }, {});
                                    }});
  }

  void heading(const char* key, const char* text, bool dividerAbove) {
    m_rows.push_back(HeadingRow{uz(key), uz(text), dividerAbove});
  }
  void note(const char* key, const char* text) { m_rows.push_back(NoteRow{uz(key), uz(text)}); }
  void divider(const char* key) { m_rows.push_back(DividerRow{uz(key)}); }
  void add(MenuRow row) { m_rows.push_back(std::move(row)); }

  [[nodiscard]] const MenuTabInputs& in() const { return m_in; }
  TabContent done() { return {std::move(m_rows)}; }

 private:
  const MenuTabInputs& m_in;
  std::vector<MenuRow> m_rows;
};

TabContent buildCategoryTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.add(SegmentRow{
      .key = QStringLiteral("categoryPosition"),
      .label = uz("Joylashuvi"),
      .choices = {{uz("Tepada"), int(CategoryPosition::top)},
                  {uz("Yon"), int(CategoryPosition::side)},
                  {uz("Plitka"), int(CategoryPosition::grid)}},
      .value = int(in.ps.categoryPosition),
      .onChanged = [write = in.write](int value) {
        write([value](PosSettings& c) { c.categoryPosition = CategoryPosition(value); }, {});
      }});
  rows.slider("categoryFontSize", "Matn", &PosSettings::categoryFontSize, 6, 36);
  rows.slider("categoryPaddingH", "Padding H", &PosSettings::categoryPaddingH, 2, 60);
  rows.slider("categoryPaddingV", "Padding V", &PosSettings::categoryPaddingV, 2, 40);
  rows.slider("categoryBorderRadius", "Radius", &PosSettings::categoryBorderRadius, 0, 40);
  if (in.ps.categoryPosition == CategoryPosition::side) {
    rows.slider("categorySidebarWidth", "Sidebar kenglik", &PosSettings::categorySidebarWidth, 40,
                250);
  }
  return rows.done();
}

TabContent buildProductTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.add(IntPickerRow{.key = QStringLiteral("productCrossAxisCount"),
                        .label = uz("Ustunlar"),
                        .value = in.ps.productCrossAxisCount,
                        .options = {1, 2, 3, 4, 5, 6, 7, 8},
                        .emptyLabel = std::nullopt,
                        .onChanged = [write = in.write](std::optional<int64_t> n) {
                          if (!n) return;
                          write([n = *n](PosSettings& c) { c.productCrossAxisCount = n; }, {});
                        }});
  rows.toggle("productShowImages", "Rasmlar", &PosSettings::productShowImages);
  rows.slider("productTitleSize", "Nomi", &PosSettings::productTitleSize, 6, 36);
  rows.slider("productPriceSize", "Narx", &PosSettings::productPriceSize, 6, 36);
  rows.slider("productDescSize", "Tavsif", &PosSettings::productDescSize, 6, 28);
  rows.slider("productCardPadding", "Padding", &PosSettings::productCardPadding, 0, 32);
  rows.slider("productCardRadius", "Radius", &PosSettings::productCardRadius, 0, 40);
  rows.slider("productGap", "Oraliq", &PosSettings::productGap, 0, 40);
  rows.slider("productAspectRatio", "Aspect ratio", &PosSettings::productAspectRatio, 0.3, 2.5, 44);
  return rows.done();
}

TabContent buildCartTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.slider("cartWidth", "Kenglik", &PosSettings::cartWidth, 200, 700);
  rows.slider("cartHeaderSize", "Header", &PosSettings::cartHeaderSize, 8, 36);
  rows.slider("cartItemTitleSize", "Item nomi", &PosSettings::cartItemTitleSize, 6, 30);
  rows.slider("cartItemPriceSize", "Item narx", &PosSettings::cartItemPriceSize, 6, 30);
  rows.slider("cartItemSubtitleSize", "Subtitle", &PosSettings::cartItemSubtitleSize, 6, 24);
  if (in.notDesktop) {
    rows.slider("cartItemImageSize", "Rasm", &PosSettings::cartItemImageSize, 16, 120);
  }
  rows.slider("cartItemPadding", "Item padding", &PosSettings::cartItemPadding, 0, 32);
  rows.slider("cartTotalLabelSize", "Jami label", &PosSettings::cartTotalLabelSize, 6, 32);
  rows.slider("cartTotalValueSize", "Jami qiymat", &PosSettings::cartTotalValueSize, 8, 42);
  return rows.done();
}

// The pinned entries in stored order (an id outside the catalogue keeps its
// place unseen), then the rest of the catalogue.
void pinnedActionRows(TabRows& rows) {
  const MenuTabInputs& in = rows.in();
  const std::vector<PinnableAction> catalogue =
      in.parts.pinnableActions ? in.parts.pinnableActions(in.l10n) : std::vector<PinnableAction>{};
  const std::vector<std::string>& pinned = in.ps.appBarPinnedActions.items();
  const auto write = [w = in.write](std::vector<std::string> list) {
    w([list = std::move(list)](PosSettings& c) { c.appBarPinnedActions = list; }, {});
  };
  const auto find = [&catalogue](const std::string& id) -> const PinnableAction* {
    for (const PinnableAction& action : catalogue) {
      if (action.id.toStdString() == id) return &action;
    }
    return nullptr;
  };
  for (size_t i = 0; i < pinned.size(); ++i) {
    const PinnableAction* action = find(pinned[i]);
    if (action == nullptr) continue;
    PinEntryRow entry{.key = QStringLiteral("pin-%1").arg(i),
                      .actionId = action->id,
                      .icon = action->icon,
                      .label = action->label,
                      .position = int(i),
                      .onToggle =
                          [write, pinned, id = pinned[i]] {
                            std::vector<std::string> list = pinned;
                            list.erase(std::find(list.begin(), list.end(), id));
                            write(std::move(list));
                          },
                      .onUp = {}};
    if (i > 0) {
      entry.onUp = [write, pinned, i] {
        std::vector<std::string> list = pinned;
        std::string moved = list[i];
        list.erase(list.begin() + long(i));
        list.insert(list.begin() + long(i) - 1, std::move(moved));
        write(std::move(list));
      };
    }
    rows.add(std::move(entry));
  }
  for (const PinnableAction& action : catalogue) {
    const std::string id = action.id.toStdString();
    if (std::find(pinned.begin(), pinned.end(), id) != pinned.end()) continue;
    rows.add(PinEntryRow{.key = QStringLiteral("unpinned-") + action.id,
                         .actionId = action.id,
                         .icon = action.icon,
                         .label = action.label,
                         .position = std::nullopt,
                         .onToggle =
                             [write, pinned, id] {
                               std::vector<std::string> list = pinned;
                               list.push_back(id);
                               write(std::move(list));
                             },
                         .onUp = {}});
  }
}

TabContent buildAppBarTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.slider("globalScale", "Umumiy scale", &PosSettings::globalScale, 0.4, 2.0, 32);
  if (!in.notDesktop) {
    rows.note("appBarDesktopNote",
              "Qolgan AppBar sozlamalari planshet va telefonga tegishli. Bu ekranda sarlavha "
              "o'lchamlari dizayndan keladi, tezkor amallar esa \"\u00B7\u00B7\u00B7\" "
              "menyusida.");
  } else {
    rows.slider("appBarTitleSize", "Sarlavha", &PosSettings::appBarTitleSize, 8, 42);
    rows.slider("appBarSubtitleSize", "Taglavha", &PosSettings::appBarSubtitleSize, 6, 30);
    rows.slider("appBarIconSize", "Appbar icon", &PosSettings::appBarIconSize, 8, 42);
    rows.slider("appBarLogoSize", "Logo", &PosSettings::appBarLogoSize, 20, 80);
    rows.slider("appBarPaddingH", "Padding H", &PosSettings::appBarPaddingH, 2, 60);
    rows.slider("appBarPaddingV", "Padding V", &PosSettings::appBarPaddingV, 2, 40);
    rows.heading("appBarActionSizes", "Tezkor tugmalar o'lchamlari", true);
    rows.slider("appBarActionTextSize", "Btn matn", &PosSettings::appBarActionTextSize, 6, 24);
    rows.slider("appBarActionIconSize", "Btn icon", &PosSettings::appBarActionIconSize, 8, 32);
    rows.slider("appBarActionHeight", "Btn balandlik", &PosSettings::appBarActionHeight, 20, 56);
    rows.slider("appBarActionPaddingH", "Btn padding", &PosSettings::appBarActionPaddingH, 4, 24);
  }
  rows.heading("appBarPinnedHeading", "Tezkor tugmalar (appbarda ko'rinadigan)", true);
  rows.note("appBarPinnedNote",
            "Mahkamlanganlar headerda SHU TARTIBDA chiziladi, sig'ganicha (1024px monoblokda 2 "
            "ta, 1280px da 4 ta). Qolganlari \"\u00B7\u00B7\u00B7\" menyusida.");
  pinnedActionRows(rows);
  return rows.done();
}

TabContent buildButtonTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.slider("buttonHeight", "Balandlik", &PosSettings::buttonHeight, 24, 96);
  rows.slider("buttonFontSize", "Matn", &PosSettings::buttonFontSize, 8, 36);
  rows.slider("buttonRadius", "Radius", &PosSettings::buttonRadius, 0, 40);
  rows.slider("buttonSmallHeight", "Kichik btn H", &PosSettings::buttonSmallHeight, 16, 64);
  rows.slider("buttonSmallFontSize", "Kichik matn", &PosSettings::buttonSmallFontSize, 6, 28);
  rows.slider("searchHeight", "Search H", &PosSettings::searchHeight, 24, 72);
  rows.slider("searchFontSize", "Search matn", &PosSettings::searchFontSize, 6, 30);
  rows.slider("searchRadius", "Search radius", &PosSettings::searchRadius, 0, 40);
  return rows.done();
}

TabContent buildDialogTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.slider("dialogWidth", "Kenglik", &PosSettings::dialogWidth, 240, 900);
  rows.slider("dialogPadding", "Padding", &PosSettings::dialogPadding, 4, 48);
  rows.slider("dialogTitleSize", "Sarlavha", &PosSettings::dialogTitleSize, 8, 40);
  rows.slider("dialogBodySize", "Matn", &PosSettings::dialogBodySize, 6, 28);
  rows.slider("dialogRadius", "Radius", &PosSettings::dialogRadius, 0, 40);
  rows.heading("numpadHeading", "Numpad", true);
  rows.slider("numpadButtonHeight", "Tugma H", &PosSettings::numpadButtonHeight, 24, 100);
  rows.slider("numpadFontSize", "Matn", &PosSettings::numpadFontSize, 10, 48);
  rows.slider("numpadGap", "Oraliq", &PosSettings::numpadGap, 2, 24);
  return rows.done();
}

TabContent buildTablesTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.toggle("askGuestCount", "Mehmon soni so'ralsin", &PosSettings::askGuestCount);
  rows.divider("tablesDivider");
  rows.add(IntPickerRow{.key = QStringLiteral("tableColumns"),
                        .label = uz("Ustunlar"),
                        .value = in.ps.tableColumns,
                        .options = {3, 4, 5, 6, 7, 8},
                        .emptyLabel = uz("Avto"),
                        .onChanged = [write = in.write](std::optional<int64_t> n) {
                          // copyWith keeps a key given none: "Avto" clears it.
                          if (!n) {
                            write([](PosSettings&) {}, {.resetTableColumns = true});
                            return;
                          }
                          write([n = *n](PosSettings& c) { c.tableColumns = n; }, {});
                        }});
  rows.slider("tableNumberSize", "Raqam", &PosSettings::tableNumberSize, 12, 48);
  rows.slider("tableBadgeSize", "Badge", &PosSettings::tableBadgeSize, 6, 20);
  rows.slider("tableCapacitySize", "Sig'im", &PosSettings::tableCapacitySize, 6, 20);
  rows.slider("tableStatusSize", "Status", &PosSettings::tableStatusSize, 6, 20);
  rows.slider("tableElapsedSize", "Vaqt", &PosSettings::tableElapsedSize, 6, 20);
  rows.slider("tableCardPadding", "Padding", &PosSettings::tableCardPadding, 4, 32);
  rows.slider("tableCardRadius", "Radius", &PosSettings::tableCardRadius, 0, 32);
  const double gap = in.ps.tableGap.value_or(
      in.parts.automaticTableGap ? in.parts.automaticTableGap(in.windowWidth) : 4.0);
  rows.sliderOf("tableGap", "Oraliq", gap, 4, 32, std::nullopt,
                [](PosSettings& c, double v) { c.tableGap = v; });
  rows.heading("tableColorsHeading", "Stol ranglari", true);
  rows.color("tableFreeBg", "Bo'sh", &PosSettings::tableFreeBg);
  rows.color("tableOccupiedBg", "Band", &PosSettings::tableOccupiedBg);
  rows.color("tableReservedBg", "Bron", &PosSettings::tableReservedBg);
  rows.color("tableTextColor", "Matn", &PosSettings::tableTextColor);
  return rows.done();
}

TabContent buildColorsTab(const MenuTabInputs& in) {
  TabRows rows(in);
  rows.heading("categoryColorsHeading", "Kategoriya", false);
  rows.color("categoryActiveBg", "Active bg", &PosSettings::categoryActiveBg);
  rows.color("categoryActiveText", "Active text", &PosSettings::categoryActiveText);
  rows.color("categoryInactiveBg", "Inactive bg", &PosSettings::categoryInactiveBg);
  rows.color("categoryInactiveText", "Inactive text", &PosSettings::categoryInactiveText);
  if (in.ps.categoryPosition == CategoryPosition::side) {
    rows.color("categorySidebarActiveBg", "Sidebar highlight",
               &PosSettings::categorySidebarActiveBg);
    rows.color("categorySidebarActiveBar", "Sidebar bar", &PosSettings::categorySidebarActiveBar);
  }
  rows.heading("productColorsHeading", "Product Card", true);
  rows.color("productCardBg", "Card bg", &PosSettings::productCardBg);
  rows.color("productTitleColor", "Title", &PosSettings::productTitleColor);
  rows.color("productPriceColor", "Narx", &PosSettings::productPriceColor);
  rows.color("productDescColor", "Tavsif", &PosSettings::productDescColor);
  rows.color("productBadgeBg", "Badge", &PosSettings::productBadgeBg);
  rows.color("productHoverBg", "Hover bg", &PosSettings::productHoverBg);
  rows.color("productUnavailableOverlay", "Tugagan", &PosSettings::productUnavailableOverlay);
  rows.heading("cartColorsHeading", "Order Item (Savat)", true);
  rows.color("cartItemBg", "Item bg", &PosSettings::cartItemBg);
  rows.color("cartItemTitleColor", "Title", &PosSettings::cartItemTitleColor);
  rows.color("cartItemPriceColor", "Narx", &PosSettings::cartItemPriceColor);
  rows.color("cartItemSubtitleColor", "Subtitle", &PosSettings::cartItemSubtitleColor);
  rows.color("cartItemModifierColor", "Modifier", &PosSettings::cartItemModifierColor);
  rows.color("cartItemNoteColor", "Eslatma", &PosSettings::cartItemNoteColor);
  rows.color("cartItemDividerColor", "Ajratgich", &PosSettings::cartItemDividerColor);
  rows.color("cartControlBg", "+/- tugma", &PosSettings::cartControlBg);
  return rows.done();
}

}  // namespace

const std::vector<const char*>& menuTabTitles() {
  static const std::vector<const char*> titles{"Kategoriya", "Mahsulotlar", "Savat",   "Appbar",
                                               "Tugmalar",   "Dialog",      "Stollar", "Ranglar"};
  return titles;
}

TabContent buildMenuTab(int index, const MenuTabInputs& in) {
  using Builder = TabContent (*)(const MenuTabInputs&);
  static constexpr Builder kBuilders[] = {buildCategoryTab, buildProductTab, buildCartTab,
                                          buildAppBarTab,   buildButtonTab,  buildDialogTab,
                                          buildTablesTab,   buildColorsTab};
  return kBuilders[index](in);
}

}  // namespace cashier
