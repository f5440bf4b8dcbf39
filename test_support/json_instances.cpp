/*
 * Holds the single compiled copy of the JSON templates that the header declares extern, along with
 * the two printers for failed expectations. Each extern declaration needs its matching
 * instantiation here, or the tests that use it fail to link.
 */
#include "test_support/json_instances.h"

#include <ostream>

NLOHMANN_JSON_NAMESPACE_BEGIN
namespace detail {

template class lexer<json, TextInput>;
template class lexer<json, StringInput>;
template class lexer<ordered_json, TextInput>;
template class lexer<ordered_json, StringInput>;
template class parser<json, TextInput>;
template class parser<json, StringInput>;
template class parser<ordered_json, TextInput>;
template class parser<ordered_json, StringInput>;
template class serializer<json>;
template class serializer<ordered_json>;

}  // namespace detail

void PrintTo(const json& value, std::ostream* os) {
  *os << value;
}
void PrintTo(const ordered_json& value, std::ostream* os) {
  *os << value;
}

NLOHMANN_JSON_NAMESPACE_END
