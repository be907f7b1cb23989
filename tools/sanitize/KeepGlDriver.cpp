// Linked into the sanitizer build's programs that open a GL context. Mesa
// unloads its driver when SDL shuts video down, before LeakSanitizer runs at
// exit: the driver's own allocations then have stacks that name no library,
// and no suppression can match them. Keeping the driver loaded lets
// lsan.supp name it.
#include <dlfcn.h>

namespace {
struct KeepGlDriver {
    KeepGlDriver() {
#ifdef MARTEN_DRI_DRIVER
        dlopen(MARTEN_DRI_DRIVER, RTLD_NOW | RTLD_NODELETE);
#endif
    }
} keepGlDriver;
}  // namespace
