#include "platform/database/dialect.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace store::platform {
namespace {

bool is_word_byte(unsigned char byte) {
  return std::isalnum(byte) != 0 || byte == '_' || byte >= 0x80;
}

// A word, something quoted, or one other character, each with the blanks behind it.
struct Token {
  std::string_view text;
  std::string_view whole;

  bool is(std::string_view word) const {
    return std::ranges::equal(text, word, {},
                              [](unsigned char byte) { return std::tolower(byte); });
  }
};

std::size_t token_size(std::string_view text) {
  const char first = text.front();
  if (first == '\'' || first == '"' || first == '[') {
    return std::min(text.find(first == '[' ? ']' : first, 1), text.size() - 1) + 1;
  }
  const auto word_size = std::ranges::find_if_not(text, is_word_byte) - text.begin();
  return std::max<std::size_t>(static_cast<std::size_t>(word_size), 1);
}

std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  while (!text.empty()) {
    const std::size_t size = token_size(text);
    tokens.push_back(
        {text.substr(0, size), text.substr(0, text.find_first_not_of(" \t\r\n", size))});
    text.remove_prefix(tokens.back().whole.size());
  }
  return tokens;
}

}  // namespace

std::string to_sqlite_dialect(std::string_view statement) {
  const std::vector<Token> tokens = tokenize(statement);
  const auto at = [&](std::size_t i) { return i < tokens.size() ? tokens[i] : Token(); };

  std::string adapted;
  std::vector<std::string> limits(1);  // what is due at the end of each open bracket
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (at(i).is("(")) limits.emplace_back();
    if (at(i).is(")") && limits.size() > 1) {
      adapted += limits.back();
      limits.pop_back();
    }
    adapted += at(i).whole;
    if (at(i).is("select") && at(i + 1).is("top")) {
      limits.back() = " LIMIT " + std::string(at(i + 2).text);
      i += 2;
    } else if (at(i).is("insert") && !at(i + 1).is("into")) {
      adapted += "INTO ";
    } else if (at(i).is(".") && at(i + 1).is("dbo") && at(i + 2).is(".")) {
      i += 2;
    }
  }
  return adapted + limits.front();
}

}  // namespace store::platform
