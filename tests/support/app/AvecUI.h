#pragma once
// Harness options for tests that need the program's palettes and dialogs: the user-interface
// library launched as the program launches it.

#include "support/app/Harness.h"
#include "ui/LaunchUI.h"

inline Harness::Options AvecUI() {
    Harness::Options options;
    options.libraries = {LaunchUI};
    return options;
}
