#pragma once
// The block: walls and slabs, a solid of eight corners (BlocGeo.h) kept in the database as
// element type 1, named "Bloc". Beyond its geometry it carries a long of edge-visibility bits
// (edges are hidden where two blocks are joined or where the user switches them off), an opaque
// attribute long taken from the block settings, and a family: its openings (children of type 6,
// the block their father), the meshes that replace some of its faces (children of type
// 0x10000004, each with a mesh kind, the number of the face it replaces) and the joins that tie
// it to neighbouring blocks (children of type 15, 16 or 18 whose father or mother it is, each
// holding the father's face and the mother's face in the low bytes of its two face numbers).
// Its geometry is normally rebuilt from its construction history, which lies right after the
// block's own fields in its record.
//
// Edge-visibility bits: bit i for edge i of the edge numbering: 0-3 the bottom edges, 4-7 the
// vertical edges, 8-11 the top edges; a set bit draws the edge. The bits above 11 are set by the
// creators, stored and read back unchanged, and read by nothing: the constructors and every
// construction history OR in 0x3FFFF; the initialisers from corners and from another block set
// exactly 0xFFFFF. Joins clear bits when they run; the block's dialog sets and clears them.
//
// Element flag kSansFaces (0x800000), taken from the block settings' switch: the block's
// perspective output leaves out its faces.
//
// Record (after the type code, length and common element part, little-endian): the Element3D
// part, the eight corners interleaved by corner (192 bytes), paramBloc (4), visibilite (4): 284
// bytes with the common part; then the history when there is one.

#include "elements/building/BlocGeo.h"

#include <cstdint>

class Attribut;
class BlocParam;
class ElemSec;
class EqListe;
class EqPers;
class Ouv;
class PFace4;
class PersFac;
class PersFace;
class PersSeg;
class PersSur;
class PrmCoupe;
class PrmPers;
class VolBloc;
class VolGroupe;
class XDroite;

class PFace4;

class Bloc : public BlocGeo {
public:
    static constexpr uint32_t kType = 1;
    static constexpr int32_t kDiskSize = BlocGeo::kDiskSize + 8;
    // The block's own element flag: its faces take no part in perspectives.
    static constexpr uint32_t kSansFaces = 0x800000;
    // Visibility bits set by the constructors and the histories, and by the initialisers.
    static constexpr uint32_t kVisibiliteCreation = 0x3FFFF;
    static constexpr uint32_t kVisibiliteInit = 0xFFFFF;
    // The edge bits of the bottom, the top and the vertical edges.
    static constexpr uint32_t kAretesBas = 0x00F;
    static constexpr uint32_t kAretesVerticales = 0x0F0;
    static constexpr uint32_t kAretesHaut = 0xF00;
    // Child kinds.
    static constexpr uint32_t kTypeOuverture = 6;
    static constexpr uint32_t kTypeMultiFace = 0x10000004;
    static constexpr uint32_t kTypeRaccordL = 15;
    static constexpr uint32_t kTypeRaccordT = 16;
    static constexpr uint32_t kTypeRaccordX = 18;

    // Eight corners at the origin, paramBloc 0, visibilite 0x3FFFF, record size the block's own.
    Bloc();
    // The axis-parallel box with opposite corners a and b: bottom 0 (a.x, a.y), 1 (a.x, b.y),
    // 2 (b.x, b.y), 3 (b.x, a.y) at a.z, each top corner the same at b.z; paramBloc 0,
    // visibilite 0x3FFFF. Its faces turn outward (BlocGeo::GetPlanCN).
    Bloc(const XPoint3& a, const XPoint3& b);

    // The element set up from the settings (ElemBase::IElemBase), then kSansFaces from the
    // settings' switch.
    void IBloc(BaseDD* base, BlocParam* p);
    // The element set up from the settings, the eight corners, paramBloc = param, visibilite
    // 0xFFFFF.
    void IBloc(const XPoint3* bas, const XPoint3* haut, BaseDD* base, ElemParam* p, int32_t param);
    // The other block's geometry and element fields (BlocGeo::operator=) and its paramBloc; no
    // display lists; visibilite 0xFFFFF.
    void IBloc(const Bloc& other);

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Bloc"; }

    int32_t GetParamBloc() const { return paramBloc; }
    void SetParamBloc(int32_t param) { paramBloc = param; }

    // ---- Edge visibility

    uint32_t GetVisibilite() const { return visibilite; }
    void SetVisibilite(uint32_t bits) { visibilite = bits; }
    // Sets (clears) the given bits.
    void VisibiliteON(uint32_t bits) { visibilite |= bits; }
    void VisibiliteOFF(uint32_t bits) { visibilite &= ~bits; }
    // All the given bits are set.
    bool VisibiliteIs(uint32_t bits) const { return (visibilite & bits) == bits; }
    // The bits of the face's four edges: side f the bits f, 8+f, 4+f and 4 + (f+1 mod 4); the
    // bottom 0xF; the top 0xF00; 0 for any other face.
    static uint32_t AretesFace(int16_t face);
    // Sets (clears) the bits of a face's edges; another face changes nothing.
    void VisibiliteFaceON(int16_t face) { visibilite |= AretesFace(face); }
    void VisibiliteFaceOFF(int16_t face) { visibilite &= ~AretesFace(face); }
    // The visible edges as corner pairs in point numbering, in the order of the segment-pair
    // list (bottom edges by bits 0-3, top edges by bits 8-11, verticals by bits 4-7); answers
    // their number (0-12).
    int32_t GetSegIndice(uint32_t* first, uint32_t* second) override;
    int32_t GetSegIndiceVisibles(uint32_t* first, uint32_t* second) const;

    // ---- The cut by the work plane

    // The blocks looked at as touching one block.
    static constexpr int32_t kMaxTouchants = 64;
    // The shown blocks whose boxes touch this one's (1.0 model unit given): up to max of their
    // IDs, answering their number.
    int32_t Touchants(uint32_t* ids, int32_t max) const;
    // Opens, in the n cut segments (each with its face), the mouths where a wall meets another
    // in a T, joined or not: on a side face (0 to 3), the part of a segment that lies on a side
    // face of another shown block that touches this one, within it, this block standing on
    // the outer side of that face (1.0 model unit given), is taken out. So the wall stopped on
    // another's face loses the line across its end, and the other's face is open where it comes
    // in: in the plan they read as one outline. A segment that lies there whole with its ends on
    // the other's two sides next to that face (a mitre, walls of one section end to end) stays.
    // A segment cut in two takes one more slot; with none left in capacity it stays whole.
    // Answers the new number of segments.
    int32_t OuvrirBouches(ElemSec* segs, int32_t n, int32_t capacity) const;
    // The same with the touching blocks given (Touchants).
    int32_t OuvrirBouches(ElemSec* segs, int32_t n, int32_t capacity, const uint32_t* touchants,
                          int32_t nbTouchants) const;
    // The pieces of the block's cut by the plane through point with that normal that lie on the
    // side faces a kept join replaced by face meshes, less the mouths of T joins (OuvrirBouches):
    // there the cut draws a line that neither the block's edges nor its meshes draw (the mitre
    // of an L join, which the meshes keep only as its vertical lines). At most capacity pieces;
    // answers their number.
    int32_t CoupeFacesMaillees(const XPoint3& point, const XVecteur3& normal, ElemSec* segs,
                               int32_t capacity) const;

    // ---- Children (in family order, by exact type code)

    // The openings: children of type 6 (a child of that type that is not an opening, which only
    // a damaged file can leave, ends the walk).
    Ouv* GetFirstOuverture() const;
    Ouv* GetNextOuverture(const Ouv* opening) const;
    uint32_t GetNbOuverture() const;
    // The first face mesh whose mesh kind (BlocServices::GetTypeMF) is type; null for none.
    ElemBase* GetEnfantMultiFace(int32_t type) const;
    // The first join attached at face: a child of type 15 whose first face is face with this
    // block its father, or whose second face is face with this block its mother; a child of
    // type 16 or 18 whose first face is face with this block its father, or (only with
    // alsoMother) whose second face is face with this block its mother. Answers the child's type
    // with the child in *join, or 0 when none matches (then *join holds the last child visited,
    // null for a block without children). Faces compare by their low byte.
    int16_t GetEnfantRaccord(int16_t face, ElemBase** join, uint8_t alsoMother) const;
    // A child of type 18 with first face face and this block its father, second face otherFace
    // and other its mother.
    bool ExisteEnfantRaccord0(int16_t face, const Bloc* other, int16_t otherFace) const;
    // The block's colour, and every face mesh child's.
    void SetCouleur(uint32_t colour) override;
    // Alive again, and every child of any kind.
    void Ressuciter() override;

    // ---- Settings, picking

    // Into the block settings (a BlocParam): the attribute long from paramBloc, the height,
    // length and width from GetHauteur, GetLongeur and GetLargeur, the colour from GetCouleur(1);
    // then the common attributes (for any settings record).
    void GetVElemParam(ElemParam* p) const override;
    // The corner 0-7 (point numbering) nearest to p; the characteristic point 0-26 nearest to p.
    // Ties go to the lower index; never -1.
    int16_t CoinProche8(XPoint3* p) const;
    uint32_t CoinProche(XPoint3* p) override;
    // Lasso test: each of the eight transformed corners is put to the list's first member mask;
    // the block is inside when at most four of them answer '__VI'. False without a mask.
    bool IsIn(EqListe* masks) override;

    // ---- Drawing

    // Nothing unless every display bit 0x7E0 is set. A selected block takes the selection pen
    // and, in a vertical projection with the preferences' switch on, draws its box; then the
    // device draws the block (TraceServices::DrawBloc).
    void Trace(TDessin* drawing) override;
    // Nothing unless every display bit 0x7E0 is set. On an OpenGL device: the family's display
    // list and its working-plane list, nothing else. Otherwise: the pen in the block's colour,
    // Trace, the face meshes with the device drawing edges only, then each opening's family, the
    // pen back to the block's colour before each.
    void TraceFamille(TDessin* drawing) override;
    // A selected block draws all twelve edges (BlocGeo::DoTrace). Otherwise: the working-plane
    // cut first when the visitor asks for it, the pen (0, 0, colour for the visitor's colour
    // mode, pattern), each visible edge (bottom edges 0-3, top edges 8-11, vertical edges 4-7)
    // between transformed corners, the cut after when it was not first. Answers 0.
    int32_t DoTrace(ProcDessin& visitor) override;
    // The pen (line type, thickness, colour for the visitor's colour mode, pattern), the block's
    // visible edges and faces with its openings' reveals and face meshes
    // (BatimentServices::DoSegFac34), then each opening's explosion. Answers the OR of those.
    int32_t DoExplosion(ProcAction& visitor) override;
    // With a visitor attached to a drawing: the pen (0, 2, the working-plane colour of the
    // preferences, the pattern), then the block's cut by the drawing's working plane with the
    // holes of its openings (BatimentServices::DoGreenSegFac34). Answers 0.
    int32_t DoExplosionGreen(ProcDessin& visitor) override;

    // ---- Editing (BlocEdition.cpp). Edges outside 0-11, and faces that are not one of the
    // two faces at the edge, answer -1 with nothing changed.

    // Turns one of the two faces at an edge about its far edge (the edge opposite in that face,
    // the hinge) by an angle in radians, outward for a positive angle: the midpoint of the edge
    // turned about the hinge and the hinge's corners give the face's new plane; the edge's new
    // line is where it meets the other face's plane, and its corners where that line meets the
    // planes of the faces at its two ends. When a corner cannot be found, or the block is no
    // longer coherent, the corners are given back and the answer is -1; else 0.
    int16_t RotFace(double* angle, int16_t edge, int16_t face);
    // The same with the face's new plane through point and the hinge's corners.
    int16_t RotFace(XPoint3* point, int16_t edge, int16_t face);
    // Both faces at the edge turned about their far edges so that the edge passes through point.
    int16_t ChangeCoin(XPoint3* point, int16_t edge);
    // Gives a face a slope about the edge (the hinge): its new plane passes through the edge's
    // midpoint at angle radians from the horizontal (0 horizontal), rising away from the hinge
    // for a positive angle. both: the opposite face is laid on the parallel plane through the
    // midpoint of the other face's edge opposite to the hinge. Worked on a copy: the block
    // changes only when every move succeeded and the result is coherent (0); else -1.
    int16_t ForceFaceAng(double* angle, int16_t edge, int16_t face, uint8_t both);

    // ---- Dialogs (subsystem 12, through the services; cancel until installed)

    // The heights of the vertical edges at three corners (0-3); true when confirmed.
    virtual bool Edit3Z(TKorDoc* doc, int16_t corner1, int16_t corner2, int16_t corner3);

    // ---- Record and history

    // BlocGeo's part, paramBloc, visibilite; the OR of the codes.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 284
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // ---- Construction histories (BlocHisto.cpp)

    // The function numbers the creation tools record: a wall from a line (1000, 1001); a wall of
    // a given length centred on a line (1004) or from its start (1012); a block about an anchor
    // point (1005); a quadrilateral extruded (1003) or between two planes (1024); a third of a
    // triangle extruded (1020, 1022) or between two planes (1021, 1023); a copy of a block
    // turned about an axis (11014).
    static constexpr uint32_t kHistoMur = 1000;
    static constexpr uint32_t kHistoMurBis = 1001;
    static constexpr uint32_t kHisto4Pt = 1003;
    static constexpr uint32_t kHistoMurMilieu = 1004;
    static constexpr uint32_t kHistoCentre = 1005;
    static constexpr uint32_t kHistoMurDebut = 1012;
    static constexpr uint32_t kHisto3Pt = 1020;
    static constexpr uint32_t kHisto3PtBF = 1021;
    static constexpr uint32_t kHisto3PtBis = 1022;
    static constexpr uint32_t kHisto3PtBFBis = 1023;
    static constexpr uint32_t kHisto4PtBF = 1024;
    static constexpr uint32_t kHistoRotVal = 11014;

    // Rebuilds the corners from the history by its function number (the builders below); any
    // other number answers -1. The builder's answer cut to 16 bits: -1 when the block was not
    // built (the corners may then already have been overwritten, see each builder).
    int16_t ExecuteHisto(Historique* history) override;

    // ---- Picking: the box first, then faces 0 (bottom) to 5 (top) as quadrilaterals.

    // The six faces in the volume order: 0 bottom, 1 to 4 the sides (side v from corner v - 1
    // to corner v mod 4), 5 top.
    void GetFacesVisee(PFace4* faces) const;
    bool IsInSight(Viseur& sight) override;
    XPoint3 GetPointProche(Viseur& sight) override;
    double DistanceOeil(Viseur& sight) override;
    double DistanceLat(Viseur& sight) override;

    // ---- Measure

    // The block's volume in cubic model units: the pyramids from bottom corner 0 to the three
    // faces that do not hold it (bottom 2, 3, top 3, 2; bottom 1, 2, top 2, 1; the top face).
    // Openings are not subtracted.
    long double GetMesureVolume() const;

    // ---- Hiding volume (BlocVolume.cpp)

    // The volume of the block alone: its eight corners, each face thickened over its corners;
    // a face that a mesh replaces (mesh kind 4 the bottom, 0 to 3 the sides, 5 the top) is
    // thickened over the mesh's points and switched off, so that the mesh hides instead.
    void CreeVol(VolBloc& volume) const;
    // The same with the hole of each opening that takes part (Ouv::IsChildForPers with the clip
    // and all), marked against the block's reveal test planes. The volume's capacity bounds the
    // holes it takes.
    void CreeVolOuvBis(VolBloc& volume, EqPers* clip, uint8_t all) const;
    // ---- Its part in a perspective computation (BlocVolume.cpp)

    // Estimates of the first pass: the volume with one hole per opening; the silhouette mask,
    // and with openings its two sub-lists and each opening's masks; the same for each section
    // domain the block's box occupies.
    uint32_t GetTailleVolume() const override;
    uint32_t GetTailleMasque() const override;
    uint32_t GetTailleMasqueCoupe(PrmPers& prm) const override;
    // Appends the block's volume, with the holes of the openings that take part, to the
    // computation's volume group (nothing without one; anomaly 222 when less than a block volume
    // is free). The computation's masks of the block come from this volume (CalculMasque).
    void CreeVolume(PrmPers& prm) const override;
    // Its masks in a section run, by where its box lies against the opaque slabs: none outside
    // them, its plain masks (the section switched off) inside one, else its masks for each
    // opaque slab.
    void CreeMasqueCoupe(PrmPers& prm) const override;
    void CreeMasqueSansCoupe(PrmPers& prm) const override;
    void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const override;
    // The block's hiding masks added to the computation's mask list, its volume built with the
    // openings that take part (the clip and all) in the scratch volume group.
    void CreeMasqueBis(PrmPers& prm, EqPers* clip, uint8_t all) const;
    // Its masks, then its own objects hidden once by those masks alone (duplicate segments
    // removed); without a mask added, the objects as they are. CreeObjMasque masks the block
    // even when it is transparent; CreeObjMasqueBis does not.
    void CreeObjMasque(PrmPers& prm) override;
    void CreeObjMasqueBis(PrmPers& prm, EqPers* clip, uint8_t all);
    // The same over the block's family; a family head works in a sub-object with a sub-mask
    // (anomaly 572 when it cannot be opened).
    void FCreeObjMasque(PrmPers& prm, EqPers* clip, uint8_t all) override;

    // The same in a section, the block's volume built with the openings that take part (the
    // clip and all): its section masks by where its box lies against the opaque slabs (none
    // outside them, its plain masks with the section switched off inside one, else its masks
    // for each opaque slab); then its section objects (CreeObjCoupeBis) hidden once by those
    // masks alone, duplicate segments kept; over the family, a family head in a sub-object with
    // a sub-mask (anomaly 573 when it cannot be opened). A 3D accessory's library blocks take
    // this road in a section (Accessoire3D::CreeObjMasqueCoupe).
    void CreeMasqueCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all);
    void CreeMasqueSansCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all);
    void CreeMasqueInterCoupeBis(PrmPers& prm, int32_t slab, EqPers* clip, uint8_t all);
    void CreeObjMasqueCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all);
    void FCreeObjMasqueCoupe(PrmPers& prm, EqPers* clip, uint8_t all) override;

    // The same with the hole of each opening whose display bits 0x7E0 are all set.
    void CreeVolOuv(VolBloc& volume) const;
    // Where the segment a b runs through the block's stone (through the holes of its shown
    // openings, or ignoring them: SO): the distances from a of the ends of each piece inside
    // the block, those lying on the block's outer faces kept, at most max of them.
    int32_t InterBip(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    int32_t InterBipSO(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    // Where the line through a and b crosses the stone: the distances from a (negative behind
    // it) of the ends of each piece inside the block, at most max; none for a line that passes
    // farther from corner 0 than the block's diagonal. Picking a point on a block runs it.
    int32_t InterDroite(XPoint3& a, XPoint3& b, double* out, int32_t max) override;
    // The same in a section view: the stretch of the line between its crossings with the
    // block's faces that the section shows; none for a line that misses the block's sphere.
    int32_t InterDroiteCoupe(XPoint3& a, XPoint3& b, double* out, int32_t max,
                             PrmCoupe& section) override;

    // Masks of the block's own drawing (the block without its openings; a degenerate block adds
    // nothing, anomalies 636, 635, 634): the outside of the block hidden, each opening's hole
    // hidden too, in a sub-list (decisive '__CA', constant '__PA'; 637 without room); the block
    // shrunk inside its faces (CreeMasqueFace); the four-plane tubes around its edges
    // (CreeMasqueArete).
    void CreeMasqueExt(EqListe& liste) const;
    void CreeMasqueFace(EqListe& liste) const;
    void CreeMasqueArete(EqListe& liste) const;
    // The filter of the meshes of the blocks joined to it: a sub-list (decisive '__VI',
    // constant '__PA') holding the block's hiding tube of the mode and each opening's prism seen
    // through (anomalies 214 degenerate, 215 no room).
    void CalculFiltre(EqListe& liste, int16_t mode) const;
    // The filter of section outlines: a sub-list (decisive '__CA', constant '__PA') holding the
    // clip of the faces that meshes replace and, for each opening without reveals, its prism
    // grown by the tolerance (anomaly 878 without room).
    void CalculFiltreContour(EqListe& liste) const;

    // Appends the block's interior mask to the list: a sub-list (decisive '__VI', constant
    // '__PA') with the interior of the block without openings (openings never open it, so that
    // doors do not join rooms). A degenerate block adds nothing (anomaly 0), a list without room
    // for the sub-list anomaly 637.
    void CreeMasqueInt(EqListe& liste) const;
    // Room detection: every block bounds rooms; its interior is cut out of the surface.
    static bool IsGoodForRoomDetector() { return true; }
    void FiltrerRoomDetector(PersFace& surface) const;

    // ---- The block's own objects in a perspective computation (BlocPers.cpp)

    // The face of volume numbering v (0 bottom, 1-4 sides, 5 top; top corners in reverse order)
    // as a quadrilateral; the block-face number (mesh kind) of volume face v.
    void Contour1Face(PFace4& face, int32_t v) const;
    static int16_t TypeFaceVolume(int32_t v);
    // A point in the block's stone ('__CA'), outside it or in one of its openings' holes
    // ('__VI'), on a boundary ('__PA'). Every call records anomaly 217.
    int32_t IsInStone(const XPoint3& p) const;
    // The pieces of the line (from its upper to its lower end) inside the stone: the positions
    // along the line of each piece's start and end, at most max rounded down to an even count.
    int32_t InterBip2(XDroite& line, double* out, int32_t max) override;

    // The block volume with the holes of its shown openings, their reveal marks also cleared
    // where a section shows the jamb (CreeVolOuvCoupe); with the openings that take part
    // (CreeVolOuvCoupeBis).
    void CreeVolOuvCoupe(VolBloc& volume, PrmCoupe& coupe) const;
    void CreeVolOuvCoupeBis(VolBloc& volume, PrmCoupe& coupe, EqPers* clip, uint8_t all) const;
    // The block's volume with its holes appended to the computation's volume group, the
    // openings chosen by the clip and all (anomaly 571 without room).
    void CreeVolumeBis(PrmPers& prm, EqPers* clip, uint8_t all) const;
    // The block volume appended to a volume group with the holes of every opening but `except`
    // (CreeVolumeS, anomaly 210; CreeVolumeOuvSauf, 212), or with the hole of `only` alone, its
    // edge `edge` not useful (CreeVolumeOuvS, 213). planes: the reveal test planes.
    void CreeVolumeS(const XPlan* planes, VolGroupe& groupe, const Ouv* except) const;
    void CreeVolumeOuvSauf(const XPlan* planes, VolGroupe& groupe, const Ouv* except) const;
    void CreeVolumeOuvS(const XPlan* planes, VolGroupe& groupe, const Ouv* only,
                        int32_t edge) const;

    // First-pass estimates: the facets of the faces not replaced by meshes (5 m pieces) and four
    // per opening; segments of the twelve edges per opening and the block; both by the filter.
    uint32_t GetNbFacPers() const;
    uint32_t GetTailleSeg() const override;
    uint32_t GetTailleFac() const override;
    uint32_t GetTailleObj(PrmPers& prm) override;
    int32_t GetMultiCoupeMasque(PrmPers& prm) const;
    int32_t GetMultiCoupeObj(PrmPers& prm) const;
    void MAJTailles(PrmPers& prm) override;
    void MAJTaillesC(PrmPers& prm) override;

    // Its visible edges (CreeSeg), its faces with the holes cut out (CreeFac), both with the
    // reveals of its openings (CreeObj; openings without reveal left out), in a sub-object.
    void CreeSeg(PrmPers& prm) const override;
    void CreeFac(PrmPers& prm) const override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjBis(PrmPers& prm, EqPers* clip, uint8_t all) const;
    void FCreeObj(PrmPers& prm, uint8_t all) const override;
    // The edges cut by the block's own masks (holes let nothing of them through).
    void CreeSegSeul(PrmPers& prm, Attribut& attribut) const;
    // Whether a block without openings whose own volume's masks would cut none of its edges adds
    // them without making those masks (on; tests compare with the edges cut by them).
    static bool fAretesSansMasquesPropres;
    // How many blocks added their edges so since the start (tests).
    static uint32_t fNbAretesSansMasques;
    void Cree1Seg(PrmPers& prm, const XPoint3& a, const XPoint3& b, Attribut& attribut,
                  PersSeg& seg) const;
    // The faces, in pieces of at most 5 m, cut by the block's own masks.
    void CreeFacSeul(PrmPers& prm, Attribut& attribut) const;
    // One opening's reveal faces with their outlines, and the lines where the reveal planes meet
    // the block's faces.
    void CreeObjPourUneOuv(Ouv* ouv, EqListe* filtre, Attribut& facette, Attribut& segment,
                           PrmPers& prm, const XPlan* planes) const;
    bool TableauObj(const XPlan* planes, PrmPers& prm, const XPoint3* quad, Attribut& facette,
                    Attribut& segment, const Ouv* ouv, EqListe* filtre, EqListe* masque) const;
    // Hides in the facet what lies in the holes of the block's other openings.
    void Trouer(const XPlan* planes, PersSur& facette, PrmPers& prm, const Ouv* ouv) const;
    // The reveal faces of an opening as facets, or their outlines as segments.
    void TableauFac(PrmPers& prm, Attribut& attribut, const Ouv* ouv) const;
    void TableauSeg(PrmPers& prm, Attribut& attribut, const Ouv* ouv) const;

    // ---- Explosion through a visitor (BlocExplosion.cpp)

    // The visible edges (none for a visitor of faces only), the faces (none under kSansFaces)
    // and the openings' reveals, each cut by the block's own masks; answers 0.
    int16_t DoSegFac34(ProcAction& visitor) const;
    // The block's cut by the plane, holed where openings pass; nothing when the plane misses the
    // block. Answers 0.
    int16_t DoGreenSegFac34(ProcAction& visitor, const XPlan& plane) const;
    void DecomposeAretes(EqListe& mask, ProcAction& visitor) const;
    void DecomposeArete(const XPoint3& a, const XPoint3& b, PersSeg& seg, EqListe& mask,
                        ProcAction& visitor) const;
    void DecomposeFaces(EqListe& faceMask, EqListe& edgeMask, ProcAction& visitor) const;

    // ---- Section faces (BlocCoupe.cpp)

    // The block's cut by a plane: the face lying in it (FacePose), the enclosing quadrilateral of
    // the section polygon (GrandeFaceCoupe, only when the box straddles the plane), an edge lying
    // in it (AretePose), the flat cut as one segment (AreteCoupe).
    bool FacePose(PersSur& face, const XPlan& plan) const;
    // Every corner strictly on the same side of the plane and beyond its thickness: the plane
    // meets no face, edge or corner of the block (none of the four above finds anything).
    bool HorsDuPlan(const XPlan& plan) const;
    bool GrandeFaceCoupe(PersSur& face, const XPlan& plan) const;
    bool AretePose(PersSeg& seg, const XPlan& plan) const;
    bool AreteCoupe(PersSeg& seg, const XPlan& plan) const;
    // Hides in a cut face what is not stone (the openings' holes, what lies outside).
    void CoupeFaceBis(PersSur& face, EqPers* clip, uint8_t all) const;
    // The objects of section plane `plane`.
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;
    void CreeFaceCoupeSeuleBis(PrmPers& prm, int32_t plane, EqPers* clip, uint8_t all) const;
    // The section objects: each shown plane's cut, the block's objects in each shown slab.
    void CreeObjCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) const;
    void CreeObjSansCoupeBis(PrmPers& prm, EqPers* clip, uint8_t all) const;
    void CreeObjInterCoupeBis(PrmPers& prm, int32_t slab, EqPers* clip, uint8_t all) const;
    void FCreeObjCoupe(PrmPers& prm) const override;

protected:
    // The builders. Each answers the OR of the codes of the inputs it read (0, or -1 for an
    // input the history lacks or a constrained point that did not resolve), or -1 when the
    // block cannot be built; every one that writes corners ORs kVisibiliteCreation into
    // visibilite and marks the element modified.
    int32_t FCreaBloc(Historique* h);       // 1000, 1001
    int32_t FCreaBloc2Pt(Historique* h);    // 1004, 1012
    int32_t FCreaBlocCentre(Historique* h); // 1005
    int32_t FCreaBloc4Pt(Historique* h);    // 1003
    int32_t FCreaBloc4PtBF(Historique* h);  // 1024
    int32_t FCreaBloc3Pt(Historique* h);    // 1020, 1022
    int32_t FCreaBloc3PtBF(Historique* h);  // 1021, 1023
    int32_t FCreaBlocRotVal(Historique* h); // 11014

    // The edge's corners moved to where the line of the two planes meets the planes of the
    // faces at its ends; kept when the block is coherent (0, the element modified), given back
    // otherwise (-1).
    int16_t PoseArete(int16_t edge, const XPlan& plane1, const XPlan& plane2);
    // The plane through point and the two corners of the face's edge opposite to edge; false when
    // the edge is not in the face or the three points make no plane.
    bool PlanCharniere(int16_t edge, int16_t face, const XPoint3& point, XPlan& plane);

    // The corners of a wall along the line S E extruded along V: bottom 0 S + left + VB, 1 E +
    // left + VB, 2 E + right + VB, 3 S + right + VB with VB = V at length b, the top corners
    // likewise with V at length b + h. False, nothing written, when S and E are less than 4
    // units apart.
    bool PoseMur(const XPoint3& s, const XPoint3& e, const XVecteur3& left, const XVecteur3& right,
                 const XVecteur3& v, double b, double h);

protected:
    int32_t paramBloc = 0;
    uint32_t visibilite = kVisibiliteCreation;
};
