#include "hidden/GenresResultat.h"

GenresResultat gGenresResultat;

void ResetGenresResultat() {
    gGenresResultat = GenresResultat();
}
