// The building commands: walls and blocks, their joins and cuts, 3D accessories and door frames,
// and the 2D accessories of page layouts.

#include "app/TKorDoc.h"
#include "app/TableCommandes.h"
#include "foundation/Hooks.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/HuiParam.h"
#include "model/settings/PreferenceDoc.h"
#include "tools/commun/Fonction.h"

namespace {

// A door frame's dialog needs the dialogs' library (installed at launch).
bool EditionHui(TKorDoc* document) {
    // The hook is looked up only once peut::Hui has agreed, and again at each call, so the answer
    // follows the hook's present state. kEditerHuisserie alone uses this test; the other eight
    // door frame rows need only peut::Hui.
    return peut::Hui(document) && IsHookInstalled(Hook::kDialoguesBatiment);
}

// Each row gives a command's number, its title and the test that tells whether the document can
// take it. Bloc does not read these rows: it passes on whatever number it gets, so a new row also
// needs its case in TKorDoc::DoCmdBloc.
constexpr Commande kBloc[] = {
    {cmd::kMur, "Wall", peut::Document},
    {cmd::kChaineMurs, "Chain of Walls", peut::Document},
    {cmd::kReprendreBloc, "Take Over a Block's Parameters", peut::Document},
    {cmd::kDalle4Points, "Slab by Four Points", peut::Document},
    {cmd::kBloc2PointsCentre, "Block by Two Points (Centred)", peut::Document},
    {cmd::kBlocInsertion, "Block by Insertion Point", peut::Document},
    {cmd::kBloc2Points, "Block by Two Points (From the First)", peut::Document},
    {cmd::kDalleTriangulaire, "Triangular Slab", peut::Document},
    {cmd::kBlocTriangulaire, "Triangular Block under Three Points", peut::Document},
    {cmd::kBandeDalles, "Strip of Triangular Slabs", peut::Document},
    {cmd::kBandeBlocs, "Strip of Triangular Blocks", peut::Document},
    {cmd::kBlocSous4Points, "Block under Four Points", peut::Document},
    {cmd::kCourbesNiveau, "Contour Lines from the Work Plane", peut::Document},
    {cmd::kRaccordL, "L Join", peut::Document},
    {cmd::kRaccordT, "T Join", peut::Document},
    {cmd::kRaccordSimple, "Plain Join", peut::Document},
    {cmd::kRaccordLFaces, "L Join on the Faces Clicked", peut::Document},
    {cmd::kRaccordTFace, "T Join on the Face Clicked", peut::Document},
    {cmd::kCouperClic, "Cut across at the Click", peut::Document},
    {cmd::kCouperTranche, "Cut a Slice off a Wall", peut::Document},
    {cmd::kCouperPlan, "Cut a Wall by the Work Plane", peut::Document},
    {cmd::kCouperLigne, "Cut along a Line", peut::Document},
};

// Ten rows depend on peut::Acc3 and nine on the door frames' tests. A test receives the document
// but not the command's number, so a row with a condition of its own needs a function of its own,
// as EditionHui is for kEditerHuisserie.
constexpr Commande kAccessoire[] = {
    {cmd::kPoserAcc, "Place 3D Accessory", peut::Acc3},
    {cmd::kAccRangee, "3D Accessories in a Row", peut::Acc3},
    {cmd::kAccReseau, "3D Accessories in an Array", peut::Acc3},
    {cmd::kAcc2Points, "3D Accessory by Two Points", peut::Acc3},
    {cmd::kAcc3PointsCote, "3D Accessory by Three Points (Side)", peut::Acc3},
    {cmd::kAcc3PointsProfondeur, "3D Accessory by Three Points (Depth)", peut::Acc3},
    {cmd::kAccSuivantDossier, "Next Library of the Same Folder", peut::Acc3},
    {cmd::kAccSuivant, "Next Library", peut::Acc3},
    {cmd::kOuvrirBibliothequeAcc, "Open an Accessory's Library", peut::Acc3},
    {cmd::kAccRepartis, "3D Accessories Spread over a Line", peut::Acc3},
    {cmd::kPoserHuisserie, "Fit Door Frame", peut::Hui},
    {cmd::kEffacerHuisseries, "Remove Door Frames", peut::Hui},
    {cmd::kReprendreHuisserie, "Take Over a Door Frame's Settings", peut::Hui},
    {cmd::kTournerHuisserie, "Turn Door Frame", peut::Hui},
    {cmd::kEditerHuisserie, "Edit Door Frame...", EditionHui},
    {cmd::kHuisserieSuivanteDossier, "Next Door Frame of the Same Folder", peut::Hui},
    {cmd::kHuisserieSuivante, "Next Door Frame", peut::Hui},
    {cmd::kOuvrirBibliothequeHui, "Open a Door Frame's Library", peut::Hui},
    {cmd::kTournerHuisserieQuart, "Turn Door Frame a Quarter", peut::Hui},
};

constexpr Commande kAccessoire2D[] = {
    {cmd::kPoserAcc2D, "Place 2D Accessory", peut::Acc2},
    {cmd::kPoserAcc2DCadre, "Fit 2D Accessory into a Frame", peut::Acc2},
    {cmd::kOuvrirBibliothequeAcc2D, "Open a 2D Accessory's Library", peut::Acc2},
};

// DoCmdBloc is given a 16-bit number while CommandNumber is wider, so the numbers of this family
// must fit in int16_t. A number such as 0x20100 would arrive as 0x0100, that is 256, and stand for
// another command.
int16_t Bloc(TKorDoc& document, CommandNumber command) {
    return document.DoCmdBloc(int16_t(command));
}

// The placing tools need the library of the settings' entry: without it, a message, and the
// palette where the user chooses one opens; no tool is made and the tools in use stay.
constexpr int16_t kMessageSansAccessoire3D = 170;
// Message and palette go in pairs: 170 with 1021, 171 with 1022, 172 with 1039. Both are plain
// int16_t, so the compiler does not notice a pair that is mixed up or passed in the wrong order.
constexpr int16_t kPaletteAccessoire3D = 1021;
constexpr int16_t kMessageSansHuisserie = 171;
constexpr int16_t kPaletteHuisserie = 1022;
constexpr int16_t kMessageSansAccessoire2D = 172;
constexpr int16_t kPaletteAccessoire2D = 1039;

// The common refusal of the three kinds of library. The caller must return its result at once,
// since going on to the DoCmd call would start the tool that has just been refused.
int16_t SansBibliotheque(TKorDoc& document, int16_t message, int16_t palette) {
    document.AfficheMessageSon(message, Fonction::kSonEchec);
    document.OuvrirPaletteParametres(palette);
    return TKorDoc::kCmdFaitMessage;
}

// The first part is a range of numbers, not a list: a command numbered between the two bounds is
// taken as a placing one and gets the library check. kAccRepartis is named separately and must
// stay so unless its number moves into the range.
bool PoseAccessoire3D(CommandNumber command) {
    return (command >= cmd::kPoserAcc && command <= cmd::kAcc3PointsProfondeur) ||
           command == cmd::kAccRepartis;
}

// True when the settings name an entry and the base finds a library for it. Entry 0 means that
// none is chosen and is never looked up; an entry such as 5 still fails when GetAcc3Base(5) gives
// null. The pointers are tested first because the later terms use them.
bool Accessoire3DChoisi(TKorDoc& document) {
    PreferenceDoc* prefs = document.GetPreferences();
    Acc3Param* r = prefs ? prefs->GetAcc3Param() : nullptr;
    BaseDD* base = document.GetBase();
    return r && base && uint32_t(r->fAccessoire) != 0 &&
           base->GetAcc3Base(uint32_t(r->fAccessoire)) != nullptr;
}

// The same test as for the 3D accessories, on the door frame's own entry and through GetHuiBase,
// so that one kind may be ready while the other is not.
bool HuisserieChoisie(TKorDoc& document) {
    PreferenceDoc* prefs = document.GetPreferences();
    HuiParam* r = prefs ? prefs->GetHuiParam() : nullptr;
    BaseDD* base = document.GetBase();
    return r && base && uint32_t(r->fHuisserie) != 0 &&
           base->GetHuiBase(uint32_t(r->fHuisserie)) != nullptr;
}

// The checks come before DoCmdAcc because that is where the command is carried out. With
// fAccessoire at 0, kPoserAcc stops here with message 170 and palette 1021.
int16_t Accessoire(TKorDoc& document, CommandNumber command) {
    if (PoseAccessoire3D(command) && !Accessoire3DChoisi(document))
        return SansBibliotheque(document, kMessageSansAccessoire3D, kPaletteAccessoire3D);
    // Only the fitting of a new frame is held back here; the frame's library is not asked for by
    // the other door frame commands.
    if (command == cmd::kPoserHuisserie && !HuisserieChoisie(document))
        return SansBibliotheque(document, kMessageSansHuisserie, kPaletteHuisserie);
    return document.DoCmdAcc(int16_t(command));
}

// A 2D entry is chosen when the list knows its file: a library document, a PDF or a picture (the
// library base the 3D checks ask for exists only for library documents).
bool Accessoire2DChoisi(TKorDoc& document) {
    PreferenceDoc* prefs = document.GetPreferences();
    Acc2Param* r = prefs ? prefs->GetAcc2Param() : nullptr;
    BaseDD* base = document.GetBase();
    // Without a base the list stays null, which the last line turns into a plain "not chosen".
    BddListe* liste = base ? base->GetAcc2Liste() : nullptr;
    // Missing settings count as entry 0, so the test of bib below covers both cases and r needs no
    // test of its own.
    const uint32_t bib = r ? uint32_t(r->fAccessoire) : 0;
    return liste && bib != 0 && !liste->GetChemin(bib).empty();
}

int16_t Accessoire2D(TKorDoc& document, CommandNumber command) {
    // The choice is looked at for the two placing commands alone. kOuvrirBibliothequeAcc2D goes
    // straight to DoCmdAcc2D, even with no entry chosen.
    if ((command == cmd::kPoserAcc2D || command == cmd::kPoserAcc2DCadre) &&
        !Accessoire2DChoisi(document))
        return SansBibliotheque(document, kMessageSansAccessoire2D, kPaletteAccessoire2D);
    return document.DoCmdAcc2D(int16_t(command));
}

} // namespace

// A const object at namespace scope is private to its source file unless it is declared extern, so
// the word must stay for other files to link to it. The dispatcher and the table have no name
// outside and are reached through this object.
extern const FamilleCommandes kFamilleBloc = {FamilleCommande::kBloc, "Blocks", Bloc, nullptr,
                                              true, kBloc};
extern const FamilleCommandes kFamilleAccessoire = {
    FamilleCommande::kAccessoire, "Accessories", Accessoire, nullptr, true, kAccessoire};
extern const FamilleCommandes kFamilleAccessoire2D = {
    FamilleCommande::kAccessoire2D, "2D accessories", Accessoire2D, nullptr, true, kAccessoire2D};
