#pragma once
// What the building kinds ask of the dialogs, built after them: the heights of three vertical
// edges of a block and the edit dialogs of an opening, of a mesh and of a door frame. The dialogs derive from
// DialoguesBatiment, override what they provide and install the result at launch
// (gDialoguesBatiment.Install).
//
// Until something is installed every dialog answers "cancel".

#include "foundation/Hooks.h"

#include <cstdint>

class Accessoire3D;
class Bloc;
class MultiFace;
class Ouv;
class TKorDoc;

class DialoguesBatiment {
public:
    DialoguesBatiment() = default;
    virtual ~DialoguesBatiment();
    DialoguesBatiment(const DialoguesBatiment&) = delete;
    DialoguesBatiment& operator=(const DialoguesBatiment&) = delete;

    // The dialog of the heights of the vertical edges at three corners (0-3) of a block; true
    // when confirmed (false: cancelled, by default).
    virtual bool Edit3Z(Bloc& bloc, TKorDoc* doc, int16_t corner1, int16_t corner2,
                        int16_t corner3);
    // The edit dialog of an opening; 1 when confirmed (0: cancelled, by default).
    virtual uint8_t EditOuv(Ouv& opening, TKorDoc* doc);
    // The edit dialog of a mesh (colour, layer, reference, drawings, line type and thickness);
    // 1 when confirmed (0: cancelled, by default).
    virtual uint8_t EditMultiFace(MultiFace& mesh, TKorDoc* doc);
    // The edit dialog of a door frame (reached through its opening); 1 when confirmed (0:
    // cancelled, by default).
    virtual uint8_t EditHuisserie(Accessoire3D& frame, TKorDoc* doc);
};

extern HookTable<DialoguesBatiment, Hook::kDialoguesBatiment> gDialoguesBatiment;
