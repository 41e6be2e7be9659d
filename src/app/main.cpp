// The program's entry.
#include "app/KorMain.h"

int main(int argc, char** argv) {
    return KorMain(argc, argv);
}
