#pragma once
// Runs another program from a test (the independent readers of the exported formats).

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

// Runs a command line; its exit status and what it printed on its standard output.
inline std::pair<int, std::string> Lance(const std::string& commande) {
    std::string sortie;
    FILE* p = popen(commande.c_str(), "r");
    if (!p) return {-1, ""};
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
        sortie.append(buffer, n);
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, sortie};
}
