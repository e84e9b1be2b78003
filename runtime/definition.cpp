#include "runtime/definition.h"

#include <algorithm>

namespace store {
namespace {

std::string prototype_of(const Type& type) {
  std::string text(1, type.letter);
  if (type.code >= TypeCode::first_named) text.append(type.name).append(".");
  return type.is_array() ? text + "[]" : text;
}

bool fits(const Value& argument, const Parameter& parameter) {
  return parameter.passing == Passing::by_reference ? argument.refers_to(*parameter.type)
                                                    : argument.holds(*parameter.type);
}

}  // namespace

std::vector<std::string_view> FunctionDefinition::parameter_names() const {
  std::vector<std::string_view> names;
  for (std::size_t end = 0; names.size() < parameters.size();) {
    end = spelling.find_first_of(",)", end + 1);
    const std::size_t start = spelling.find_last_of(" >", end) + 1;
    names.push_back(start < end ? spelling.substr(start, end - start) : names.back());
  }
  return names;
}

std::string FunctionDefinition::prototype() const {
  std::string text = result != nullptr ? prototype_of(*result) : "V";
  for (const Parameter& parameter : parameters) {
    if (parameter.passing == Passing::by_reference) text += 'R';
    if (parameter.passing == Passing::read_only) text += 'X';
    text += prototype_of(*parameter.type);
  }
  return text;
}

std::string FunctionDefinition::signature() const {
  std::string text = result != nullptr ? describe(*result) + " " : "";
  text.append(name).append("(");
  const auto names = parameter_names();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) text += ", ";
    if (parameters[i].passing == Passing::by_reference) text += "ref ";
    if (parameters[i].passing == Passing::read_only) text += "readonly ";
    text.append(describe(*parameters[i].type)).append(" ").append(names[i]);
  }
  return text + ")";
}

std::vector<Value> FunctionDefinition::arguments_from(std::span<const Variable> variables) const {
  std::vector<Value> arguments;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const bool by_reference = parameters[i].passing == Passing::by_reference;
    arguments.push_back(by_reference ? Value::reference_to(variables[i]) : variables[i].load());
  }
  return arguments;
}

bool FunctionDefinition::accepts(std::span<const Value> arguments) const {
  return std::ranges::equal(arguments, parameters, fits);
}

void FunctionDefinition::refuse_arguments() const {
  throw Failure("the arguments do not fit " + signature());
}

}  // namespace store
