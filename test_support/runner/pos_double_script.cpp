/*
 * Turns JSON text into a script and plays that script into a server. Parsing checks the root
 * first, then routes and pushes in array order, and stops at the first mistake with an exception
 * that names the place, such as "route 0 answer 2". Keys it does not look up pass unnoticed. Port
 * and address family are only stored: whoever starts the server hands them over.
 */
#include "test_support/runner/pos_double_script.h"

#include <QTimer>
#include <nlohmann/json.hpp>

#include "core/utils/json_parse.h"

namespace test_support {
namespace {

using Json = nlohmann::ordered_json;

// Being noreturn, it can stand as a plain guard and can end a function that returns a value, as in
// `faultNamed`.
[[noreturn]] void invalid(const std::string& where, const std::string& what) {
  throw PosDoubleScriptError(where + ": " + what);
}

// Null means the key is absent; a key present with a JSON null has the wrong type and throws. The
// pointer leads into `object` and lives no longer than it.
const Json* member(const Json& object, const char* key, Json::value_t type,
                   const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) return nullptr;
  // The parser stores -1 as number_integer and 1 as number_unsigned. Taking both lets a negative
  // number reach the range check in `whole`, which then reports it as out of range; 1.0 is a float
  // and is refused here.
  const bool matches = it->type() == type || (type == Json::value_t::number_unsigned &&
                                              it->type() == Json::value_t::number_integer);
  if (!matches) invalid(where, std::string("\"") + key + "\" has the wrong type");
  return &*it;
}

int whole(const Json& object, const char* key, int fallback, int low, int high,
          const std::string& where) {
  const Json* value = member(object, key, Json::value_t::number_unsigned, where);
  if (value == nullptr) return fallback;
  // Compared as long long before narrowing, so 5000000000 is refused and does not wrap into an int
  // that might fit the range.
  const auto number = value->get<long long>();
  if (number < low || number > high) invalid(where, std::string("\"") + key + "\" is out of range");
  return static_cast<int>(number);
}

// Names match exactly, case included; an unknown one throws and does not fall back to `none`.
PosAnswer::Fault faultNamed(const std::string& name, const std::string& where) {
  using Fault = PosAnswer::Fault;
  static const std::pair<const char*, Fault> kNames[] = {
      {"none", Fault::none},
      {"stallAfterHead", Fault::stallAfterHead},
      {"stallBeforeBody", Fault::stallBeforeBody},
      {"closeWithoutAnswer", Fault::closeWithoutAnswer},
      {"closeMidBody", Fault::closeMidBody},
      {"reset", Fault::reset},
  };
  for (const auto& [text, fault] : kNames)
    if (name == text) return fault;
  invalid(where, "no fault is named \"" + name + "\"");
}

// "json" as compact JSON, else "text" or "body" as it is; none when neither.
std::optional<QByteArray> payload(const Json& object, const char* textKey,
                                  const std::string& where) {
  // "json" wins when both keys are given, and its type is not checked, since any JSON value will
  // do. The ordered type keeps the keys in the order of the script, so the text sent is
  // predictable.
  if (object.contains("json")) return QByteArray::fromStdString(object["json"].dump());
  if (const Json* text = member(object, textKey, Json::value_t::string, where))
    return QByteArray::fromStdString(text->get<std::string>());
  return std::nullopt;
}

PosAnswer readAnswer(const Json& object, const std::string& where) {
  if (!object.is_object()) invalid(where, "an answer is an object");
  const int status = whole(object, "status", 200, 100, 999, where);
  // With neither "json" nor "body" the answer has an empty body; `payload` is reached only without
  // "json", so here it gives the text or none.
  PosAnswer answer = object.contains("json")
                         ? PosAnswer::json(status, object["json"])
                         : PosAnswer::bytes(status, payload(object, "body", where).value_or(""));
  if (const Json* headers = member(object, "headers", Json::value_t::object, where)) {
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) invalid(where, "header \"" + name + "\" is no text");
      answer = answer.withHeader(QByteArray::fromStdString(name),
                                 QByteArray::fromStdString(value.get<std::string>()));
    }
  }
  // At most one hour, as for the "afterMs" of a push.
  answer.delay = std::chrono::milliseconds(whole(object, "delayMs", 0, 0, 3'600'000, where));
  if (const Json* fault = member(object, "fault", Json::value_t::string, where))
    answer.fault = faultNamed(fault->get<std::string>(), where);
  return answer;
}

}  // namespace

PosDoubleScript PosDoubleScript::parse(const std::string& text) {
  const Json root = core::parseOrderedJsonOrDiscarded(text);
  // A discarded value is no object either, so it ends here with the same message.
  if (!root.is_object()) invalid("script", "not a JSON object");
  PosDoubleScript script;
  script.port = static_cast<quint16>(whole(root, "port", 0, 0, 65535, "script"));
  // `member` has checked the type, so the conversion to bool cannot throw; an absent key leaves
  // the default of the struct.
  if (const Json* v = member(root, "ipv6", Json::value_t::boolean, "script")) script.ipv6 = *v;
  if (const Json* v = member(root, "answerPings", Json::value_t::boolean, "script"))
    script.answerPings = *v;
  script.refuseUpgrades = whole(root, "refuseUpgrades", 0, 0, 999, "script");

  if (const Json* routes = member(root, "routes", Json::value_t::array, "script")) {
    for (std::size_t i = 0; i < routes->size(); ++i) {
      // Routes, answers and pushes are counted from 0 in the messages.
      const std::string where = "route " + std::to_string(i);
      const Json& object = (*routes)[i];
      if (!object.is_object()) invalid(where, "a route is an object");
      Route route;
      if (const Json* method = member(object, "method", Json::value_t::string, where))
        route.method = QByteArray::fromStdString(method->get<std::string>());
      const Json* path = member(object, "path", Json::value_t::string, where);
      const Json* prefix = member(object, "prefix", Json::value_t::string, where);
      // The two sides are equal when both keys are given or both are missing, so exactly one must
      // be there.
      if ((path == nullptr) == (prefix == nullptr)) invalid(where, "give \"path\" or \"prefix\"");
      route.prefix = prefix != nullptr;
      route.path = QString::fromStdString((route.prefix ? prefix : path)->get<std::string>());
      if (const Json* answers = member(object, "answers", Json::value_t::array, where)) {
        for (std::size_t a = 0; a < answers->size(); ++a)
          route.answers.push_back(
              readAnswer((*answers)[a], where + " answer " + std::to_string(a)));
      }
      script.routes.push_back(std::move(route));
    }
  }

  if (const Json* pushes = member(root, "pushes", Json::value_t::array, "script")) {
    for (std::size_t i = 0; i < pushes->size(); ++i) {
      const std::string where = "push " + std::to_string(i);
      const Json& object = (*pushes)[i];
      if (!object.is_object()) invalid(where, "a push is an object");
      Push push;
      push.after = std::chrono::milliseconds(whole(object, "afterMs", 0, 0, 3'600'000, where));
      const auto text = payload(object, "text", where);
      // Only a missing payload is refused; an empty "text" is a payload and passes.
      if (!text) invalid(where, "give \"json\" or \"text\"");
      push.text = *text;
      script.pushes.push_back(std::move(push));
    }
  }
  return script;
}

// Call it before the server starts listening, so that no client connects ahead of the routes and
// the handler for pushes.
void PosDoubleScript::applyTo(PosServerDouble& server) const {
  server.setAnswerPings(answerPings);
  server.refuseUpgrades(refuseUpgrades);
  for (const auto& route : routes) {
    // The route is registered even when it has no answers to add.
    PosRoute& scripted = route.prefix ? server.routePrefix(route.method, route.path)
                                      : server.route(route.method, route.path);
    for (const auto& answer : route.answers) scripted.answer(answer);
  }
  if (pushes.empty()) return;
  // The pushes are copied into the handler, which may run long after this script is gone. With the
  // server as context, the connection and the timers end with it. The timers all start at the
  // handshake, not one after the other: pushes with 200 and 500 ms go out 200 and 500 ms after it,
  // each to the socket `id` alone.
  QObject::connect(&server, &PosServerDouble::wsConnected, &server,
                   [&server, pushes = pushes](quint64 id) {
                     for (const auto& push : pushes) {
                       QTimer::singleShot(push.after, &server, [&server, id, text = push.text] {
                         server.pushText(QString::fromUtf8(text), id);
                       });
                     }
                   });
}

}  // namespace test_support
