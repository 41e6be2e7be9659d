#pragma once
// The exception the framework throws for its own failures: a system error code (-108 out of
// memory, -20008 a dialog without its behaviour, -128 cancel, -43 no printer, or a file call's
// code) and, where it helps, the reason in words. It never crosses a Qt event handler.

#include <cstdint>
#include <string>

struct FrameworkError {
    int32_t code = 0;
    std::string param;
};
