#pragma once
// What the document asks of its palettes and preference windows: opening the tool, work-plane,
// coordinates and OpenGL palettes, showing or closing all of them, showing a page of the
// document preference windows, refreshing controls and setting picture buttons. The palettes
// library installs the real answer from its launch; until it does, the placeholders below do
// nothing (the settings the commands change are changed all the same).

#include "foundation/Hooks.h"

#include <cstdint>

class TKorDoc;

class PalettesDocument {
public:
    virtual ~PalettesDocument() = default;
    // A palette by its command: 31000 tools, 32230 work plane 1015, 32235 coordinates 1002,
    // 32126 OpenGL 1068 (at its saved frame, then at its full size); or by its own template id
    // (1003-1077), at the place of the last palette button pressed.
    virtual void OuvrirPalette(TKorDoc*, int16_t) {}
    // Every palette of the document but 1001, 1002 and 1015, and the application preference
    // window 'PRFA': shown (or hidden), or closed and freed.
    virtual void MontrerPalettes(TKorDoc*, bool) {}
    virtual void FermerPalettes(TKorDoc*) {}
    // Preference window 1 or 2 of the document opened when needed, showing the page of that
    // canonical command.
    virtual void SelectPage(TKorDoc*, int fenetre, int16_t) { (void)fenetre; }
    // Whether preference window 1 or 2 of the document is open; the close command (31) posted to
    // it.
    virtual bool FenetrePrefOuverte(TKorDoc*, int) { return false; }
    virtual void FermerFenetrePref(TKorDoc*, int) {}
    // The preference windows refresh the control of that identifier (0: all of them).
    virtual void UpdatePalPref(TKorDoc*, uint32_t) {}
    // A palette refreshes its controls.
    virtual void UpdatePalKor(TKorDoc*, int16_t, int16_t) {}
    // The picture button of that identifier shown pressed or released.
    virtual void UpdatePictButtonState(TKorDoc*, uint32_t, bool) {}
    // The perspective display button 'PERS' takes the picture and the command of that number.
    virtual void SetBoutonPers(TKorDoc*, int16_t) {}
    // The message line's colour follows the history switch.
    virtual void SetCouleurMessage(TKorDoc*, bool) {}
    // The pop-up 'gpop' of the work-plane palette 1015, when it is open, selects the item.
    virtual void SelectEnvironnement(TKorDoc*, int16_t) {}
    // The application preference window 'PRFA' opened on the page of that command: 32115
    // imports, 32116 library folders, 32119 colours and interface, 32122 DWG and DXF exchange.
    virtual void SelectPageApp(int16_t) {}
    // The shortcut sheet (floating window 1073).
    virtual void OuvrirRaccourcis() {}
};

extern HookTable<PalettesDocument, Hook::kPalettesDocument> gPalettesDocument;
