#pragma once

// The JSON library's lexer, parser and writer for both document types, made
// once in json_instances.cpp: every test file that parses or dumps a text
// compiled its own copy of them. The Qt-free tests get this through their
// shared precompiled header.

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

NLOHMANN_JSON_NAMESPACE_BEGIN
namespace detail {

using TextInput = iterator_input_adapter<const char*>;
using StringInput = iterator_input_adapter<std::string::const_iterator>;

extern template class lexer<json, TextInput>;
extern template class lexer<json, StringInput>;
extern template class lexer<ordered_json, TextInput>;
extern template class lexer<ordered_json, StringInput>;
extern template class parser<json, TextInput>;
extern template class parser<json, StringInput>;
extern template class parser<ordered_json, TextInput>;
extern template class parser<ordered_json, StringInput>;
extern template class serializer<json>;
extern template class serializer<ordered_json>;

}  // namespace detail

// How a failed expectation shows a document, found by the test framework
// before its own template: that printer, made in every file comparing JSON,
// was some 14 MB of each such compile. It prints what `<<` writes.
void PrintTo(const json& value, std::ostream* os);
void PrintTo(const ordered_json& value, std::ostream* os);

NLOHMANN_JSON_NAMESPACE_END
