#pragma once
// The exception the framework throws for its own failures: a system error code (-108 out of
// memory, -20008 a dialog without its behaviour, -128 cancel, -43 no printer, or a file call's
// code) and, where it helps, the reason in words. It never crosses a Qt event handler.

#include <cstdint>
#include <string>
#include <utility>

struct FrameworkError {
    FrameworkError(int32_t c = 0, std::string p = {}) : code(c), param(std::move(p)) {}
    int32_t code;
    std::string param;
};
