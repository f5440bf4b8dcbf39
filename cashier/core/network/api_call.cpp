/*
 * Sorts what came back from a request: a status is accepted or not, and a raised error becomes a
 * Failure. The overload without a reader runs the header's template with one that ignores the
 * answer.
 */
#include "cashier/core/network/api_call.h"

#include "cashier/core/async/exception_boundary.h"

namespace cashier {
namespace detail {

bool isAccepted(int status, Accepts accepts) {
  return status == 200 || (status == 201 && accepts == Accepts::okOrCreated) ||
         (status == 204 && accepts == Accepts::okOrNoContent);
}

std::shared_ptr<const Failure> failureOfError(const std::exception_ptr& error) {
  try {
    // An exception_ptr hides its type, so it is thrown again and the catch clauses choose the
    // Failure.
    std::rethrow_exception(error);
  } catch (const TransportError& e) {
    return std::make_shared<NetworkFailure>(ApiClient::failureFromException(e));
  } catch (...) {
    return std::make_shared<UnknownFailure>(describeError(error), error);
  }
}

}  // namespace detail

void requireOk(const ApiResponse& answer) {
  if (answer.statusCode() == 200) return;
  throw TransportError(TransportError::Kind::badResponse,
                       "HTTP " + std::to_string(answer.statusCode()), answer);
}

QCoro::Task<Result<Unit>> apiCall(QCoro::Task<ApiResponse> request, Accepts accepts) {
  return apiCall<Unit>(
      std::move(request), [](const ApiResponse&) { return Unit{}; }, accepts);
}

}  // namespace cashier
