#pragma once
// The exception the framework throws for its own failures: a system error code (-108 out of
// memory, -20008 a dialog without its behaviour, -128 cancel, -43 no printer, or a file call's
// code) and, where it helps, the reason in words. It never crosses a Qt event handler.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

struct FrameworkError {
    FrameworkError(int32_t c = 0, std::string p = {}) : code(c), param(std::move(p)) {}
    int32_t code;
    std::string param;
};

// Out of memory, and an exception that is neither the framework's nor memory's.
constexpr int32_t kErrOutOfMemory = -108;
constexpr int32_t kErrUnexpected = -1;
// The alert of one message of the application (its text ^0).
constexpr int16_t kAlertMessage = 1000;

// Any exception as the framework's error: itself, -108 for memory, kErrUnexpected otherwise
// (with the exception's own words as the reason).
FrameworkError ErrorOf(std::exception_ptr exception);

// An exception that reached the edge of the framework (a toolkit event, a queued command, the
// opening of a file): told to the user in alert 1000 with its code, and written to the log
// (where names the place). Nothing of it goes further: the toolkit's loop must never see it.
void ReportException(std::exception_ptr exception, std::string_view where);

// Where the reports are logged (the application installs its session log); none by default.
using ExceptionLogger = std::function<void(const std::string& line)>;
void SetExceptionLogger(ExceptionLogger logger);
