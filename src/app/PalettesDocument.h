#pragma once
// What the document asks of its palettes and preference windows: opening the tool, work-plane,
// coordinates and OpenGL palettes, showing or closing all of them, showing a page of the
// document preference windows, refreshing controls and setting picture buttons. The palettes
// library installs the real answer from its launch; until it does, the placeholders below do
// nothing (the settings the commands change are changed all the same).

#include "foundation/Hooks.h"

#include "platform/framework/ViewPoint.h"
#include "platform/graphics/LongRect.h"

#include <cstdint>
#include <memory>
#include <vector>

class TKorDoc;
class TWindow;

class PalettesDocument {
public:
    virtual ~PalettesDocument() = default;
    // The palette window of that template for the document, not open: wired to the document's
    // settings and sized by the palettes. The placeholder: the plain window of the template.
    // Throws FrameworkError when the template is missing or damaged.
    virtual std::unique_ptr<TWindow> NouvellePalette(TKorDoc* doc, int16_t id);
    // A palette the document placed (placed: at a saved frame, else at its template's place):
    // its hidden fields disabled, its layout made again, and moved for the screen when placed by
    // its template. Nothing in the placeholder.
    virtual void PalettePlacee(TWindow*, bool /*placed*/) {}
    // Posts the opening of the palette of that id at the screen position, in the size mode (0
    // expanded, 1 collapsed, 2 expanded with Option, 3 toggled). A new palette takes a free place
    // near the position, or keeps it when the place is the palette's own (placeLibre off); a
    // free place also leaves the screen rectangles eviter uncovered.
    virtual void PosterOuverturePalette(TKorDoc*, int32_t /*id*/, ViewPoint, int16_t /*mode*/,
                                        bool /*placeLibre*/ = true,
                                        const std::vector<LongRect>& /*eviter*/ = {}) {}
    // Whether the palette shows its collapsed size.
    virtual bool PaletteRepliee(const TWindow*) { return false; }
    // Every window of the document shows its bound values again.
    virtual void UpdateFenetres(TKorDoc*) {}
    // The document's database was replaced (Revert read its file again): every window of the
    // document whose controls are bound to parts of the database (a list pop-up, a list of
    // layers, drawings or sections) binds them again to the new one.
    virtual void RelierBase(TKorDoc*) {}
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
    // A palette refreshes its controls (those of that identifier; 0: all).
    virtual void UpdatePalKor(TKorDoc*, int16_t, uint32_t) {}
    // The picture button of that identifier shown pressed or released.
    virtual void UpdatePictButtonState(TKorDoc*, uint32_t, bool) {}
    // The perspective display button 'PERS' takes the picture and the command of that number.
    virtual void SetBoutonPers(TKorDoc*, int16_t) {}
    // The message line's colour follows the history switch.
    virtual void SetCouleurMessage(TKorDoc*, bool) {}
    // The pop-up 'popg' of the work-plane palette 1015, when it is open, selects the item.
    virtual void SelectEnvironnement(TKorDoc*, int16_t) {}
    // The application preference window 'PRFA' opened on the page of that command: 32115
    // imports, 32116 library folders, 32119 colours and interface, 32122 DWG and DXF exchange.
    virtual void SelectPageApp(int16_t) {}
    // The shortcut sheet (floating window 1073).
    virtual void OuvrirRaccourcis() {}
};

extern HookTable<PalettesDocument, Hook::kPalettesDocument> gPalettesDocument;
