#pragma once
// What the dimension tools share: the dimension settings they read at each use, new dimension
// records built in the base's free room with their construction history, the history kept or
// dropped by the settings, the dimension added as the first element of an operation, the picks
// of a dimension or a circle under a click, and the test of the points a selection box holds.
//
// Like the drafting tools' builders (OutilsTrace.h), a dimension handed back is still locked in
// the base and not added; giving it up is an Unlock.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"
#include "model/elements/PntC.h"

#include <cstdint>
#include <memory>

class BaseDD;
class CotaParam;
class CotationA;
class CotationL;
class ElemBase;
class Fonction;
class Historique;
class PreferenceDoc;

// Messages of the general list.
// The texts of new dimensions: angular, diameter, radius and linear ("^0" stands for the value).
constexpr int16_t kMessageTexteAngle = 15;
constexpr int16_t kMessageTexteDiametre = 16;
constexpr int16_t kMessageTexteRayon = 17;
constexpr int16_t kMessageTexteCote = 18;
// A dimension that keeps its construction history cannot be edited by hand.
constexpr int16_t kMessageCotationHistorique = 157;

// The display and pick flags of the dimension picks: selectable, displayed, pickable.
constexpr uint32_t kFlagsPickCotation = 0x87E2;

// The settings the dimension tools read; every pointer may be null.
struct ReglagesCotation {
    PreferenceDoc* prefs = nullptr;
    CotaParam* cota = nullptr;
    // The dimension style a new dimension takes (the settings' index, 1 without settings).
    int16_t style = 1;
    // New dimensions keep their history: the document's history switch or the dimension
    // settings' own switch.
    bool histoire = true;
    // Every history is regenerated after an edit (the automatic regeneration switch).
    bool histoireAuto = false;
    // The snap radius in model units for the tool's drawing.
    double rayon = 0;
};
ReglagesCotation LireReglagesCotation(Fonction& tool);

// The work plane's normal of the tool's drawing ((0, 0, 1) without a drawing), and the vector
// constrained point that carries it as point 1 of every dimension history.
XVecteur3 NormaleTravail(const Fonction& tool);
PntC PointVecteur(const XVecteur3& v);

// A new linear dimension of n sub-dimensions in the base's free room, with the settings' common
// attributes, colour and the given style, every sub-dimension's text the message given, and a
// new history of that function with points constrained points and no parameters. Null (the base
// unlocked) when the base has no room.
CotationL* NouvelleCotationL(BaseDD* base, const ReglagesCotation& r, uint32_t n, int16_t style,
                             int16_t message, uint32_t function, uint32_t points,
                             Historique** history);
// A new angular dimension, its text message 15, with a history of 6 points of the angular
// function. Null (the base unlocked) when the base has no room.
CotationA* NouvelleCotationA(BaseDD* base, const ReglagesCotation& r, int16_t style,
                             Historique** history);
// Regenerates the dimension from its history; the history dropped after unless kept. False (the
// base unlocked, the room given up) when the regeneration fails.
bool RegenereCotation(ElemBase* cotation, bool histoire, BaseDD* base);

// Adds the dimension built (first: as the first element of an operation, with its undo
// snapshot), draws it with its family and unlocks the base. 0, or the addition's code.
int16_t AjouterCotation(BaseDD* base, ElemBase* cotation, uint8_t first, Fonction& tool);

// The dimension nearest to p within the snap radius, selectable, displayed and pickable: any
// dimension, or linear ones only. 0 when none. The base is unlocked.
uint32_t CotationProche(Fonction& tool, const XPoint3& p, bool lineaireSeule);

// A box of a selection lasso (four lower and four upper corners) that says whether a point lies
// inside it or on its boundary.
class BoiteLasso {
public:
    BoiteLasso(const XPoint3* bas, const XPoint3* haut);
    ~BoiteLasso();
    BoiteLasso(const BoiteLasso&) = delete;
    BoiteLasso& operator=(const BoiteLasso&) = delete;

    // The box encloses no volume.
    bool EstVide() const;
    bool Contient(const XPoint3& p) const;

private:
    struct Masques;
    std::unique_ptr<Masques> fMasques;
};
