#pragma once
// The process switched to a comma-decimal locale for one scope, as the toolkit switches it when
// the program starts under a user's locale such as de_DE: the standard library's number reading
// and writing then take the comma. Tests of the program's own numbers run under it to show that
// they do not depend on the process's locale. Installed() is false when the machine has no such
// locale (scripts/setup installs de_DE.UTF-8); the test should then skip.

#include <clocale>
#include <string>

class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* before = std::setlocale(LC_ALL, nullptr);
        fBefore = before ? before : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                const std::lconv* conv = std::localeconv();
                if (conv && std::string(conv->decimal_point) == ",") {
                    fName = name;
                    return;
                }
            }
        }
        std::setlocale(LC_ALL, fBefore.c_str());
    }
    ~ScopedCommaLocale() { std::setlocale(LC_ALL, fBefore.c_str()); }
    ScopedCommaLocale(const ScopedCommaLocale&) = delete;
    ScopedCommaLocale& operator=(const ScopedCommaLocale&) = delete;

    bool Installed() const { return !fName.empty(); }
    const std::string& Name() const { return fName; }

private:
    std::string fBefore;
    std::string fName;
};
