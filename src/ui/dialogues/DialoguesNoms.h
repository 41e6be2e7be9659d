#pragma once
// The name dialogs (template 1042, one field 'name'): the name of a list entry, of a layer and of
// a layer setting. Each reopens where it was last left; none takes an undo step.

#include "ui/controles/TKorCalqueList.h"

#include <cstdint>
#include <string>

class TKorDoc;

extern EmplacementFenetre gElemListeEditLocation;
extern EmplacementFenetre gECalqueEditLocation;
extern EmplacementFenetre gEReglageCalqueEditLocation;

inline constexpr int32_t kDialogueNom = 1042;

// The name in the window of template 1042 (with the document as its document when given), at
// most `longueurMax` characters: true on OK with the text typed in `name`.
bool DialogueNom(TKorDoc* doc, std::string& name, int32_t longueurMax,
                 EmplacementFenetre& location);

// Installs the name dialogs of list entries, layers and layer settings.
void LaunchDialoguesNoms();
