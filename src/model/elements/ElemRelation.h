#pragma once
// Joins: elements that exist only to tie two blocks (walls or slabs) together. The first block
// is the join's father, the second its mother. A join's regeneration reshapes the blocks so that
// they meet and hides the edges or faces the meeting buries; its death gives those faces back and
// kills the face meshes that only it needed. A join is never drawn or picked and takes no part in
// perspectives; the block geometry it works with comes through BlocServices.h.
//
// The kinds (each in its own file): RaccordL (type 15, the L join: both blocks meet at a
// corner), RaccordT (16, the T join: the first block butts against a face of the second) and
// Raccord0 (16 in memory, the plain join: nothing reshaped, only the second block's edges
// hidden). A plain join is written under a code of its own (Raccord0::kTypeFichier), so that it
// reads back as a plain join; a record of code 16 reads as a T join, as records of plain joins
// written before that code did.
//
// Record: the common part of ElemBase only (78 bytes: the Element3D reserved value and colour
// are not stored), then the first face (offset 78, 2 bytes) and the second face (offset 80, 2
// bytes): 82 bytes, then the history when it has one.
//
// Faces: for a T or plain join a face number (0 to 3 the sides, 4 the bottom, 5 the top); for an
// L join a packed code, the side face in the high byte and the end face in the low byte.
// Flag kVisibleRaccord set on a join leaves the joined faces and edges visible.

#include "model/elements/Element3D.h"

class ElemRelation : public Element3D {
public:
    static constexpr double kArrondi = 1e-9;
    // Whether the corners now (bottom, top) lie where the reference's do but for rounding: every
    // coordinate within kArrondi of the reference's largest coordinate (1 at least); a NaN never
    // does.
    static bool SeulementArrondi(const XPoint3 (&refBas)[4], const XPoint3 (&refHaut)[4],
                                 const XPoint3 (&bas)[4], const XPoint3 (&haut)[4]);

    static constexpr int32_t kDiskSize = 82;
    static constexpr uint32_t kVisibleRaccord = 0x80000000;
    // The join kinds by type code (whole codes in memory): L, T and plain, and 18, a relation
    // that no kind of this model makes.
    static constexpr uint32_t kTypeRaccordL = 0xF;
    static constexpr uint32_t kTypeRaccordT = 0x10;
    static constexpr uint32_t kTypeRaccordX = 0x12;
    // Whether an element is a join of one of those codes.
    static bool EstRaccord(const ElemBase* e);
    static constexpr bool EstCodeRaccord(uint32_t type) {
        return type == kTypeRaccordL || type == kTypeRaccordT || type == kTypeRaccordX;
    }

    ElemRelation() { SetTaille(sizeof(ElemRelation)); }

    // IElemBase(base, p); father block1, mother block2; pickable and every display bit cleared;
    // the two faces stored.
    void IRelation(BaseDD* base, ElemParam* p, uint32_t block1, uint32_t block2, int16_t face1,
                   int16_t face2);

    int16_t GetFace1() const { return fFace1; }
    int16_t GetFace2() const { return fFace2; }
    void SetFace1(int16_t face) { fFace1 = face; }
    void SetFace2(int16_t face) { fFace2 = face; }

    // The join's own layer, not its father's.
    uint16_t GetCalque() const override;
    uint32_t GetCouleur(uint8_t real) const override;
    int16_t GetTexture() const override;
    uint32_t GetBrosse() const override;
    uint8_t Edit(TKorDoc* doc) override; // 0

    // The common part of ElemBase, then the two faces.
    OSErr Read(TKorFile* file) override;
    OSErr Write(TKorFile* file) override;
    void DoNeedDiskSpace(int32_t& total) const override; // adds 82
    void* GetHistoriquePos() override { return ApresObjet(this); }

    // Nothing drawn, no box, nothing moved, never near.
    int32_t DoExplosion(ProcAction& visitor) override;
    void Trace(TDessin* drawing) override;
    void TraceEncombrement(TDessin* drawing) override;
    int16_t CalculEncombrement() override;
    int16_t GetEncombrement(XPoint3* min, XPoint3* max) override;
    int16_t ModifierElem(TMatrice4* m, uint8_t only) override; // 1
    double DistPtElem(XPoint3* p) override;
    // The kinds regenerate from the blocks, not from the history.
    int16_t ExecuteHisto(Historique* history) override; // 0

    // Death: for the father and then the mother, when it exists and is a block, the faces of the
    // join's first and second face indexes (their low bytes) visible again on it; ElemBase::Tuer;
    // then the face meshes that only this join needed die with it (TuerMultiface).
    void Tuer(uint32_t death) override;

    // Never visible, no size, builds nothing.
    int32_t VisibleGlobal(EqListe& masks) override;
    int32_t ExactVisibleGlobal(EqListe& masks) override;
    void MAJTailles(PrmPers& prm) override;
    void MAJTaillesC(PrmPers& prm) override;
    uint32_t GetTailleObj(PrmPers& prm) override;
    uint32_t GetTailleObjCoupe(PrmPers& prm) override;
    void CreeObj(PrmPers& prm) const override;
    void CreeObjOrient(PrmPers& prm) override;
    void CreeMasque(PrmPers& prm) const override;
    void CreeMasqueGlobal(PrmPers& prm) const override;
    void CreeObjMasque(PrmPers& prm) override;
    void CreeObjMasqueCoupe(PrmPers& prm) override;
    bool IsMasqueCoupe(PrmPers& prm) override;
    void CreeMasqueCoupe(PrmPers& prm) const override;
    void CreeMasqueSansCoupe(PrmPers& prm) const override;
    void CreeMasqueInterCoupe(PrmPers& prm, int32_t slab) const override;
    bool IsObjCoupe(PrmPers& prm) const override;
    void CreeObjCoupe(PrmPers& prm) const override;
    void CreeObjSansCoupe(PrmPers& prm) const override;
    void CreeFaceCoupe(PrmPers& prm, int32_t plane) const override;
    void CreeFaceCoupeSeule(PrmPers& prm, int32_t plane) const override;
    void CreeObjInterCoupe(PrmPers& prm, int32_t slab) const override;
    void FCreeObj(PrmPers& prm, uint8_t all) const override;
    void FCreeObjMasque(PrmPers& prm, EqPers* mask, uint8_t all) override;
    void FCreeObjMasqueCoupe(PrmPers& prm, EqPers* mask, uint8_t all) override;
    void FCreeObjCoupe(PrmPers& prm) const override;

    // The edge bits that face b of a block covers: a side (0 to 3) its bottom edge, its top edge
    // and its two vertical edges; the bottom (4) the four bottom edges; the top (5) the four top
    // edges; 0 for any other value.
    static uint32_t AretesDeFace(int16_t b);

protected:
    // The stored corners of a block that a run of this join measures its result against: those
    // the running full regeneration noted before its first pass (BaseDD::
    // GetCoinsAvantRegeneration), else those the block has as the join starts.
    struct CoinsBloc {
        bool present = false;
        XPoint3 bas[4];
        XPoint3 haut[4];
    };
    CoinsBloc CoinsDeReference(ElemBase& block) const;
    // Run on a block the join has just reshaped: when no corner moved from the reference by more
    // than the rounding of the meeting's computations (every coordinate within kArrondi of the
    // reference's largest coordinate, 1 at least), the block takes the reference corners back
    // bit for bit. A join run again on walls it has already shaped then changes nothing: without
    // this a wall whose corners are not rebuilt from a history (or whose partner's are not) is
    // cut each time from the last cut's rounded corners and lands a few bits elsewhere.
    static void GarderCoins(ElemBase& block, const CoinsBloc& reference);
    // Run on a block the join has just reshaped: when its bottom or top outline now runs round
    // the other way from the reference's (an end carried past the other end), the base is told
    // (BaseDD::NoterBlocRetourne).
    void NoterSiRetourne(ElemBase& block, const CoinsBloc& reference) const;

    // Both blocks exist (answered); unless kVisibleRaccord is set, the edges of the second block
    // by the second face hidden. The tail of the T and plain regenerations.
    bool CacherAretesMere();
    // Kills the last mesh child of block whose mesh kind is face, unless another join (not this
    // one) has that face on that block.
    void TuerMultiface(ElemBase* block, int16_t face, uint32_t death);

private:
    int16_t fFace1 = 0;
    int16_t fFace2 = 0;
};
