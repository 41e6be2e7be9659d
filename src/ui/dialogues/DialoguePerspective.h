#pragma once
// The observer dialog of the conic perspective (template 1024), opened by the perspective
// observer tool once its clicks have stored the camera as view 2: the target and the observer
// for exact entry, in world coordinates or in the work plane's frame, and four perspective
// options. OK stores the camera and the options and switches the view to the perspective;
// Cancel leaves the camera the tool stored.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>

class TDessin;
class TKorDoc;

extern EmplacementFenetre gPersEditLocation;

inline constexpr int32_t kDialoguePerspective = 1024;

bool DialoguePerspective(TKorDoc* doc, TDessin& dessin);

// Installs the dialog for the perspective observer tool.
void LaunchDialoguePerspective();
