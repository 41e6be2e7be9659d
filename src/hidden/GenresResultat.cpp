/*
 * Keeps the single shared table of element-kind functions; resetting it also clears the hook
 * marks, so both agree that nothing is installed.
 */
#include "hidden/GenresResultat.h"
#include "foundation/Hooks.h"

GenresResultat gGenresResultat;

void ResetGenresResultat() {
    gGenresResultat = GenresResultat();
    for (Hook h : {Hook::kGenresSegmentCercle, Hook::kGenresPntB, Hook::kGenresTexte,
                   Hook::kGenresContour, Hook::kGenresMultiFace, Hook::kGenresRoomDetector, Hook::kGenresCotation,
                   Hook::kGenresProjection})
        MarkHook(h, false);
}
