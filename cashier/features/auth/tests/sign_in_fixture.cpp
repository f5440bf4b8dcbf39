#include "cashier/features/auth/tests/sign_in_fixture.h"

#include <nlohmann/json.hpp>

namespace cashier {

void SignInTest::answerUser(const Json& user) {
  answerPin(test_support::PosAnswer::json(200, {{"valid", true}, {"user", user}}));
}

void SignInTest::answerOnlyPin(bool on) {
  route("GET", "/config").answer(test_support::PosAnswer::json(200, {{"onlyPin", on}}));
}

}  // namespace cashier
