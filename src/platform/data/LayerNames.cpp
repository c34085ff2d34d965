/*
 * Keeps one process-wide table of layer numbers and names, which Set replaces whole and the
 * lookups scan from the front, so they find nothing until Set has run.
 */
#include "platform/data/LayerNames.h"

#include <algorithm>

namespace platform {

std::vector<std::pair<int, std::string>>& LayerNames::Table() {
  static std::vector<std::pair<int, std::string>> table;
  return table;
}

void LayerNames::Set(std::vector<std::pair<int, std::string>> names) {
  // Pairs compare by number first, so Choices lists the layers in ascending order whatever order
  // the caller gave.
  std::sort(names.begin(), names.end());
  Table() = std::move(names);
}

std::optional<int> LayerNames::Find(std::string_view name) {
  for (const auto& [layer, layerName] : Table()) {
    if (layerName == name) return layer;
  }
  return std::nullopt;
}

std::string_view LayerNames::Of(int layer) {
  for (const auto& [number, name] : Table()) {
    if (number == layer) return name;
  }
  return {};
}

std::string LayerNames::Choices() {
  std::string text;
  for (const auto& [layer, name] : Table()) text += (text.empty() ? "" : ", ") + name + " (" + std::to_string(layer) + ")";
  return text;
}

}  // namespace platform
