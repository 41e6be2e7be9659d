/*
 * Answers system queries through a replaceable source; the built-in one asks the operating system
 * for the memory size. The source pointer is never null, since installing null selects the
 * built-in one.
 */
#include "platform/system/Gestalt.h"

#include <unistd.h>

namespace platform::system {
namespace {

class SystemGestalt : public GestaltSource {
public:
    int32_t Answer(int32_t selector) override {
        if (selector == kGestaltSystemVersion) return kSystemVersion;
        if (selector == kGestaltPhysicalRAM) {
            long pages = sysconf(_SC_PHYS_PAGES);
            long pageSize = sysconf(_SC_PAGESIZE);
            if (pages <= 0 || pageSize <= 0) return 0;
            // Multiplied as unsigned 64-bit before capping: 4194304 pages of 4096 bytes make
            // 17179869184, which is answered as 2147483647.
            unsigned long long bytes = (unsigned long long)pages * (unsigned long long)pageSize;
            return bytes > 0x7FFFFFFFull ? 0x7FFFFFFF : int32_t(bytes);
        }
        return 0;
    }
};

SystemGestalt gSystem;
GestaltSource* gSource = &gSystem;

} // namespace

int32_t Gestalt(int32_t selector) {
    return gSource->Answer(selector);
}

void InstallGestalt(GestaltSource* source) {
    gSource = source ? source : &gSystem;
}

} // namespace platform::system
