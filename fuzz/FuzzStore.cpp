// Any bytes as store.json (and, from the second half of the input, as its previous copy): the store must
// open, set the bad file aside, save, and read back what it saved; the values the game parses further (the list
// of owned skins) must parse whatever they hold.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "flow/SkinShop.h"
#include "platform/data/Store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder scratch("store");
  const std::filesystem::path& folder = scratch.Path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  const std::string_view text = fuzzing::Text(data, size);
  const size_t split = text.find('\0');
  fuzzing::WriteFile(folder / "store.json", text.substr(0, split));
  if (split != std::string_view::npos) fuzzing::WriteFile(folder / "store.json.bak", text.substr(split + 1));

  platform::Store::Open(folder);
  for (const std::string& skin : SkinShop::ParseOwnedSkins(platform::Store::GetString(SkinShop::kOwnedSkinsKey))) {
    if (skin.empty()) std::abort();  // an empty name would be listed as a skin
  }
  const int coins = platform::Store::GetInt("coins");
  platform::Store::SetInt("coins", coins + 1);
  platform::Store::SetString("name", platform::Store::GetString("name") + "x");
  platform::Store::SetFloat("volume", platform::Store::GetFloat("volume", 0.5f));
  if (!platform::Store::Flush()) std::abort();
  platform::Store::Close();
  platform::Store::Open(folder);
  if (platform::Store::GetInt("coins") != coins + 1) std::abort();  // a save that does not read back loses data
  platform::Store::Close();
  return 0;
}
