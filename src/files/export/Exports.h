#pragma once
// The exchange exports by output kind of the save dialog, for the document's writer:
//   4  WritePICTbmpFile   bitmap PICT of the view's image (ExportImages.h)
//   5  WriteJPGFile       JPEG of the view's image (ExportImages.h)
//   6  WritePICTvecFile   vector PICT of the model in the view's projection (ExportImages.h)
//   7  WriteMetreFile     quantity take-off text (MetreExport.h)
//   8  WriteHPGL2File     HP-GL/2 plot file (ProcExportHPGL2.h)
//   11 WriteZorvantFile   VRML 2.0 scene (ProcExport.h)
// Kinds 9 and 10 (3D scenes of a platform this system does not have) have no writer and are not
// offered. Each writer saves its whole file itself through a temporary file in the target's
// folder, renamed over the target only when every write succeeded, and answers 0 or the error.

#include "files/export/ExportImages.h"
#include "files/export/MetreExport.h"
#include "files/export/ProcExport.h"
#include "files/export/ProcExportHPGL2.h"

#include <cstdint>

enum SortieExport : int16_t {
    kSortiePICTbmp = 4,
    kSortieJPEG = 5,
    kSortiePICTvec = 6,
    kSortieMetre = 7,
    kSortieHPGL2 = 8,
    kSortieVRML = 11,
};
