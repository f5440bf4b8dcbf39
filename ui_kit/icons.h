#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "ui_kit/kept_text.h"

class QPainter;

namespace ui_kit {

/// The icons the till draws. They come from the Material Icons font, which
/// draws each one from its ligature name; the names live only here.
enum class Icon {
  accountBalanceWallet,
  add,
  addShoppingCart,
  alarm,
  apartment,
  arrowBack,
  arrowDownward,
  arrowDropDown,
  arrowForward,
  arrowUpward,
  backspace,
  badge,
  block,
  calendarToday,
  callMade,
  callReceived,
  callSplit,
  cancel,
  chatBubbleOutline,
  check,
  checkCircle,
  checkCircleOutline,
  chevronLeft,
  chevronRight,
  close,
  cloudOff,
  dateRange,
  deleteOutline,
  deliveryDining,
  dns,
  download,
  edit,
  errorOutline,
  event,
  eventSeat,
  expandLess,
  expandMore,
  eventAvailable,
  fullscreen,
  fullscreenExit,
  gridView,
  groups,
  hideImage,
  history,
  howToReg,
  image,
  infoOutline,
  keyboardCapslock,
  keyboardHide,
  language,
  lightbulb,
  link,
  localCafe,
  localFireDepartment,
  localOffer,
  lock,
  lockOpen,
  logout,
  menu,
  moreVert,
  noFood,
  noteAdd,
  payments,
  people,
  peopleOutline,
  person,
  personAdd,
  personOutline,
  personPin,
  personSearch,
  phone,
  photoCamera,
  pictureAsPdf,
  playArrow,
  playCircleOutline,
  pointOfSale,
  print,
  qrCodeScanner,
  radioButtonChecked,
  receiptLong,
  refresh,
  remove,
  removeCircleOutline,
  requestQuote,
  restaurant,
  restaurantMenu,
  schedule,
  scale,
  science,
  search,
  settings,
  shield,
  shoppingBag,
  stickyNote,
  summarize,
  supportAgent,
  swapHoriz,
  switchAccount,
  sync,
  tableRestaurant,
  takeoutDining,
  timer,
  travelExplore,
  trendingUp,
  tune,
  update,
  upload,
  warningAmber,
  wifiOff,
  cake,
  cloudDone,
  cloudUpload,
  eco,
  fastfood,
  inventory,
  localPizza,
  lunchDining,
  searchOff,
  setMeal,
  shoppingCart,
  undo,
  verified,
  locationOn,
  // The settings page.
  palette,
  keyboard,
  notifications,
  vibration,
  bookmark,
  translate,
  receipt,
  formatSize,
  dashboard,
  imageOutline,
  lan,
  textFields,
  cable,
  // The queue screen.
  volumeUp,
  volumeOff,
  tv,
  darkMode,
  lightMode,
  contentCopy,
  // The settings page's maintenance cards.
  folder,
  info,
  manageAccounts,
  monitorHeart,
  systemUpdate,
};

[[nodiscard]] QString iconLigature(Icon icon);
[[nodiscard]] QFont iconFont(qreal pixelSize);

/// Draws `icon` centred in `box`.
void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color,
               qreal pixelSize);
/// The same, shaping the icon again only when it or its look changes.
void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color,
               qreal pixelSize, KeptText& kept);

/// One icon as a control of its own, in a square of its size.
class IconView : public QWidget {
  Q_OBJECT

 public:
  IconView(Icon icon, qreal pixelSize, QColor color, QWidget* parent = nullptr);

  void setIcon(Icon icon);
  void setColor(const QColor& color);
  [[nodiscard]] Icon icon() const { return m_icon; }
  [[nodiscard]] const QColor& color() const { return m_color; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Icon m_icon;
  qreal m_pixelSize;
  QColor m_color;
  KeptText m_shaped;
};

}  // namespace ui_kit
