#pragma once
// The state commands of a document (numbers above 30999): the snap and history switches, the
// grid, the display box and the drawing filter, the perspective display cycle, the preference
// pages and the palettes, the libraries, the redraws and the database figures.

#include "foundation/Commandes.h"

#include <cstdint>

class TKorDoc;
class TWindow;

class EtatsDocument {
public:
    // Messages of the general list.
    static constexpr int16_t kMessageInfoBase = 162;
    static constexpr int16_t kMessageHistoireOui = 184;
    static constexpr int16_t kMessageHistoireNon = 185;
    static constexpr int16_t kMessageRestaurerPrefs = 202;
    static constexpr int16_t kMessageTousDessins = 225;
    static constexpr int16_t kMessageFiltreDessin = 226;
    static constexpr int16_t kMessageCompte = 330;
    static constexpr const char* kFichierInfoBDD = "InfoBDD.txt";
    // The pages the two document preference windows show first (32189 and 32199 stand for the
    // page each showed last).
    static constexpr int32_t kPagePref1Initiale = cmd::kPageAffichage;
    static constexpr int32_t kPagePref2Initiale = cmd::kPageCalques;

    explicit EtatsDocument(TKorDoc& document) : fDoc(document) {}
    EtatsDocument(const EtatsDocument&) = delete;
    EtatsDocument& operator=(const EtatsDocument&) = delete;

    // A state command, the last page of each preference window standing for its page; a result
    // code of the command road.
    int16_t DoCmdEtat(int16_t command);
    // Whether the switch a state command turns is on: a snap or history switch, the grid snap,
    // the drawing filter, the automatic hidden-line display.
    bool EtatInterrupteur(int16_t command);
    // The elements counted by kind into the message line (message 330).
    void CompterElement();
    // The database figures into the message line (message 162) and the dump "InfoBDD.txt" into
    // the application's state folder.
    void InfoBDD();

    // The last page of preference window 1 or 2, for all documents.
    static int32_t GetDernierePagePref(int fenetre);
    // The screen-buffer switch of 32225.
    static bool GetEcranTampon();
    // Tests: the state of the state commands as at program start.
    static void ResetEtatsCommandes();
    // The tool palette (1001; 1017 for a layout document) at the frame saved for it, its
    // button 'SNAK' disabled; the coordinates palette 1002 at the position saved for it, its
    // snap buttons showing their switches.
    TWindow* OuvrirPaletteOutils();
    TWindow* OuvrirPaletteCoord();

private:
    int16_t CommandeEtat(int16_t command);
    int16_t PagePreference(int fenetre, int16_t canonique);
    int16_t DeuxiemeFenetre();

    TKorDoc& fDoc;
};
