/*
 * Prints the registry's type names or one type's description to stdout; an unknown name is
 * reported on stderr, which keeps redirected output free of the message.
 */
#include "app/TypeCatalog.h"

#include <cstdio>

#include "platform/data/TypeInfo.h"

namespace app {

int TypeCatalog::Print(const std::string& typeName) {
  if (typeName.empty()) {
    for (const std::string& name : platform::TypeRegistry::Names()) std::printf("%s\n", name.c_str());
    std::printf("pathblast --describe TYPE shows one type's fields.\n");
    return 0;
  }
  const platform::TypeInfo* type = platform::TypeRegistry::Find(typeName);
  if (!type) {
    std::fprintf(stderr, "pathblast: no component type \"%s\" (pathblast --describe lists them)\n", typeName.c_str());
    return 2;
  }
  std::fputs(type->Description().c_str(), stdout);
  return 0;
}

}  // namespace app
