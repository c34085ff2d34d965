/*
 * Turns JSON into a 32-bit layer mask, and a mask back into text. Single layers go through
 * ReadLayer, which looks names up in LayerNames and reports a bad value to the LoadContext at that
 * value's own pointer.
 */
#include "platform/data/LayerSet.h"

#include "platform/data/LayerNames.h"

namespace platform {

namespace {
constexpr int kLayerCount = 32;

std::string LayerText() { return "a layer name (" + LayerNames::Choices() + ") or a number 0-31"; }
}  // namespace

std::optional<int> ReadLayer(const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (j.is_string()) {
    // An unknown name falls through to the shared error below, which lists the valid choices.
    if (const std::optional<int> layer = LayerNames::Find(j.get_ref<const std::string&>())) return layer;
  } else if (long long layer = 0; JsonFile::IntegerIn(j, 0, kLayerCount - 1, layer)) {
    return static_cast<int>(layer);
  }
  ctx.Expected(ptr, LayerText(), j);
  return std::nullopt;
}

std::string Serializer<LayerSet>::Kind() {
  return "a list of layers, each " + LayerText() + "; or a bit mask";
}

void Serializer<LayerSet>::Read(LayerSet& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (j.is_number()) {
    // Bit n for layer n: any 32-bit pattern, negative numbers included (-1 is every layer).
    long long mask = 0;
    // The cast wraps modulo 2^32, so -2147483648 and 2147483648 both set bit 31 alone.
    if (JsonFile::IntegerIn(j, INT32_MIN, UINT32_MAX, mask)) value.bits = static_cast<std::uint32_t>(mask);
    else ctx.Expected(ptr, "a bit mask of 32 bits", j);
    return;
  }
  if (!j.is_array()) {
    ctx.Expected(ptr, "a list of layers", j);
    return;
  }
  // Gathered apart, so one bad element leaves the caller's set as it was. An empty list clears the
  // set; [0, 8, 10] gives 1 + 256 + 1024 = 1281.
  LayerSet read;
  for (size_t i = 0; i < j.size(); ++i) {
    const std::optional<int> layer = ReadLayer(j[i], ctx, detail::Child(ptr, i));
    if (!layer) return;
    read.bits |= std::uint32_t{1} << *layer;
  }
  value = read;
}

std::string Serializer<LayerSet>::Show(const LayerSet& value) {
  if (value.bits == UINT32_MAX) return "-1 (every layer)";
  std::string text = "[";
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if ((value.bits & (std::uint32_t{1} << layer)) == 0) continue;
    const std::string_view name = LayerNames::Of(layer);
    // A size over 1 means a layer already follows the opening bracket.
    text += (text.size() > 1 ? ", " : "") + (name.empty() ? std::to_string(layer) : "\"" + std::string(name) + "\"");
  }
  return text + "]";
}

}  // namespace platform
