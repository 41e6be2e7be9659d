#include "foundation/Messages.h"

#include "foundation/ResSTR.h"

#include <cstdio>

ResSTR* gMess = nullptr;
ResSTR* gFoncMess = nullptr;

bool InitMessages() {
    if (!gMess) gMess = new ResSTR(kGeneralMessages);
    if (!gFoncMess) gFoncMess = new ResSTR(kToolPrompts);
    return gMess && gFoncMess;
}

void ReleaseMessages() {
    delete gMess;
    gMess = nullptr;
    delete gFoncMess;
    gFoncMess = nullptr;
}

std::string GetKorMessage(int16_t n) {
    if (!gMess) InitMessages();
    return gMess ? gMess->Line(n) : std::string(ResSTR::fUndefined);
}

std::string GetKorFoncMessage(int16_t n) {
    if (!gFoncMess) InitMessages();
    return gFoncMess ? gFoncMess->Line(n) : std::string(ResSTR::fUndefined);
}

int16_t GetKorNbFoncMessage() {
    if (!gFoncMess) InitMessages();
    return gFoncMess ? gFoncMess->GetNbMax() : 0;
}

std::string FormatKorMessage(int16_t n, int32_t value) {
    std::string pattern = GetKorMessage(n);
    // Only a message with a single integer conversion is formatted; any other text is shown as
    // it stands, so that a message text can never drive the formatting.
    size_t pos = pattern.find('%');
    if (pos == std::string::npos || pattern.compare(pos, 2, "%d") != 0 ||
        pattern.find('%', pos + 2) != std::string::npos)
        return pattern;
    return pattern.substr(0, pos) + std::to_string(value) + pattern.substr(pos + 2);
}
