/*
 * Rewrites the text on every validation and always accepts it, so QLineEdit takes over the
 * regrouped digits instead of refusing the edit.
 */
#include "cashier/core/widgets/uz_phone_input_formatter.h"

#include "core/utils/phone.h"

namespace cashier {

QValidator::State UzPhoneInputFormatter::validate(QString& input, int& pos) const {
  input = QString::fromStdString(core::formatUzPhoneNational(input.toStdString()));
  pos = static_cast<int>(input.size());
  return Acceptable;
}

}  // namespace cashier

#include "moc_uz_phone_input_formatter.cpp"
