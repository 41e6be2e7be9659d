#pragma once
// The canonical entities: the form in which the loaders of the earlier formats hand a file to
// the importer. Each entity is a typed record; its points lie apart, consecutive, in the loader's
// point store (its first point and its count are in the record). Points are model points in model
// units (0.01 mm); colours are 0x00RRGGBB.

#include "foundation/TAngle.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

// Entity types.
using ObjTyp = int32_t;
enum : ObjTyp {
    kCanAucun = 0,
    kCanBloc = 1,
    kCanOuverture = 2,
    kCanReserve3 = 3,
    kCanLigne = 4,
    kCanCercle = 5,
    kCanArc = 6,
    kCanTexte = 7,
    kCanCotation = 8,
    kCanAccessoire = 9,
    kCanContour = 10,
    kCanReserve11 = 11,
    kCanReserve12 = 12,
};
constexpr int kCanNbTypes = 16;

// The header every record starts with.
struct TCanonique {
    virtual ~TCanonique() = default;

    ObjTyp type = kCanAucun;
    uint32_t numero = 0;    // from the loader's entity counter; the first entity of a file is 10
    uint32_t nbPt = 0;      // number of points of the entity
    uint32_t premierPt = 0; // index of its first point in the point store
    uint32_t calque = 0;    // layer, 1 to 256
};

// Block and opening: eight points, the four bottom corners then the four top corners above them.
struct TCanBloc : TCanonique {
    int16_t nbOuvertures = 0; // opening records that follow the block
    int16_t couleur = 0;      // index of the system colour table, 0 to 255
};

// Line: the two ends.
struct TCanLigne : TCanonique {
    int32_t typeTrait = 0; // 0 to 3
    int32_t epaisseur = 0; // 0 to 3
    uint32_t couleur = 0;
};

// Circle and arc: start, intermediate and end point on the curve.
struct TCanCercle : TCanonique {
    double rayon = 0;
    int32_t typeTrait = 0;
    int32_t epaisseur = 0;
    uint32_t couleur = 0;
};

// Text: the insertion point.
struct TCanTexte : TCanonique {
    static constexpr int kTailleTexte = 1024;
    TAngle rotation;
    TAngle inclinaison;
    double hauteur = 0;
    double interligne = 0;
    char texte[kTailleTexte] = {}; // NUL-terminated
    uint32_t couleur = 0;
};

// Dimension: the origin.
struct TCanCotation : TCanonique {
    double longueur = 0;
    TAngle direction;
    double hauteurTexte = 0;
    double decalageTexte = 0;
    uint32_t couleur = 0;
};

// Accessory: the insertion point.
struct TCanAccessory : TCanonique {
    TAngle rotation;
    double largeur = 0;
    double profondeur = 0;
    int32_t ressource = 0;   // library resource number ('ACC1' id)
    double facteurUnite = 0; // model units per file unit
};

// Contour: its vertices.
struct TCanContour : TCanonique {
    double pasHachure = 0;
    TAngle angleHachure;
    XVecteur3 normale{0, 0, 1};
    double longueur2 = 0; // a second hatch length
    int32_t typeTrait = 0;
    int32_t epaisseur = 0;
    uint32_t couleur = 0;
    int16_t typeHachure = 0;
    uint16_t motifHachure = 0; // hatch pattern index
};

// Record size by type (0 for types that have no record) and usual point count by type (0 for a
// count given by the file).
extern const uint32_t gCanSize[kCanNbTypes];
extern const uint32_t gNbPt[kCanNbTypes];
