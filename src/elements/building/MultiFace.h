#pragma once
// The mesh: a free-form element made of 3D points with segments, triangles and quadrilaterals
// that name the points by index (0-based, 32-bit). Element type 0x10000004, named "MultiFace".
// It serves as the face of a block rebuilt around what covers it (a child of the block, flag
// kFaceDependante, its mesh type the block face it rebuilds: 0-3 sides, 4 bottom, 5 top), as the
// lines the contour-line command collects, and as the visible faces of a perspective turned back
// into the model (flag kAplati when they were flattened onto a projection).
//
// The four arrays live in the element's own record, right after the object: the points (three
// doubles each), the segments (two indices), the triangles (three) and the quadrilaterals
// (four); the construction history, when there is one, follows the quadrilaterals. The record's
// size (GetTaille) covers the object, the arrays and the history; its room (GetTailleMax) is
// fixed by the creator and never grows: adding a point or an item moves what follows it within
// that room, and an addition that does not fit is dropped.
//
// Record (after the 84 bytes of the Element3D part, little-endian): texture (2), thickness (2),
// mesh type (2), the point, segment, triangle and quadrilateral counts (4 each), the points
// (24 each, x y z), the segments (8 each), the triangles (12), the quadrilaterals (16); then the
// history. The earlier layout, type code 4, has the mesh type at offset 84, the four counts as
// 16-bit values and 16-bit indices, and no texture or thickness.

#include "foundation/FourCC.h"
#include "model/elements/Element3D.h"

#include <cstdint>

class Bloc;
class ElemSec;
class EqListe;
class PersSeg;
class PrmCoupe;
class PrmPers;
class XDroite;

class MultiFace : public Element3D {
public:
    static constexpr uint32_t kType = 0x10000004;
    static constexpr uint32_t kTypeAncien = 4;
    static constexpr int32_t kDiskSize = Element3D::kDiskSize + 22;
    // A perspective result flattened onto a projection: drawn with its faces.
    static constexpr uint32_t kAplati = 0x80000000;
    // The histories that rebuild a block face.
    static constexpr uint32_t kHistoFaceDeBloc = 1899;
    static constexpr uint32_t kHistoFaceDeBlocAncien = 331;
    // The triangular prism of the mesh tool (MultiFacePrisme.cpp).
    static constexpr uint32_t kHistoPrisme = 1800;
    static constexpr uint32_t kPrismePoints = 6;
    static constexpr uint32_t kPrismeSegments = 9;
    static constexpr uint32_t kPrismeTriangles = 2;
    static constexpr uint32_t kPrismeQuadrilateres = 3;
    // Bytes of one item in memory and on file.
    static constexpr uint32_t kTaillePoint = 24;
    static constexpr uint32_t kTailleSegment = 8;
    static constexpr uint32_t kTailleFacette3 = 12;
    static constexpr uint32_t kTailleFacette4 = 16;

    // Texture, thickness and mesh type 0, every count 0, flag kAplati cleared; size and room
    // the object's own.
    MultiFace();

    // The element base from the settings, then the four counts with the size set to the object
    // and arrays for them (no history); the room is kept. The arrays are filled afterwards
    // (SetPoint, SetSegment, SetFacette4). False, nothing counted, when the room cannot take
    // them.
    bool IMultiFace(BaseDD* base, ElemParam* p, uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq);
    // The record size of a mesh with these counts and an empty history (no constrained point,
    // no parameter). 0 when it would not fit in 32 bits.
    static uint32_t EvalueTaille(uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq);
    // The largest record a mesh may reach while it is rebuilt: the first work buffer's size.
    static uint32_t CalculTailleMax();
    // The counts and the size set to EvalueTaille of them: -1, nothing changed, when the room is
    // smaller; 0 otherwise. The history, if any, is not kept.
    int16_t SetNbPointSegFac3Fac4(uint32_t np, uint32_t ns, uint32_t nt, uint32_t nq);
    int16_t SetNbPSFMini() { return SetNbPointSegFac3Fac4(0, 0, 0, 0); }

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "MultiFace"; }
    // The mesh's edit dialog (through the building dialogs; 0, cancelled, until installed).
    uint8_t Edit(TKorDoc* doc) override;

    // ---- Items (i 0-based; points through the owning base's point transform)

    uint32_t GetNbPoint() const { return fNbPoint; }
    uint32_t GetNbSegment() override { return fNbSegment; }
    uint32_t GetNbFacette3() const { return fNbFacette3; }
    uint32_t GetNbFacette4() const { return fNbFacette4; }
    // Point i; the origin for an index at or beyond the count.
    XPoint3 GetPoint(uint32_t i) const;
    // The two indices of segment i (both 0 beyond the count).
    virtual void GetSegment(uint32_t i, uint32_t& a, uint32_t& b) const;
    // The two ends of segment i.
    void GetSegment(uint32_t i, XPoint3& a, XPoint3& b) override;
    void GetFacette3(uint32_t i, XPoint3& p1, XPoint3& p2, XPoint3& p3) const;
    void GetFacette4(uint32_t i, XPoint3& p1, XPoint3& p2, XPoint3& p3, XPoint3& p4) const;
    // Store item i as given, for i below the item's count (not checked).
    void SetPoint(uint32_t i, const XPoint3& p);
    void SetSegment(uint32_t i, uint32_t a, uint32_t b);
    void SetFacette3(uint32_t i, uint32_t a, uint32_t b, uint32_t c);
    void SetFacette4(uint32_t i, uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    int16_t GetTypeMF() const { return fTypeMF; }
    void SetTypeMF(int16_t type) { fTypeMF = type; }
    int16_t GetTexture() const override { return fTexture; }
    int16_t GetEpaisseur() const override { return fEpaisseur; }
    // A change of value makes the display list stale.
    void SetTexture(int16_t texture) override;
    void SetEpaisseur(int16_t thickness) override;

    // ---- Growing (each answers the new item's index; 0 when it does not fit)

    // The first point within the point tolerance of p (EstProcheDe), else p appended.
    uint32_t AjouterPoint(const XPoint3& p);
    uint32_t AjouterSegment(const XPoint3& p, const XPoint3& q);
    // Nothing, and 0, when two of the three points are the same.
    uint32_t AjouterFacette3(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3);
    // Four distinct points: a quadrilateral; otherwise the triangle of the three that remain.
    uint32_t AjouterFacette4(const XPoint3& p1, const XPoint3& p2, const XPoint3& p3,
                             const XPoint3& p4);

    // ---- History and editing

    // 1899 and 331 rebuild the block face (FaceDeBloc), 1800 the prism (Prisme); any other
    // number -1.
    int16_t ExecuteHisto(Historique* history) override;
    void* GetHistoriquePos() override;
    // A mesh rebuilt by history 1899: CalculTailleMax less its size; 0 otherwise.
    int16_t ChangeTaille() override;
    // Marks the element modified; with a history and only != 1 the history's constrained points
    // move, otherwise every point (as GetPoint gives it). Answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override;

    // ---- The prism of the mesh tool (MultiFacePrisme.cpp)

    // History 1800: two constrained points A and B (each a free point, or a point on a face of a
    // block: a reference to the block with the face number as its first modifier, the point
    // then kept on that face's plane as the block changes) and one parameter, the height H. The
    // mesh becomes the upright prism on the triangle A, B, C, C the apex of the equilateral
    // triangle on the left of A -> B seen from above (in the horizontal, at the middle of A and
    // B), H high: points 0-2 A, B, C, 3-5 the same H above; segments the three bottom edges,
    // the three top edges, the three uprights; triangles the bottom (turned down) and the top;
    // quadrilaterals the sides A B, B C, C A. -1, the mesh unchanged, when the mesh was not
    // made with the prism's counts, a point is missing, H is not above 0, or A and B lie within
    // 1 unit of each other seen from above.
    int16_t Prisme(Historique* history);
    // The corners of that prism from A, B and H; false for the cases refused above.
    static bool CoinsPrisme(const XPoint3& a, const XPoint3& b, double hauteur, XPoint3* coins);

    // ---- The face of a block rebuilt as a mesh (MultiFaceBloc.cpp)

    // The father when it is a block; null otherwise.
    Bloc* GetBlocPere() const;
    // Empties the mesh, then fills it from the block face numbered by the mesh type: the part of
    // the face that no joined block covers and no opening opens, as quadrilaterals with their
    // outline, and the lines where the face meets an L-joined block. Takes the block's colour and
    // common attributes, marks the block's display lists stale and hides the touching face of
    // each L- or T-joined block. -1, the mesh left empty, without a father block or for a mesh
    // type that is not a face (0-5); 0 otherwise. The history is not read.
    int16_t FaceDeBloc(Historique* history);
    // The neighbour list from the block's children (a hiding list after a constant '__PA'): the
    // hole of each shown opening, and for each L, T or plain join at this face the other block's
    // filter for its face (Bloc::CalculFiltre), that face of the other block hidden when
    // hideFaces is 1 and the join does not leave its faces visible (kVisibleRaccord).
    void CalculFiltreEnfant(EqListe* liste, uint32_t block, uint8_t hideFaces);
    void GetFiltreEnfant(EqListe* liste, uint8_t hideFaces, uint32_t otherBlock, int16_t face);
    // The neighbour list from the T and plain joins at other faces: the air bag of the other
    // block (the larger one for Voisin2); a constant '__VI' when nothing was added.
    void CalculFiltreVoisin1(EqListe* liste, uint32_t block);
    void CalculFiltreVoisin2(EqListe* liste, uint32_t block);
    // The opening list: the narrow inside of each opening's hole hidden (only the openings
    // without reveal: SansTab).
    void CalculFiltreOuv(EqListe* liste, uint32_t block);
    void CalculFiltreOuvSansTab(EqListe* liste, uint32_t block);
    // The lines where the face meets an L-joined block: each edge of the face lying within 1.0
    // of a pair of faces of the two blocks (side with side, opposite with opposite, the
    // lateral faces), clipped by the list.
    void AjoutSegments(EqListe* liste, uint32_t block);
    // The segment a b whole when the list holds nothing beyond its first entry, else what it
    // leaves visible.
    void AjoutSegmentFiltre(const XPoint3& a, const XPoint3& b, EqListe* liste);
    // What the first list leaves visible of the segment a b and, when the second holds more
    // than its first entry, what that one leaves too; each visible piece added.
    void AddSegFiltre(const XPoint3& a, const XPoint3& b, EqListe& first, EqListe& second);

    // ---- Geometry and explosion

    // The box of the segments with distinct ends and the faces with corners not all equal: 1,
    // or 0 (nothing stored) when none counts.
    int16_t CalculEncombrement() override;
    // No item, or a box (GetEncombrement, recomputed when stale) missing or reduced to a point.
    bool EstVide() const override;
    // Point n, 0; -1 beyond the count.
    int16_t GetPt(XPoint3* out, uint32_t n) override;
    // The nearest mesh point (the first among equals); the origin for a mesh without point.
    void PointProche(XPoint3* p) override;
    // The distance used for picking, from 2e20: the distance to the line through each segment
    // with distinct ends and through each edge of each face not reduced to a point, 0 inside a
    // face (FaceContient). Edges of length 0 count for nothing.
    double DistPtElem(XPoint3* p) override;
    // Whether p lies inside the polygon of n corners: the angles at p towards each edge, added
    // when the edge turns the way of the normal (c0 - c1) ^ (c1 - c2) and subtracted otherwise,
    // make an odd number of turns.
    static bool FaceContient(const XPoint3& p, const XPoint3* c, uint16_t n);
    // Nothing for a block face mesh. Otherwise the pen, every segment with distinct ends, then
    // every triangle and every quadrilateral not reduced to a point, each after its unit normal
    // (c0 - c1) ^ (c1 - c2). Answers 0.
    int32_t DoExplosion(ProcAction& visitor) override;

    // Nothing for a block face mesh or without a working plane. Otherwise the cut of the
    // quadrilaterals by the working plane of the visitor's drawing (the first five pieces), in
    // the working-plane pen, then every segment lying in that plane. Answers 0.
    int32_t DoExplosionGreen(ProcDessin& visitor) override;
    // Nothing unless every display bit 0x7E0 is set. Unless a block face mesh (which keeps its
    // block's pen): the pen of its texture and thickness (0 and 0 in preview, the pattern phase
    // restarted otherwise) in its colour or the selection colour, and its box when selected and
    // the preferences frame selected elements. A flattened result mesh (kAplati) draws its faces
    // unless the device's pass is 1 (edges only): triangles then quadrilaterals filled in its
    // colour, or as their sides in preview; then, unless the pass is 2 (faces only), each
    // segment whose ends differ. Any other mesh draws its segments only. Then, unless the
    // drawing's clip type is 1, the working-plane cut (TraceGreen).
    void Trace(TDessin* drawing) override;
    // The cut of the first quadrilaterals crossing the drawing's working plane (at most five
    // pieces), in the working-plane colour (a face mesh of a selected block keeps its pen), each
    // piece's ends marked when the mesh is selected, the last piece in the selection colour for
    // a selected mesh that is not a face mesh.
    void TraceGreen(TDessin* drawing);
    // Whether anything of the mesh lies on the drawing's working plane.
    int32_t CoupeGreen(TDessin* drawing) override;
    // The most pieces the working-plane cut gives.
    static constexpr int32_t kMaxCoupes = 5;

    // ---- Hidden-line runs and sections (MultiFacePers.cpp). Segments with distinct ends become
    // segment objects, every triangle and quadrilateral a facet object, a volume facet and a
    // hiding mask; an empty mesh or one without faces gives no volume and no mask.

    uint32_t GetTailleSeg() const override;
    uint32_t GetTailleFac() const override;
    uint32_t GetTailleVolume() const override;
    uint32_t GetTailleMasque() const override;
    // GetTailleMasque once, or once per section domain the box occupies in a hiding section.
    uint32_t GetTailleMasqueCoupe(PrmPers& prm) const override;
    void CreeSeg(PrmPers& prm) const override;
    void CreeFac(PrmPers& prm) const override;
    // In a sub-object: the segments and faces the run produces (anomaly 181).
    void CreeObjSansCoupe(PrmPers& prm) const override;
    // In a sub-object: the cut faces of the shown planes and the objects of the shown slabs
    // (anomaly 180).
    void CreeObjCoupe(PrmPers& prm) const override;
    // In a sub-group given the plane's attribute: the segments and faces lying on the plane and
    // the cut of each face by it (anomaly 182); nothing when none.
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;
    // Every face as a volume facet of one volume sub-group, when the group has room for it.
    void CreeVolume(PrmPers& prm) const override;
    // A sub-mask with the global entry, then for each face its sight volume (hide-interior) or
    // its anti-equations from the observer. A null observer: anomaly 174 and no mask; no sub-mask:
    // 175.
    void CreeMasque(PrmPers& prm) const override;
    // The same with each face's own mask (176, 177), restricted to a slab (178, 179); by where
    // the box lies against the opaque slabs in a section.
    void CreeMasqueSansCoupe(PrmPers& prm) const override;
    void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const override;
    void CreeMasqueCoupe(PrmPers& prm) const override;
    bool IsMasqueCoupe(PrmPers& prm) override;
    // Of every segment and face in turn: '__PA' at the first partial or differing answer, else
    // the common one; '__VI' with anomaly 171 for an empty mesh, 172 when nothing was tested.
    int32_t ExactVisibleGlobal(EqListe& masks) override;
    // Where the segment a b crosses the faces (points on an edge count), as distances from a in
    // face order; sorted without duplicates only when max was reached.
    int32_t InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    int32_t InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    // Where a bounded (infinite) line crosses the faces, sorted without duplicates.
    int32_t InterBip2(XDroite& line, double* out, int32_t max) override;
    int32_t InterDroite2(XDroite& line, double* out, int32_t max) override;
    int32_t InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    // InterDroite, keeping the crossings the section shows.
    int32_t InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                             PrmCoupe& section) override;
    // The mesh as a face of its block: the block's normal of the face once (then no normal per
    // face, and no segment for a visitor of faces only), else a unit normal before each face;
    // every segment, triangle and quadrilateral. The last non-zero answer of the visitor.
    int16_t DoSegFac34(ProcAction& visitor) const;

    // ---- Record

    // The Element3D part, then the mesh's own. The counts are checked against the bytes left in
    // the file and the record's room before any item is read: a record that cannot hold them
    // leaves the mesh empty and answers an error.
    OSErr Read(TKorFile* file) override;
    // The earlier record (type code 4).
    OSErr Read151099(TKorFile* file);
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override;

    // The most room the arrays of a stored record of that many bytes may take in memory (the
    // earlier record's 16-bit indices take twice their stored bytes).
    static uint32_t Queue(uint32_t stored);

private:
    uint32_t FinTableaux() const;
    unsigned char* Donnees() { return reinterpret_cast<unsigned char*>(this) + sizeof(MultiFace); }
    const unsigned char* Donnees() const {
        return reinterpret_cast<const unsigned char*>(this) + sizeof(MultiFace);
    }
    uint32_t DebutSegments() const { return fNbPoint * kTaillePoint; }
    uint32_t DebutFacettes3() const { return DebutSegments() + fNbSegment * kTailleSegment; }
    uint32_t DebutFacettes4() const { return DebutFacettes3() + fNbFacette3 * kTailleFacette3; }
    uint32_t Index(uint32_t debut, uint32_t k) const;
    void SetIndex(uint32_t debut, uint32_t k, uint32_t v);
    // Opens n bytes at offset (from the end of the object) by moving what follows; false when
    // the room cannot take them.
    bool Ouvrir(uint32_t offset, uint32_t n);
    void SetTailleSeule(uint32_t size);
    // The index of the point within tolerance of p, else p appended; false when it does not fit.
    bool Placer(const XPoint3& p, uint32_t& index);
    OSErr LireTableaux(TKorFile* file, bool ancien);
    // The cut pieces of the first quadrilaterals crossing the drawing's working plane (at most
    // kMaxCoupes); 0 without a working plane.
    int32_t CoupesGreen(TDessin* drawing, ElemSec* pieces) const;
    void CalculFiltreVoisin(EqListe* liste, uint32_t block, bool grand);
    void CalculFiltreOuvertures(EqListe* liste, uint32_t block, bool sansTableauSeul);
    void AjouterMorceaux(const PersSeg& seg);
    bool AFaces() const;
    template <class F> void PourChaqueSegment(F f) const;
    template <class F3, class F4> void PourChaqueFace(F3 f3, F4 f4) const;
    void CreeObjets(PrmPers& prm) const;
    template <class F>
    void SousMasque(PrmPers& prm, int32_t bugObs, int32_t bugSous, F parFace) const;
    int32_t Traversees(const XDroite& ligne, bool bornee, bool presque, double* out,
                       int32_t max) const;

    int16_t fTexture = 0;
    int16_t fEpaisseur = 0;
    int16_t fTypeMF = 0;
    uint32_t fNbPoint = 0;
    uint32_t fNbSegment = 0;
    uint32_t fNbFacette3 = 0;
    uint32_t fNbFacette4 = 0;
};

// The kind registered in the type-code table (current and earlier codes) and the engine's
// result meshes made as meshes; called by the building's launch. The reset takes the result
// hook back.
OSErr EnregistrerMultiFace();
void ResetMultiFace();
