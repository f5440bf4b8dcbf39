// The products' table apart from the JSON answers: both together went past
// the memory line of one compile.

#include "cashier/features/payment/tests/payment_modal_answers.h"
#include "local_db/dao/products_dao.h"
#include "local_db/database/app_database.h"

namespace cashier {

void storeProducts(local_db::AppDatabase& db, std::vector<core::Product> products) {
  db.productsDao().replaceAll(core::List<core::Product>(std::move(products))).get();
}

}  // namespace cashier
