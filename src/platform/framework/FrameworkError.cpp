/*
 * Turns a caught exception into one error code with a reason, then builds a sentence from it that
 * goes to the installed logger, if there is one, and to an alert.
 */
#include "platform/framework/FrameworkError.h"

#include "platform/framework/TWindow.h"

#include <new>
#include <stdexcept>
#include <string>

namespace {

ExceptionLogger gLogger;

} // namespace

void SetExceptionLogger(ExceptionLogger logger) {
    gLogger = std::move(logger);
}

FrameworkError ErrorOf(std::exception_ptr exception) {
    if (!exception) return FrameworkError{0};
    // Rethrowing lets the handlers sort by type; bad_alloc must come before std::exception, its
    // base, or memory failures would get -1 instead of -108.
    try {
        std::rethrow_exception(exception);
    } catch (const FrameworkError& e) {
        return e;
    } catch (const std::bad_alloc&) {
        return FrameworkError{kErrOutOfMemory, "out of memory"};
    } catch (const std::exception& e) {
        return FrameworkError{kErrUnexpected, e.what()};
    } catch (...) {
        return FrameworkError{kErrUnexpected, "unknown exception"};
    }
}

void ReportException(std::exception_ptr exception, std::string_view where) {
    const FrameworkError e = ErrorOf(exception);
    std::string text = "The operation could not be completed (error " + std::to_string(e.code);
    if (!e.param.empty()) text += ": " + e.param;
    text += ").";
    if (gLogger) gLogger(std::string(where) + ": " + text);
    StdAlert(kAlertMessage, {text, "", "", ""});
}
