#pragma once
// The opening: the hole of a door or a window (or any hole) in a block, kept in the database as
// element type 6, named "Ouverture". It is an eight-corner shape like the block (BlocGeo.h) and a
// child of its block (the block is its father); the door and window frames placed in it are its
// own children (3D accessories of type 5 with the door-frame flag). Its two long faces lie in the
// two faces of the block it pierces, so that the hidden-line engine can cut the block's faces by
// it, build the reveals and draw the block with its holes.
//
// An opening is rebuilt from a construction history that places it relative to a face f of its
// block (OuvHisto.cpp). Forms 1100 and 1121 put its corners f and f+1 (mod 4, bottom and top) on
// the block's face f and its corners f+2 and f+3 on the opposite face; 1120, 1118 and 1119 always
// put corners 0 and 1 on the chosen face and 2 and 3 on its opposite. On a wall's long faces 0
// and 2 this makes the opening's faces 0 and 2 the wall's two surfaces, 1 and 3 its jambs, 4 its
// sill and 5 its head.
//
// Element flag kSansTableau (0x80000000): the perspective construction builds no reveal faces for
// the opening. Flag kPickable is cleared by both initialisers: an opening is not picked by itself.
//
// Record (after the type code, length and common element part, little-endian): the Element3D
// part, the eight corners interleaved by corner (192 bytes), infoOuv1 (4), infoOuv2 (4): 284
// bytes with the common part; then the history when there is one. The two longs are 0 when the
// program makes an opening; they are stored, read back and copied, and nothing interprets them.

#include "elements/building/BlocGeo.h"

#include <cstdint>

class BipO;
class EqListe;
class EqPers;
class PrmCoupe;
class PrmPers;
class VolBloc;
class VolTrou;
class XPlan;

class Ouv : public BlocGeo {
public:
    static constexpr uint32_t kType = 6;
    static constexpr int32_t kDiskSize = BlocGeo::kDiskSize + 8;
    // No reveal faces in perspectives.
    static constexpr uint32_t kSansTableau = 0x80000000;
    // The door and window frames among the children: 3D accessories with the door-frame flag.
    static constexpr uint32_t kTypeHuisserie = 5;
    static constexpr uint32_t kFlagHuisserie = 0x80000000;

    // Corners at the origin, both longs 0, record size the opening's own.
    Ouv();

    // The element set up from the settings (ElemBase::IElemBase), father = pere (the block),
    // flag kPickable cleared; the second form also takes the eight corners. The unnamed long is
    // not used.
    void IOuv(BaseDD* base, ElemParam* p, uint32_t, uint32_t pere);
    void IOuv(const XPoint3* bas, const XPoint3* haut, BaseDD* base, ElemParam* p, uint32_t,
              uint32_t pere);
    // The without-reveal flag.
    void SetOuvSansTab(uint8_t on) { SetFlag(kSansTableau, on); }
    bool IsOuvSansTab() const { return Is(kSansTableau); }

    uint32_t GetType() const override { return kType; }
    void GetName(std::string& name) const override { name = "Ouverture"; }

    int32_t GetInfoOuv1() const { return infoOuv1; }
    int32_t GetInfoOuv2() const { return infoOuv2; }
    void SetInfoOuv(int32_t info1, int32_t info2) {
        infoOuv1 = info1;
        infoOuv2 = info2;
    }

    // The opening's edit dialog (through the building dialogs; 0, cancelled, until installed).
    uint8_t Edit(TKorDoc* doc) override;

    // Each door-frame child's explosion; answers 0. The opening's own outline reaches visitors
    // through its block (BatimentServices::DoSegFac34).
    int32_t DoExplosion(ProcAction& visitor) override;
    // Nothing unless every display bit 0x7E0 is set; otherwise a temporary block with the
    // opening's element fields and corners and every edge bit (0x3FFFF) is drawn by the device
    // (TraceServices::DrawBloc).
    void Trace(TDessin* drawing) override;
    // Marks the element modified. With force 1, or without a history, each corner is read
    // transformed (through the owning base), transformed by the matrix and stored back;
    // otherwise the history's constrained points are transformed. Answers 1.
    int16_t ModifierElem(TMatrice4* m, uint8_t force) override;
    // The bottom corner (0-3) nearest to p, transformed; ties go to the lower index, 0 by
    // default.
    uint32_t CoinProche(XPoint3* p) override;

    // ---- Record and history

    // BlocGeo's part, then the two longs; the OR of the codes. A record that ends early leaves
    // the longs as they were.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 284
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // ---- Construction histories (OuvHisto.cpp)

    // By width and height from a placing point (1100); from four corners on a face (1118); from
    // two opposite corners (1119); measured from another face of the block (1120); sized by a
    // door-frame library (1121).
    static constexpr uint32_t kHistoOuv = 1100;
    static constexpr uint32_t kHistoOuv4Pt = 1118;
    static constexpr uint32_t kHistoOuv2Pt = 1119;
    static constexpr uint32_t kHistoOuvVert = 1120;
    static constexpr uint32_t kHistoOuvHuis = 1121;

    // Rebuilds the corners from the history by its function number; any other number answers -1.
    int16_t ExecuteHisto(Historique* history) override;

    // Splits a width into the two spans measured from the placing point along c = n ^ up:
    // reference 2 both c at width / 2; faces 0, 1, 4 with reference 1 back = c at width and
    // forth = 0, with reference 3 back = 0 and forth = c at width; faces 2, 3, 5 the other way
    // round; any other combination leaves both c unscaled. The opening spans from the placing
    // point - back to the placing point + forth.
    static void GetPlan2Vec(double width, int32_t reference, int16_t face, const XVecteur3& n,
                            const XVecteur3& up, XVecteur3& back, XVecteur3& forth);

    // ---- Hole and outline (BlocVolume.cpp)

    // The front outline (bas[0], bas[1], haut[1], haut[0]) and the back one (bas[3], bas[2],
    // haut[2], haut[3]), transformed: point i of one faces point i of the other across the wall.
    void PointsAvAr(XPoint3* front, XPoint3* back) const;
    // The four hole edges, each from a front point to the matching back point: bas[0] to bas[3],
    // bas[1] to bas[2], haut[1] to haut[2], haut[0] to haut[3]. Answers 4.
    int32_t GetTableau(BipO* edges) const;
    // Adds the opening's hole to a block volume, its reveal marks against the block's reveal
    // test planes.
    void CreeVol(const XPlan* planes, VolBloc& volume) const;
    // The same with edge `edge` marked not useful.
    void CreeVol(const XPlan* planes, VolBloc& volume, int32_t edge) const;
    // The same with its reveal marks also cleared where the section shows the hole's side.
    void CreeVol(const XPlan* planes, VolBloc& volume, const PrmCoupe& coupe) const;
    // A hole volume of the four edges (every edge useful and a reveal), or with its reveal marks
    // against the six planes given.
    void CreeVol(VolTrou& trou) const;
    void CreeVol(const XPlan* planes, VolTrou& trou) const;

    // ---- Perspective: an opening takes part only through its block, which holes its faces
    // and volume and draws its reveals; on its own it needs no room and creates nothing.
    uint32_t GetTailleObj(PrmPers&) override { return 0; }
    void CreeObj(PrmPers&) const override {}
    void CreeObjOrient(PrmPers&) override {}
    void CreeVolume(PrmPers&) const override {}
    void CreeMasque(PrmPers&) const override {}
    void CreeObjMasque(PrmPers&) override {}
    bool IsMasqueCoupe(PrmPers&) override { return false; }
    void CreeMasqueCoupe(PrmPers&) const override {}
    void CreeMasqueSansCoupe(PrmPers&) const override {}
    void CreeMasqueInterCoupe(PrmPers&, int32_t) const override {}
    bool IsObjCoupe(PrmPers&) const override { return false; }
    void CreeObjCoupe(PrmPers&) const override {}
    void CreeObjSansCoupe(PrmPers&) const override {}
    void CreeFaceCoupe(PrmPers&, int32_t) const override {}
    void CreeFaceCoupeSeule(PrmPers&, int32_t) const override {}
    void CreeObjInterCoupe(PrmPers&, int32_t) const override {}
    // An opening never opens its block's interior for room detection.
    static bool IsGoodForRoomDetector() { return false; }

    // The visible parts of the four reveal faces sent to the visitor: each hidden by `cache`, its
    // normal turned into the hole, its sub-facets, and (unless the visitor takes faces only) its
    // outline pieces clipped by `clip`.
    void Decompose(EqListe& cache, EqListe& clip, ProcAction& visitor) const;

    // Whether the opening takes part in its block's perspective work: not when it is empty or
    // has no box, nor when a clip mask hides its whole box (all is not read).
    bool IsChildForPers(EqPers* clip, uint8_t all);
    // The opening's wire box, the rubber band of the opening tools: twelve segments (two points
    // each), for i = 0 to 3 front[i] to back[i], front[i] to front[i + 1], back[i] to
    // back[i + 1] (modulo 4). Answers 12.
    int32_t GetReticule(XPoint3 (*segments)[2]) const;

protected:
    // The builders. Each answers 0 when the opening was built, the status of a constrained point
    // that did not resolve, or -1 (an input missing, no block, a face that does not exist, an
    // incoherent result).
    int32_t FCreaOuv(Historique* h);     // 1100
    int32_t FCreaOuv4Pt(Historique* h);  // 1118
    int32_t FCreaOuv2Pt(Historique* h);  // 1119
    int32_t FCreaOuvVert(Historique* h); // 1120
    int32_t FCreaOuvHuis(Historique* h); // 1121

    // Steps shared by 1100 and 1121: the opening of that width, height and sill height on face f
    // of the block, placed at pt.
    int32_t PoseOuv(const BlocGeo& bloc, const XPoint3& pt, int16_t face, double width,
                    double height, double sill, int32_t reference);
    // Steps shared by 1118 and 1119: the four points carried along d onto face f of the block
    // and its opposite.
    int32_t PoseOuv4Pt(const BlocGeo& bloc, const XPoint3* points, int16_t face,
                       const XVecteur3& d);

    int32_t infoOuv1 = 0;
    int32_t infoOuv2 = 0;
};
