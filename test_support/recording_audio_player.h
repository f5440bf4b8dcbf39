/*
 * Turns the calls made on audio players into lines of text in one trace that a test can compare.
 * The recorder, its factories and their players share one state through a shared pointer, so a
 * player may outlive the recorder and still write. The clock is held by reference only and has to
 * outlive them all. Nothing here locks, so players and recorder belong on one thread.
 */
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "cashier/features/orders_overview/data/audio_player.h"
#include "test_support/fake_clock.h"

namespace test_support {

/// Audio players that play nothing and write down every call, with the fake
/// time it came at, into one shared trace:
///
///     RecordingAudioPlayers players(clock, {"voice", "chime"});
///     ... players.factory() makes "voice", then "chime" ...
///     EXPECT_EQ(players.trace(), (std::vector<std::string>{"0 chime stop", ...}));
///
/// Times are milliseconds since the players were set up. `failOn` makes one
/// call of one player throw from then on.
class RecordingAudioPlayers {
 public:
  RecordingAudioPlayers(const FakeClock& clock, std::vector<std::string> names)
      : m_state(std::make_shared<State>(State{clock, clock.now(), std::move(names), {}, {}, 0})) {}

  // Names go out in order of creation, counted in the shared state, so a second factory carries on
  // where the first left off. With two names given, the third player is called "player2".
  [[nodiscard]] cashier::AudioPlayerFactory factory() const {
    return [state = m_state]() -> std::unique_ptr<cashier::AudioPlayer> {
      const std::size_t index = state->made++;
      std::string name =
          index < state->names.size() ? state->names[index] : "player" + std::to_string(index);
      return std::make_unique<Player>(state, std::move(name));
    };
  }

  // `call` is the word used in the trace, not the method name: "source" for setSource, "volume"
  // for setVolume.
  void failOn(const std::string& player, const std::string& call) {
    m_state->failing.insert(player + " " + call);
  }

  [[nodiscard]] const std::vector<std::string>& trace() const { return m_state->trace; }
  /// The calls of the trace without their times.
  [[nodiscard]] std::vector<std::string> calls() const {
    std::vector<std::string> out;
    // The time ends at the first space, so "120 chime seek 500" becomes "chime seek 500".
    for (const auto& line : m_state->trace) out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }
  // Empties the trace only: the failures set, the count of players made and the zero of the times
  // stay.
  void clear() { m_state->trace.clear(); }
  [[nodiscard]] std::size_t made() const { return m_state->made; }

 private:
  struct State {
    const FakeClock& clock;
    core::DateTime start;
    std::vector<std::string> names;
    std::vector<std::string> trace;
    std::set<std::string> failing;
    std::size_t made = 0;
  };

  class Player final : public cashier::AudioPlayer {
   public:
    Player(std::shared_ptr<State> state, std::string name)
        : m_state(std::move(state)), m_name(std::move(name)) {}

    void stop() override { note("stop"); }
    void play(std::string_view asset) override { note("play", std::string(asset)); }
    void setSource(std::string_view asset) override { note("source", std::string(asset)); }
    void setVolume(double volume) override {
      // One decimal keeps the trace stable for computed volumes: 0.68 is noted as "0.7".
      char text[16];
      std::snprintf(text, sizeof text, "%.1f", volume);
      note("volume", text);
    }
    void seek(std::chrono::milliseconds position) override {
      note("seek", std::to_string(position.count()));
    }
    void resume() override { note("resume"); }
    void pause() override { note("pause"); }
    void release() override { note("release"); }

   private:
    void note(const std::string& call, const std::string& argument = {}) {
      const auto at =
          m_state->clock.now().microsecondsSinceEpoch() - m_state->start.microsecondsSinceEpoch();
      // A failing call is traced before it throws, without its argument, so the test still sees
      // that it was tried.
      if (m_state->failing.contains(m_name + " " + call)) {
        m_state->trace.push_back(std::to_string(at / 1000) + " " + m_name + " " + call + " threw");
        throw std::runtime_error(m_name + " " + call + " refused");
      }
      // Times are cut to whole milliseconds: 1999 microseconds read as 1.
      m_state->trace.push_back(std::to_string(at / 1000) + " " + m_name + " " + call +
                               (argument.empty() ? "" : " " + argument));
    }

    std::shared_ptr<State> m_state;
    std::string m_name;
  };

  std::shared_ptr<State> m_state;
};

}  // namespace test_support
