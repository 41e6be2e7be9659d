#pragma once
// The element kinds a hidden-line result becomes (segments, construction points, arcs, contours,
// meshes) and the blocks that bound the automatic rooms belong to the building and drafting
// kinds, built after the engine. They install here how each kind is sized and built in a record
// of the database; the engine does the rest (the record, the attribute, the registration).
//
// Each `construit` function builds its kind in place at `place`, in a record of `taille` bytes
// (the size its `taille` function answered): it constructs the element, gives the record that
// capacity and size, and initialises it with the database and the parameters as its kind does
// (Segment3: IElement3D and both ends; PntB: IPntB with the force; Cercle: ICercle from start,
// end and intermediate point; Contour: IElemBase without parameters, normal (0, 0, 1), one
// polyline of the n points; MultiFace: IMultiFace without parameters and with no point,
// segment, triangle or quadrilateral; Texte: as told at its entry). It answers the element, or null
// when it cannot.
//
// Until a kind is installed its functions are null: nothing of that kind can be made, and the
// operation that needs it fails as when the database gives no record. Blocks take part in room
// detection and cut nothing out of a room until theirs are installed.

#include "foundation/XPoint3.h"
#include "foundation/XVecteur3.h"

#include <cstdint>

class BaseDD;
class ElemBase;
class ElemParam;
class EqListe;
class PersFace;
class Projection;
class PTexte;
class TDessin;
class TMatrice4;

struct GenresResultat {
    uint32_t (*tailleSegment3)() = nullptr;
    ElemBase* (*construitSegment3)(void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                                   const XPoint3& p, const XPoint3& q) = nullptr;

    uint32_t (*taillePntB)() = nullptr;
    ElemBase* (*construitPntB)(void* place, uint32_t taille, const XPoint3& p, BaseDD* base,
                               ElemParam* param, double force) = nullptr;

    uint32_t (*tailleCercle)() = nullptr;
    ElemBase* (*construitCercle)(void* place, uint32_t taille, const XPoint3& debut,
                                 const XPoint3& fin, const XPoint3& intermediaire, BaseDD* base,
                                 ElemParam* param) = nullptr;

    // A text: IElement3D with the parameters, origin, height and width vectors, the 1-based style
    // index, own height (flag 0x80000000), attach point 0, and the Mac Roman characters (lines
    // separated by carriage returns). Null when the characters cannot be set.
    uint32_t (*tailleTexte)() = nullptr;
    ElemBase* (*construitTexte)(void* place, uint32_t taille, BaseDD* base, ElemParam* param,
                                const XPoint3& origine, const XVecteur3& hauteur,
                                const XVecteur3& largeur, uint32_t style,
                                const char* texte) = nullptr;

    // The record of a contour of n points.
    uint32_t (*tailleContour)(int32_t n) = nullptr;
    ElemBase* (*construitContour)(void* place, uint32_t taille, BaseDD* base, const XPoint3* points,
                                  int32_t n) = nullptr;

    // The mesh record's size is the caller's.
    ElemBase* (*construitMultiFace)(void* place, uint32_t taille, BaseDD* base) = nullptr;
    // The record size of a mesh with these counts of points, segments, triangles and
    // quadrilaterals, and a quadrilateral added to a mesh (four distinct corners; otherwise the
    // triangle of the three that remain): true when the mesh took a new face.
    uint32_t (*tailleMultiFace)(uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq) = nullptr;
    bool (*ajouterFacette4)(ElemBase& mesh, const XPoint3& p1, const XPoint3& p2,
                                const XPoint3& p3, const XPoint3& p4) = nullptr;
    // An edge added to a mesh in its parts that both filter lists leave visible (the second
    // only when it holds more than its global entry).
    void (*addSegFiltre)(ElemBase& mesh, const XPoint3& a, const XPoint3& b, EqListe& filtre1,
                         EqListe& filtre2) = nullptr;
    // A mesh's counts set to 0 and its size to that of an empty mesh (false when its room cannot
    // take even that), and a segment added to a mesh (its ends shared with points already within
    // tolerance): true when the mesh took the segment.
    bool (*viderMultiFace)(ElemBase& mesh) = nullptr;
    bool (*ajouterSegment)(ElemBase& mesh, const XPoint3& p, const XPoint3& q) = nullptr;

    // Text supports of a result (with the texts): the record a copy of a text needs (0 for any
    // other element); the copy built in place in another base, moved to the placement (origin,
    // height and width vectors), keeping its own height and with its box to recompute, free of
    // the source's history and family (null when it cannot be built); the text drawn on a device
    // at the placement (its frame first when it has a rectangular one). The copy takes attach
    // point 0 when asked (a copy that is flattened at once).
    uint32_t (*tailleCopieTexte)(const ElemBase& source) = nullptr;
    ElemBase* (*construitCopieTexte)(void* place, uint32_t taille, BaseDD* base,
                                     const ElemBase& source, const XPoint3& origine,
                                     const XVecteur3& hauteur, const XVecteur3& largeur,
                                     bool attache0) = nullptr;
    void (*tracerTexte)(const ElemBase& texte, TDessin* dessin, const PTexte& placement) = nullptr;

    // Dimension supports of a result (with the dimensions): an angular dimension drawn as a copy
    // moved by the transform, the source left as it is.
    void (*tracerCotationA)(const ElemBase& cotation, TDessin* dessin,
                            const TMatrice4& transform) = nullptr;

    // The projection that leaves points unchanged, and a point flattened by a projection onto its
    // plane at height 0 (BDDToProj2Z0) (with the drawing).
    Projection* (*projectionRien)() = nullptr;
    XPoint3 (*projeterZ0)(const Projection& projection, const XPoint3& p) = nullptr;

    // Whether a block takes part in room detection (null: every block does), and the cut of its
    // footprint out of the room's surface (null: nothing is cut).
    bool (*isGoodForRoomDetector)(const ElemBase& bloc) = nullptr;
    void (*filtrerRoomDetector)(const ElemBase& bloc, PersFace& surface) = nullptr;
};

// The installed kinds; each subsystem fills its own entries at launch.
extern GenresResultat gGenresResultat;
// Tests: nothing installed.
void ResetGenresResultat();
