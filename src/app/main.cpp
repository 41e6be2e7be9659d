// The program's entry.
#include "app/KorMain.h"
#include "ui/LaunchUI.h"

int main(int argc, char** argv) {
    return KorMain(argc, argv, {LaunchUI});
}
