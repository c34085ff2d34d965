#include "platform/data/JsonLayout.h"

#include <nlohmann/json.hpp>

#include "platform/data/JsonFile.h"

namespace platform {
namespace {

using json = nlohmann::ordered_json;

// The value on one line, with a space after each comma and colon.
std::string OneLine(const json& value) {
  if (value.is_object()) {
    if (value.empty()) return "{}";
    std::string text = "{";
    for (auto member = value.begin(); member != value.end(); ++member) {
      if (member != value.begin()) text += ", ";
      text += json(member.key()).dump() + ": " + OneLine(*member);
    }
    return text + "}";
  }
  if (value.is_array()) {
    if (value.empty()) return "[]";
    std::string text = "[";
    for (size_t i = 0; i < value.size(); ++i) text += (i ? ", " : "") + OneLine(value[i]);
    return text + "]";
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

// `prefix` is what stands before the value on its first line (indent and key), counted against the width.
void Write(const json& value, int indent, size_t prefix, std::string& out) {
  const std::string inline_ = OneLine(value);
  // One more column for the comma that may follow.
  if (!value.is_structured() || value.empty() || prefix + inline_.size() + 1 <= static_cast<size_t>(JsonLayout::kWidth)) {
    out += inline_;
    return;
  }
  const std::string inner(static_cast<size_t>(indent + 2), ' ');
  out += value.is_object() ? "{\n" : "[\n";
  size_t i = 0;
  for (auto member = value.begin(); member != value.end(); ++member, ++i) {
    out += inner;
    std::string key;
    if (value.is_object()) key = json(member.key()).dump() + ": ";
    out += key;
    Write(*member, indent + 2, inner.size() + key.size(), out);
    out += i + 1 < value.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<size_t>(indent), ' ') + (value.is_object() ? "}" : "]");
}

}  // namespace

std::string JsonLayout::Format(const json& value) {
  std::string out;
  Write(value, 0, 0, out);
  return out + "\n";
}

// Parsed by the bounded reader first, which refuses a nesting too deep for the ordered parse below.
bool JsonLayout::FormatText(const std::string& text, std::string& formatted, std::string& problem) {
  nlohmann::json checked;
  if (!JsonFile::Parse(text, checked, problem)) return false;
  formatted = Format(json::parse(text, nullptr, false));
  return true;
}

}  // namespace platform
