#pragma once
// A disk that fills up part-way through a save, for the tests of failed writes: while the object
// lives, no file of this process may grow beyond the given number of bytes. A write that would
// pass the limit stops there and the next one fails as on a full disk (EFBIG); the signal the
// system raises for it is ignored meanwhile. The previous limit comes back at the end.

#include <csignal>
#include <sys/resource.h>

class ScopedWriteBudget {
public:
    explicit ScopedWriteBudget(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &fSaved);
        fHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit budget = fSaved;
        budget.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &budget);
    }
    ~ScopedWriteBudget() {
        setrlimit(RLIMIT_FSIZE, &fSaved);
        std::signal(SIGXFSZ, fHandler);
    }
    ScopedWriteBudget(const ScopedWriteBudget&) = delete;
    ScopedWriteBudget& operator=(const ScopedWriteBudget&) = delete;

private:
    rlimit fSaved{};
    void (*fHandler)(int) = SIG_DFL;
};
