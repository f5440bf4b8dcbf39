#pragma once

#include <exception>
#include <memory>
#include <utility>

#include <QCoro/QCoroTask>

#include "cashier/core/errors/failure.h"
#include "cashier/core/errors/result.h"
#include "cashier/core/network/api_client.h"
#include "cashier/core/network/api_response.h"

namespace cashier {

/// Which answered statuses a call takes as success.
enum class Accepts {
  ok,            // 200
  okOrCreated,   // 200, and 201 for a call that creates something
  okOrNoContent  // 200, and 204 for a call that answers nothing (releasing a lock)
};

namespace detail {
bool isAccepted(int status, Accepts accepts);
/// The Failure for an error raised while sending or reading: a NetworkFailure
/// for a transport error, an UnknownFailure for anything else.
std::shared_ptr<const Failure> failureOfError(const std::exception_ptr& error);
}  // namespace detail

/// The result convention of every repository, in one place: awaits the
/// request; an accepted status gives `read(answer)`; any other answered status
/// gives `ApiClient::failureFromResponse`; a transport error a NetworkFailure;
/// any other error (`read` refusing the body included) an UnknownFailure.
///
///     co_return co_await apiCall<core::Order>(
///         api->mutate("PATCH", "/orders/" + id + "/items", body, {.ifMatchVersion = v}),
///         [](const ApiResponse& r) { return core::Order::fromJson(r.data()); });
template <typename T, typename Read>
QCoro::Task<Result<T>> apiCall(QCoro::Task<ApiResponse> request, Read read,
                               Accepts accepts = Accepts::ok) {
  std::exception_ptr error;
  try {
    ApiResponse answer = co_await std::move(request);
    if (!detail::isAccepted(answer.statusCode(), accepts)) {
      co_return Result<T>(ApiClient::failureFromResponse(answer));
    }
    co_return Result<T>(read(std::as_const(answer)));
  } catch (...) {
    error = std::current_exception();
  }
  co_return Result<T>(detail::failureOfError(error));
}

/// The same for a call whose answer carries nothing the caller needs.
QCoro::Task<Result<Unit>> apiCall(QCoro::Task<ApiResponse> request, Accepts accepts = Accepts::ok);

/// For a list that is read whole, where any status but 200 is no usable
/// answer: raises the bad-response TransportError "HTTP " and the status,
/// which becomes a NetworkFailure.
void requireOk(const ApiResponse& answer);

}  // namespace cashier
