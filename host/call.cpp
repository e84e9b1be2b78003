#include "host/call.h"

#include <istream>
#include <ostream>
#include <vector>

#include "host/notation.h"
#include "host/usage_error.h"

namespace store::host {
namespace {

const ClassDefinition& find_class(Application& application, std::string_view name) {
  std::string known;
  for (const std::string_view candidate : class_names) {
    if (candidate == name) return application.definition_of(name);
    add_to_list(known, candidate);
  }
  throw UsageError("unknown class " + std::string(name) + "; expected one of " + known);
}

const FunctionDefinition& find_function(const ClassDefinition& of_class, std::string_view word) {
  std::vector<const FunctionDefinition*> matches;
  std::string known;
  std::string overloads;
  for (const FunctionDefinition* function : of_class.functions) {
    if (!function->is_object_function()) continue;
    const std::string number = std::to_string(function->slot);
    add_to_list(known, std::string(function->name) + " (" + number + ")");
    if (word != function->name && word != number) continue;
    matches.push_back(function);
    add_to_list(overloads, number + " for " + function->signature());
  }
  if (matches.empty()) {
    throw UsageError(std::string(of_class.name()) + " has no object function " + std::string(word) +
                     "; expected one of " + known);
  }
  if (matches.size() > 1) {
    throw UsageError(std::string(word) + " is overloaded; give its slot number: " + overloads);
  }
  return *matches.front();
}

std::vector<Variable> read_arguments(const FunctionDefinition& function,
                                     std::span<const std::string_view> words) {
  const auto refusal = [&](const std::string& what) {
    return UsageError(what + "; expected " + function.signature());
  };
  if (words.size() != function.parameters.size()) throw refusal("wrong number of arguments");
  std::vector<Variable> variables;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!read_word(words[i], variables.emplace_back(*function.parameters[i].type))) {
      throw refusal("bad value '" + std::string(words[i]) + "' for " +
                    std::string(function.parameter_names()[i]));
    }
  }
  return variables;
}

std::vector<std::string_view> split_at_tabs(std::string_view line) {
  std::vector<std::string_view> words;
  for (;;) {
    words.push_back(line.substr(0, line.find('\t')));
    if (words.back().size() == line.size()) return words;
    line.remove_prefix(words.back().size() + 1);
  }
}

}  // namespace

std::string call(Application& application, std::span<const std::string_view> words) {
  if (words.size() < 2) throw UsageError("too few words; expected CLASS FUNCTION [ARG...]");
  const FunctionDefinition& function = find_function(find_class(application, words[0]), words[1]);
  const std::vector<Variable> variables = read_arguments(function, words.subspan(2));
  std::vector<Value> arguments = function.arguments_from(variables);

  const Value result = call_slot(application.object_of(words[0]), function.slot, arguments);

  std::string answer;
  if (function.result != nullptr) {
    const Variable returned(*function.result);
    returned.store(result);
    answer = to_word(returned);
  }
  for (const Value& argument : arguments) {
    if (argument.is_reference()) answer.append("\t").append(to_word(argument.variable()));
  }
  return answer;
}

void call_each_line(Application& application, std::istream& lines, std::ostream& answers) {
  for (std::string line; answers && std::getline(lines, line);) {
    // A carriage return that belongs to a text is written \x0d.
    if (line.ends_with('\r')) line.pop_back();
    if (!line.empty()) answers << call(application, split_at_tabs(line)) << '\n' << std::flush;
  }
}

}  // namespace store::host
