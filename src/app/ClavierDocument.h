#pragma once
// The single-key shortcuts of a document: the keys of the key table (KeyTable.h) typed in its
// drawing view, without Command, become command numbers of the document's command road, view
// moves or actions on its tools.

#include "platform/framework/KeyEvent.h"

#include <cstdint>

class TKorDoc;

// What a single key does: the road it takes and its command number (for the work-environment
// keys, the environment's rank).
struct ActionTouche {
    enum class Voie {
        kAucune,      // not a shortcut
        kFleche,      // a view move by an arrow
        kOutil,       // InitFonction
        kEtat,        // InitFonctionEtat
        kMenu,        // DoMenuCommand
        kChoix,       // DoMenuChoice
        kZoom,        // DoCmdZoom
        kDernierClic, // the active tool's last click becomes its last point
        kParam1,      // the main tool's first or second parameter switch
        kParam2,
        kEnvironnement, // a saved work environment applied
        kEscape,        // the tool restarted, or the selection tool
    };
    Voie voie = Voie::kAucune;
    int16_t commande = 0;
    friend bool operator==(const ActionTouche&, const ActionTouche&) = default;
};
// The action of a key (Mac Roman character) with Option and Shift as given and the perspective
// display and section switches as they stand.
ActionTouche ActionDeTouche(uint8_t key, bool option, bool shift, bool persAffiche, bool persCoupe);
// The zoom a work-environment key runs when the document has no environment of that rank
// ('-' zooms out as '<' does, '+' zooms in about the cursor as '>' does); 0 for '*'.
int16_t ZoomSansEnvironnement(int16_t environnement);

class ClavierDocument {
public:
    explicit ClavierDocument(TKorDoc& document) : fDoc(document) {}
    ClavierDocument(const ClavierDocument&) = delete;
    ClavierDocument& operator=(const ClavierDocument&) = delete;

    // A key press or release in the drawing view (Mac Roman character, modifiers); answers a
    // result code of the command road, TKorDoc::kCmdPasAMoi when the key is not a shortcut (the
    // framework then has it).
    int16_t BDoKeyDown(uint8_t key, const Modifiers& mods);
    int16_t BDoKeyUp(uint8_t key);
    // Set while the first press of an arrow sequence runs, so that the view command does not
    // redraw.
    uint8_t GetRepetitionTouche() const { return fRepetitionTouche ? 1 : 0; }
    void SetRepetitionTouche(bool on) { fRepetitionTouche = on; }
    // Tests: the arrow counter and the Escape times as at program start.
    static void ResetClavier();

private:
    TKorDoc& fDoc;
    bool fRepetitionTouche = false;
};
