#pragma once
// The palettes' answer to what the document asks of its palettes (app/PalettesDocument.h),
// installed by the interface library's launch.

void InstallerPalettesDocument();
