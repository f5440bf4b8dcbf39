#pragma once

#include <QValidator>

namespace cashier {

/// The filter of a phone field, which holds only the national part (the
/// screens show "+998 " beside it): on every edit the field's text becomes its
/// national digits grouped as "93 456 78 90", with the caret at the end.
class UzPhoneInputFormatter : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override;
};

}  // namespace cashier
