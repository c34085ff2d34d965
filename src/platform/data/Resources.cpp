/*
 * Fetches a prototype by name from the resources folder through TemplateLibrary, with failures
 * either logged or returned as text.
 */
#include "platform/data/Resources.h"

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/Template.h"

namespace platform {

Object* Resources::Load(std::string_view name) {
  std::string error;
  Object* prototype = Load(name, error);
  if (!prototype) Log::Error(error);
  return prototype;
}

Object* Resources::Load(std::string_view name, std::string& error) {
  Object* prototype = TemplateLibrary::Load(Assets::Root() / "resources", name, error);
  // Puts the requested name in front of the library's own reason.
  if (!prototype) error = "Resources.Load(\"" + std::string(name) + "\"): " + error;
  return prototype;
}

}  // namespace platform
