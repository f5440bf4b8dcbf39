/*
 * Turns an Icon into the ligature name that the Material Icons font knows and draws it as text, so
 * an icon scales and takes its colour like a letter. Both paintIcon overloads end in one helper,
 * which sets font and pen, draws the name centred in the box and puts the painter back as it was.
 * They differ in whether the shaped text is kept: a KeptText passed in lets later paints reuse it,
 * and IconView holds one of its own for that. The font family has to be known to Qt, because under
 * a substitute font the name itself would show as words.
 */
#include "ui_kit/icons.h"

#include <QPainter>

namespace ui_kit {

// Every enumerator has a case and there is no default, so a compiler that warns about unhandled
// enumerators points here when an icon is added without its name. The order of the cases is free
// and need not follow the enum. Each name must match the font's letter for letter, underscores
// included. QStringLiteral builds the text at compile time, so asking for a name at each paint
// allocates nothing.
QString iconLigature(Icon icon) {
  switch (icon) {
    // Most names are the enumerator in lower case with an underscore before each capital, as
    // accountBalanceWallet gives account_balance_wallet. That is a habit and not a rule:
    // stickyNote, inventory and imageOutline break it, so a name cannot be computed from its
    // enumerator.
    case Icon::accountBalanceWallet:
      return QStringLiteral("account_balance_wallet");
    case Icon::chevronRight:
      return QStringLiteral("chevron_right");
    case Icon::deliveryDining:
      return QStringLiteral("delivery_dining");
    case Icon::eventAvailable:
      return QStringLiteral("event_available");
    case Icon::requestQuote:
      return QStringLiteral("request_quote");
    case Icon::restaurant:
      return QStringLiteral("restaurant");
    case Icon::settings:
      return QStringLiteral("settings");
    case Icon::summarize:
      return QStringLiteral("summarize");
    case Icon::add:
      return QStringLiteral("add");
    case Icon::alarm:
      return QStringLiteral("alarm");
    case Icon::arrowBack:
      return QStringLiteral("arrow_back");
    case Icon::arrowDownward:
      return QStringLiteral("arrow_downward");
    case Icon::arrowDropDown:
      return QStringLiteral("arrow_drop_down");
    case Icon::arrowForward:
      return QStringLiteral("arrow_forward");
    case Icon::arrowUpward:
      return QStringLiteral("arrow_upward");
    case Icon::backspace:
      return QStringLiteral("backspace");
    case Icon::badge:
      return QStringLiteral("badge");
    case Icon::calendarToday:
      return QStringLiteral("calendar_today");
    case Icon::callMade:
      return QStringLiteral("call_made");
    case Icon::callReceived:
      return QStringLiteral("call_received");
    case Icon::callSplit:
      return QStringLiteral("call_split");
    case Icon::cancel:
      return QStringLiteral("cancel");
    case Icon::chatBubbleOutline:
      return QStringLiteral("chat_bubble_outline");
    // check, check_circle and check_circle_outline begin alike but are three icons. Losing the end
    // of a name here would draw another icon instead of failing in a way one would notice.
    case Icon::check:
      return QStringLiteral("check");
    case Icon::checkCircle:
      return QStringLiteral("check_circle");
    case Icon::checkCircleOutline:
      return QStringLiteral("check_circle_outline");
    case Icon::chevronLeft:
      return QStringLiteral("chevron_left");
    case Icon::close:
      return QStringLiteral("close");
    case Icon::cloudOff:
      return QStringLiteral("cloud_off");
    case Icon::dateRange:
      return QStringLiteral("date_range");
    case Icon::deleteOutline:
      return QStringLiteral("delete_outline");
    case Icon::dns:
      return QStringLiteral("dns");
    case Icon::download:
      return QStringLiteral("download");
    case Icon::edit:
      return QStringLiteral("edit");
    case Icon::errorOutline:
      return QStringLiteral("error_outline");
    case Icon::event:
      return QStringLiteral("event");
    case Icon::expandLess:
      return QStringLiteral("expand_less");
    case Icon::expandMore:
      return QStringLiteral("expand_more");
    case Icon::fullscreen:
      return QStringLiteral("fullscreen");
    case Icon::fullscreenExit:
      return QStringLiteral("fullscreen_exit");
    case Icon::gridView:
      return QStringLiteral("grid_view");
    case Icon::groups:
      return QStringLiteral("groups");
    case Icon::hideImage:
      return QStringLiteral("hide_image");
    case Icon::history:
      return QStringLiteral("history");
    case Icon::howToReg:
      return QStringLiteral("how_to_reg");
    // The filled picture; its outlined partner is imageOutline further down, whose name in the
    // font does not resemble this one.
    case Icon::image:
      return QStringLiteral("image");
    // Separate from Icon::info below, which asks for the plain info glyph.
    case Icon::infoOutline:
      return QStringLiteral("info_outline");
    case Icon::keyboardCapslock:
      return QStringLiteral("keyboard_capslock");
    case Icon::keyboardHide:
      return QStringLiteral("keyboard_hide");
    case Icon::language:
      return QStringLiteral("language");
    case Icon::lightbulb:
      return QStringLiteral("lightbulb");
    case Icon::link:
      return QStringLiteral("link");
    case Icon::localOffer:
      return QStringLiteral("local_offer");
    case Icon::localFireDepartment:
      return QStringLiteral("local_fire_department");
    case Icon::lock:
      return QStringLiteral("lock");
    case Icon::lockOpen:
      return QStringLiteral("lock_open");
    case Icon::logout:
      return QStringLiteral("logout");
    case Icon::menu:
      return QStringLiteral("menu");
    case Icon::moreVert:
      return QStringLiteral("more_vert");
    case Icon::noFood:
      return QStringLiteral("no_food");
    case Icon::noteAdd:
      return QStringLiteral("note_add");
    case Icon::payments:
      return QStringLiteral("payments");
    case Icon::people:
      return QStringLiteral("people");
    case Icon::peopleOutline:
      return QStringLiteral("people_outline");
    case Icon::person:
      return QStringLiteral("person");
    case Icon::personAdd:
      return QStringLiteral("person_add");
    case Icon::personPin:
      return QStringLiteral("person_pin");
    case Icon::personOutline:
      return QStringLiteral("person_outline");
    case Icon::personSearch:
      return QStringLiteral("person_search");
    case Icon::phone:
      return QStringLiteral("phone");
    case Icon::photoCamera:
      return QStringLiteral("photo_camera");
    case Icon::pictureAsPdf:
      return QStringLiteral("picture_as_pdf");
    case Icon::playArrow:
      return QStringLiteral("play_arrow");
    case Icon::playCircleOutline:
      return QStringLiteral("play_circle_outline");
    case Icon::pointOfSale:
      return QStringLiteral("point_of_sale");
    case Icon::print:
      return QStringLiteral("print");
    case Icon::qrCodeScanner:
      return QStringLiteral("qr_code_scanner");
    case Icon::receiptLong:
      return QStringLiteral("receipt_long");
    case Icon::refresh:
      return QStringLiteral("refresh");
    case Icon::remove:
      return QStringLiteral("remove");
    case Icon::removeCircleOutline:
      return QStringLiteral("remove_circle_outline");
    case Icon::restaurantMenu:
      return QStringLiteral("restaurant_menu");
    case Icon::schedule:
      return QStringLiteral("schedule");
    case Icon::scale:
      return QStringLiteral("scale");
    case Icon::science:
      return QStringLiteral("science");
    case Icon::search:
      return QStringLiteral("search");
    case Icon::shield:
      return QStringLiteral("shield");
    case Icon::addShoppingCart:
      return QStringLiteral("add_shopping_cart");
    case Icon::shoppingBag:
      return QStringLiteral("shopping_bag");
    // The trailing 2 is part of the font's name and is left out of the enumerator.
    case Icon::stickyNote:
      return QStringLiteral("sticky_note_2");
    case Icon::supportAgent:
      return QStringLiteral("support_agent");
    case Icon::swapHoriz:
      return QStringLiteral("swap_horiz");
    case Icon::switchAccount:
      return QStringLiteral("switch_account");
    case Icon::sync:
      return QStringLiteral("sync");
    case Icon::apartment:
      return QStringLiteral("apartment");
    case Icon::block:
      return QStringLiteral("block");
    case Icon::eventSeat:
      return QStringLiteral("event_seat");
    case Icon::localCafe:
      return QStringLiteral("local_cafe");
    case Icon::radioButtonChecked:
      return QStringLiteral("radio_button_checked");
    case Icon::timer:
      return QStringLiteral("timer");
    case Icon::trendingUp:
      return QStringLiteral("trending_up");
    case Icon::tableRestaurant:
      return QStringLiteral("table_restaurant");
    case Icon::takeoutDining:
      return QStringLiteral("takeout_dining");
    case Icon::travelExplore:
      return QStringLiteral("travel_explore");
    case Icon::tune:
      return QStringLiteral("tune");
    case Icon::update:
      return QStringLiteral("update");
    case Icon::upload:
      return QStringLiteral("upload");
    case Icon::warningAmber:
      return QStringLiteral("warning_amber");
    case Icon::wifiOff:
      return QStringLiteral("wifi_off");
    case Icon::cake:
      return QStringLiteral("cake");
    case Icon::cloudDone:
      return QStringLiteral("cloud_done");
    case Icon::cloudUpload:
      return QStringLiteral("cloud_upload");
    case Icon::eco:
      return QStringLiteral("eco");
    case Icon::fastfood:
      return QStringLiteral("fastfood");
    // As with stickyNote, the font's name ends in a 2 that the enumerator does not show.
    case Icon::inventory:
      return QStringLiteral("inventory_2");
    case Icon::localPizza:
      return QStringLiteral("local_pizza");
    case Icon::lunchDining:
      return QStringLiteral("lunch_dining");
    case Icon::searchOff:
      return QStringLiteral("search_off");
    case Icon::setMeal:
      return QStringLiteral("set_meal");
    case Icon::shoppingCart:
      return QStringLiteral("shopping_cart");
    case Icon::undo:
      return QStringLiteral("undo");
    case Icon::verified:
      return QStringLiteral("verified");
    case Icon::locationOn:
      return QStringLiteral("location_on");
    case Icon::palette:
      return QStringLiteral("palette");
    case Icon::keyboard:
      return QStringLiteral("keyboard");
    case Icon::notifications:
      return QStringLiteral("notifications");
    case Icon::vibration:
      return QStringLiteral("vibration");
    case Icon::bookmark:
      return QStringLiteral("bookmark");
    case Icon::translate:
      return QStringLiteral("translate");
    case Icon::receipt:
      return QStringLiteral("receipt");
    case Icon::formatSize:
      return QStringLiteral("format_size");
    case Icon::dashboard:
      return QStringLiteral("dashboard");
    // The one icon whose name shares no word with its enumerator: a search for image_outline finds
    // nothing here.
    case Icon::imageOutline:
      return QStringLiteral("crop_original");
    case Icon::lan:
      return QStringLiteral("lan");
    case Icon::textFields:
      return QStringLiteral("text_fields");
    case Icon::cable:
      return QStringLiteral("cable");
    case Icon::volumeUp:
      return QStringLiteral("volume_up");
    case Icon::volumeOff:
      return QStringLiteral("volume_off");
    case Icon::tv:
      return QStringLiteral("tv");
    case Icon::darkMode:
      return QStringLiteral("dark_mode");
    case Icon::lightMode:
      return QStringLiteral("light_mode");
    case Icon::contentCopy:
      return QStringLiteral("content_copy");
    case Icon::folder:
      return QStringLiteral("folder");
    case Icon::info:
      return QStringLiteral("info");
    case Icon::manageAccounts:
      return QStringLiteral("manage_accounts");
    case Icon::monitorHeart:
      return QStringLiteral("monitor_heart");
    case Icon::systemUpdate:
      return QStringLiteral("system_update");
  }
  // Reached only by a value outside the enumerators, such as a number cast to Icon. The empty name
  // draws nothing, with or without a kept text.
  return {};
}

// QFont takes whole pixels and refuses a size of zero or less, so the size is rounded and held at
// 1 or more: 17.6 gives 18, and 0.3 rounds to 0 and becomes 1.
QFont iconFont(qreal pixelSize) {
  QFont font(QStringLiteral("Material Icons"));
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  return font;
}

namespace {

// A one-off icon goes straight to drawText: a layout kept for a single paint
// would only be made and thrown away.
void drawIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color, qreal pixelSize,
              KeptText* kept) {
  // Font and pen are changed only between save and restore, so a caller can go on drawing its own
  // text after an icon.
  painter.save();
  // Must come before the drawing: a kept text reads the font from the painter and compares it with
  // the one it was shaped in.
  painter.setFont(iconFont(pixelSize));
  // Setting a colour also gives a solid pen, so the icon shows even if the caller had turned its
  // pen off. The colour plays no part in the shaping, so a kept icon can change colour without
  // being shaped again.
  painter.setPen(color);
  if (kept != nullptr) {
    // Both branches place the icon alike. Neither passes TextDontClip, so an icon bigger than its
    // box is cut at the box's edges: at 24 pixels in a box of 16, about 4 are lost on each side.
    kept->draw(painter, box, Qt::AlignCenter, iconLigature(icon));
  } else {
    painter.drawText(box, Qt::AlignCenter, iconLigature(icon));
  }
  painter.restore();
}

}  // namespace

// Shapes the name at each call, which suits an icon painted once or rarely.
void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color,
               qreal pixelSize) {
  drawIcon(painter, box, icon, color, pixelSize, nullptr);
}

// The caller owns the kept text and should hold one for each place where it draws an icon. Passing
// the same one for two different icons in turn still draws both correctly, but each call then has
// to look its text up again.
void paintIcon(QPainter& painter, const QRectF& box, Icon icon, const QColor& color,
               qreal pixelSize, KeptText& kept) {
  drawIcon(painter, box, icon, color, pixelSize, &kept);
}

// The size is settled here for good, as there is no setter for it; the icon and the colour can
// change later.
IconView::IconView(Icon icon, qreal pixelSize, QColor color, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_pixelSize(pixelSize), m_color(std::move(color)) {
  // Rounded just as iconFont rounds, so the square and the font agree: 23.5 gives a 24 pixel
  // square and a 24 pixel font. If the two differed, the glyph could be cut or sit in a loose box.
  const int side = qMax(1, qRound(pixelSize));
  setFixedSize(side, side);
  // Clicks pass through to the widget beneath, so an icon placed on a button or a row does not
  // swallow the taps meant for it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Asks for a repaint only. The square depends on the pixel size and not on the icon, so no layout
// has to run, and the kept text notices the new name at the next paint.
void IconView::setIcon(Icon icon) {
  m_icon = icon;
  update();
}

// The shaped text stays valid, because the colour reaches it through the painter's pen at each
// paint.
void IconView::setColor(const QColor& color) {
  m_color = color;
  update();
}

// Draws into the widget's whole square through m_shaped, so repaints caused by hovering or by a
// neighbour reuse the shaped name. The hint is set before paintIcon saves the painter and so holds
// while the icon is drawn.
void IconView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  paintIcon(p, QRectF(rect()), m_icon, m_color, m_pixelSize, m_shaped);
}

}  // namespace ui_kit
