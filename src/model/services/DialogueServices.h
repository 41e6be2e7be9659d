#pragma once
// What the element root asks of the dialogs: the edit dialog of an element kind. The dialogs
// derive from DialogueServices and install the result at launch (gDialogueServices.Install).
//
// Until something is installed every dialog answers "cancel".

#include "foundation/Hooks.h"

#include <cstdint>

class BaseDD;
class ElemBase;
class TKorDoc;

class DialogueServices {
public:
    DialogueServices() = default;
    virtual ~DialogueServices();
    DialogueServices(const DialogueServices&) = delete;
    DialogueServices& operator=(const DialogueServices&) = delete;

    // The element dialog of a kind: edits the element's attributes; answers 1 when confirmed.
    virtual uint8_t Edit(ElemBase& elem, TKorDoc* doc);
    // The dialog that edits the common properties of all the selected elements of the base at
    // once; answers 1 when it applied changes.
    virtual uint8_t EditAll(BaseDD& base, TKorDoc* doc);
};

extern HookTable<DialogueServices, Hook::kDialogueServices> gDialogueServices;
