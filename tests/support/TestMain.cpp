// Entry of every test executable: points the preferences and state folders at a temporary
// folder for the whole run, so that no test touches the user's own folders.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    TempFolder home;
    home.InstallAsXdgHome();
    return RUN_ALL_TESTS();
}
