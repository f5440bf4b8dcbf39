#pragma once

namespace cashier {

/// Which orders an orders screen lists.
enum class OrdersScope { all, dineIn, takeawayOnly, deliveryOnly, takeawayAndDelivery };
/// The tab an orders screen opens on.
enum class OrdersInitialTab { standard, active, completed };
/// The chip of the phone's takeaway and delivery list.
enum class TakeawayChip { both, takeaway, delivery };
enum class OrdersGrouping { none, byStaff };

}  // namespace cashier
