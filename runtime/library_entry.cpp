// The load entry, which is linked into a class library and not into the runtime.
#include <cstdint>

#include "runtime/export.h"

RT_EXPORT int DllMain(void* /*library*/, std::uint32_t /*notification*/, void* /*reserved*/) {
  return 1;
}
