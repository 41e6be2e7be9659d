#include <dlfcn.h>

// Sanitizer settings built into every test program, so that they hold under ctest and when a
// test program is run by hand: allocation failures answer null so that exhaustion paths can be
// tested, leaks are reported, and any undefined behaviour stops the test. Settings in the
// environment still override these.

extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:detect_leaks=1:abort_on_error=0";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// The leak checker does not take thread-local storage as roots: once windows are shown, glib's
// per-thread blocks make its walk of the dynamic thread-local areas crash. What glib keeps per
// thread is then reported as lost, and is suppressed below with the other system libraries.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0";
}

// What the system libraries under the font engine, the desktop bus, the printing system, the
// toolkit's event loop and OpenGL (the loader's table of the driver it opens at run time and its
// message of a library it could not open, Mesa's drivers) keep for the life of the process is
// not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:add_to_global_resize\n"
           "leak:_dlerror_run\n"
           "leak:_dl_exception_create\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libcups.so\n";
}

// The leak check runs at the exit, and names a stack's frames by the libraries loaded then: a
// library unloaded before (the OpenGL loader closes the Mesa driver it opened when the last
// context goes) leaves what it kept as "<unknown module>", which no suppression can name. Under
// the sanitizers no library is unloaded: this definition takes the place of the C library's for
// every library of the process.
extern "C" int dlclose(void*) {
    return 0;
}
