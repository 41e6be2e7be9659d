#pragma once
// System facts by four-character selector, as the application asks them: the system version
// ('sysv', answered as a version above every limit the application checks) and the physical
// memory ('ram ', in bytes, capped at 2^31 - 1). Any other selector answers 0. Tests install a
// fixed table so that what the answers reach (document headers, the start-up check) is stable.

#include <cstdint>
#include <map>

namespace platform::system {

constexpr int32_t kGestaltSystemVersion = 0x73797376; // 'sysv'
constexpr int32_t kGestaltPhysicalRAM = 0x72616D20;   // 'ram '
// What 'sysv' answers on this platform.
constexpr int32_t kSystemVersion = 0x1049;

class GestaltSource {
public:
    virtual ~GestaltSource() = default;
    virtual int32_t Answer(int32_t selector) = 0;
};

// The answer of the installed source (the system's by default).
int32_t Gestalt(int32_t selector);
// Installs a source (null: the system's again). The caller keeps ownership.
void InstallGestalt(GestaltSource* source);

// Tests: fixed answers, 0 for a selector not in the table.
class FixedGestalt : public GestaltSource {
public:
    std::map<int32_t, int32_t> answers{{kGestaltSystemVersion, kSystemVersion},
                                       {kGestaltPhysicalRAM, 0x10000000}};
    int32_t Answer(int32_t selector) override {
        auto it = answers.find(selector);
        return it == answers.end() ? 0 : it->second;
    }
};

} // namespace platform::system
