#include "cashier/core/ws/ws_providers.h"

#include <optional>
#include <utility>

namespace cashier::detail {

Stream<WsConnectionState> distinctWsStates(Stream<WsConnectionState> states) {
  return Stream<WsConnectionState>(
      [states = std::move(states)](StreamHandlers<WsConnectionState> handlers) {
        // Each listener compares with what it was last given.
        auto last = std::make_shared<std::optional<WsConnectionState>>();
        handlers.onData = [last, onData = std::move(handlers.onData)](const WsConnectionState& s) {
          if (*last && (*last)->status == s.status && (*last)->error == s.error) return;
          *last = s;
          if (onData) onData(s);
        };
        return states.listen(std::move(handlers));
      });
}

}  // namespace cashier::detail
