/*
 * Stands in for the dialogs: each notes its opening in `opened`, and those with a result take it
 * from the front of their own queue. They wait for nothing, and a QCoro task starts at once, so
 * the note is there as soon as the call returns.
 */
#include "test_support/scripted_terminal_host.h"

namespace test_support {

namespace {

// None comes from an empty queue or from a scripted none; the latter lets a test dismiss one
// dialog and still answer the one after it.
template <typename T>
std::optional<T> next(std::deque<std::optional<T>>& script) {
  if (script.empty()) return std::nullopt;
  std::optional<T> answer = std::move(script.front());
  script.pop_front();
  return answer;
}

}  // namespace

void ScriptedTerminalHost::showErrorSnack(const QString& text,
                                          std::optional<std::chrono::milliseconds> duration) {
  snacks.push_back({text, duration});
}

QCoro::Task<std::optional<core::ProductVariant>> ScriptedTerminalHost::chooseVariant(
    core::Product product) {
  opened.push_back("variant " + product.id);
  co_return next(variants);
}

QCoro::Task<std::optional<core::List<core::SelectedModifier>>>
ScriptedTerminalHost::chooseModifiers(core::Product product) {
  opened.push_back("modifiers " + product.id);
  modifierPrices.push_back(product.price);
  co_return next(modifiers);
}

QCoro::Task<std::optional<cashier::WeighedChoice>> ScriptedTerminalHost::weigh(
    core::Product product, bool offerPieces) {
  // Gives "weigh p1 pieces" when pieces are offered, else "weigh p1".
  opened.push_back("weigh " + product.id + (offerPieces ? " pieces" : ""));
  co_return next(weights);
}

QCoro::Task<std::optional<std::string>> ScriptedTerminalHost::promptMarkingScan(
    core::Product product) {
  opened.push_back("marking " + product.id);
  co_return next(markings);
}

void ScriptedTerminalHost::addCombo(const core::Product& product) {
  // Has no choice to answer, so the note is its whole effect.
  opened.push_back("combo " + product.id);
}

QCoro::Task<std::optional<std::string>> ScriptedTerminalHost::scanWithCamera() {
  opened.push_back("camera");
  co_return next(cameraCodes);
}

}  // namespace test_support
