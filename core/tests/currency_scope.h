#pragma once

#include <string>

#include "core/constants/app_constants.h"

namespace test_currency {

/// Sets the process-wide currency for one test and puts the previous state back.
class CurrencyScope {
 public:
  explicit CurrencyScope(std::string_view code, bool showCurrency = true)
      : m_code(core::AppConstants::currencyCode()), m_show(core::AppConstants::showCurrency()) {
    core::AppConstants::setCurrencyCode(code);
    core::AppConstants::setShowCurrency(showCurrency);
  }
  ~CurrencyScope() {
    core::AppConstants::setCurrencyCode(m_code);
    core::AppConstants::setShowCurrency(m_show);
  }
  CurrencyScope(const CurrencyScope&) = delete;
  CurrencyScope& operator=(const CurrencyScope&) = delete;

 private:
  std::string m_code;
  bool m_show;
};

}  // namespace test_currency
