/*
 * Builds a failure's text once, in the constructor, so that what() can return a pointer into it
 * without allocating.
 */
#include "cashier/core/errors/failure.h"

namespace cashier {

Failure::Failure(std::string_view kind, std::string message, std::exception_ptr cause)
    : m_kind(kind), m_message(std::move(message)), m_cause(std::move(cause)) {
  // The 2 is for the parentheses: "NetworkFailure(Network error)" takes 14 + 13 + 2 = 29
  // characters.
  m_text.reserve(m_kind.size() + m_message.size() + 2);
  m_text += m_kind;
  m_text += '(';
  m_text += m_message;
  m_text += ')';
}

}  // namespace cashier
