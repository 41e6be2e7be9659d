/*
 * Ties two blocks together as father and mother, and answers the drawing, box and perspective
 * calls with nothing. The corner helpers work in a fixed order: CoinsDeReference is taken before a
 * block is reshaped, then GarderCoins and NoterSiRetourne compare the new corners with it. Both do
 * nothing when no reference could be had. At death the order matters too: faces are shown again
 * first, the join dies next, and the face meshes are looked at last.
 */
#include "model/elements/ElemRelation.h"

#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/services/BlocServices.h"

#include <algorithm>
#include <cmath>

// ---- Creation

bool ElemRelation::EstRaccord(const ElemBase* e) {
    return e && EstCodeRaccord(e->GetType());
}

void ElemRelation::IRelation(BaseDD* base, ElemParam* p, uint32_t block1, uint32_t block2,
                             int16_t face1, int16_t face2) {
    // The links, flags and faces are set after the root's own setup, so they stand over whatever
    // it put there.
    IElemBase(base, p);
    SetIDPere(block1);
    SetIDMere(block2);
    FlagOFF(kPickable | kTrace);
    fFace1 = face1;
    fFace2 = face2;
}

// ---- Attributes

uint16_t ElemRelation::GetCalque() const {
    return GetCalquePropre();
}

uint32_t ElemRelation::GetCouleur(uint8_t) const {
    return 0;
}

int16_t ElemRelation::GetTexture() const {
    return 0;
}

uint32_t ElemRelation::GetBrosse() const {
    return 0;
}

uint8_t ElemRelation::Edit(TKorDoc*) {
    return 0;
}

// ---- Record

OSErr ElemRelation::Read(TKorFile* file) {
    // A braced list is evaluated from left to right, which fixes the order of the fields in the
    // file. All three reads are made even when the first one fails.
    OSErr err = OrErr({ElemBase::Read(file), file->Read(&fFace1), file->Read(&fFace2)});
    Modified();
    return err;
}

OSErr ElemRelation::Write(TKorFile* file) {
    // The order must stay that of Read.
    return OrErr({ElemBase::Write(file), file->Write(&fFace1), file->Write(&fFace2)});
}

void ElemRelation::DoNeedDiskSpace(int32_t& total) const {
    // The full size, 78 + 2 + 2 = 82, is added without asking the parent class, so a field added
    // to Write must be added to kDiskSize as well.
    total += kDiskSize;
}

// ---- Neither drawn nor moved

int32_t ElemRelation::DoExplosion(ProcAction&) {
    return 0;
}

void ElemRelation::Trace(TDessin*) {}
void ElemRelation::TraceEncombrement(TDessin*) {}

int16_t ElemRelation::CalculEncombrement() {
    return 0;
}

// Leaves min and max untouched. The 0 makes the perspective tests that take a clip refuse the
// join, and makes FGetEncombrement add no box for it.
int16_t ElemRelation::GetEncombrement(XPoint3*, XPoint3*) {
    return 0;
}

// A join stores only face numbers and links, so a matrix has nothing to change in it.
int16_t ElemRelation::ModifierElem(TMatrice4*, uint8_t) {
    return 1;
}

double ElemRelation::DistPtElem(XPoint3*) {
    return kLoin;
}

int16_t ElemRelation::ExecuteHisto(Historique*) {
    return 0;
}

// ---- Regeneration helpers

uint32_t ElemRelation::AretesDeFace(int16_t b) {
    if (b >= 0 && b <= 3) {
        // Bits 0 to 3 are the bottom edges, 4 to 7 the verticals and 8 to 11 the top edges. Face 1
        // gives 2 + 512 + 32 + 64 = 610; for face 3 the next vertical wraps round to 0, giving 8 +
        // 2048 + 128 + 16 = 2200.
        uint32_t next = uint32_t((b + 1) % 4);
        return (1u << b) | (256u << b) | (16u << b) | (16u << next);
    }
    if (b == 4) return 1 | 2 | 4 | 8;
    if (b == 5) return 256 | 512 | 1024 | 2048;
    return 0;
}

ElemRelation::CoinsBloc ElemRelation::CoinsDeReference(ElemBase& block) const {
    CoinsBloc c;
    BaseDD* base = GetBase();
    // The block's stored corners are read only when the base has noted none for it; if both fail,
    // present stays false.
    c.present = (base && base->GetCoinsAvantRegeneration(block.GetID(), c.bas, c.haut)) ||
                gBlocServices->GetCoinsStockes(block, c.bas, c.haut);
    return c;
}

bool ElemRelation::SeulementArrondi(const XPoint3 (&refBas)[4], const XPoint3 (&refHaut)[4],
                                    const XPoint3 (&bas)[4], const XPoint3 (&haut)[4]) {
    // Starting at 1 keeps the tolerance from shrinking towards zero for blocks near the origin.
    // With a largest reference coordinate of 5000 it is 5000 * 1e-9 = 0.000005.
    double echelle = 1;
    double ecart = 0;
    auto mesure = [&](const XPoint3& ref, const XPoint3& p) {
        for (double v : {ref.x, ref.y, ref.z})
            echelle = std::max(echelle, std::fabs(v));
        for (double d : {p.x - ref.x, p.y - ref.y, p.z - ref.z})
            if (!(std::fabs(d) <= ecart)) ecart = std::fabs(d); // a NaN stays
    };
    // The scale can still grow at the last corner, so the gap is compared only after all eight
    // pairs are measured.
    for (int i = 0; i < 4; ++i) {
        mesure(refBas[i], bas[i]);
        mesure(refHaut[i], haut[i]);
    }
    // A NaN never compares below.
    return ecart <= kArrondi * echelle;
}

void ElemRelation::GarderCoins(ElemBase& block, const CoinsBloc& reference) {
    CoinsBloc now;
    if (!reference.present || !gBlocServices->GetCoinsStockes(block, now.bas, now.haut)) return;
    // Corners that moved by more, or a NaN, are left as the meeting made them.
    if (SeulementArrondi(reference.bas, reference.haut, now.bas, now.haut))
        gBlocServices->SetCoinsStockes(block, reference.bas, reference.haut);
}

namespace {

// The doubled area vector of a four-cornered outline (Newell's sum): its direction tells which way
// round the outline runs.
XVecteur3 Aire(const XPoint3 (&p)[4]) {
    // A unit square run counterclockwise in the plane z = 0 gives (0, 0, 2), twice its area; run
    // the other way it gives (0, 0, -2).
    XVecteur3 n(0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const XPoint3& a = p[i];
        // The mask wraps corner 3 back to corner 0 and closes the outline.
        const XPoint3& b = p[(i + 1) & 3];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

} // namespace

void ElemRelation::NoterSiRetourne(ElemBase& block, const CoinsBloc& reference) const {
    BaseDD* base = GetBase();
    CoinsBloc now;
    if (!base || !reference.present || !gBlocServices->GetCoinsStockes(block, now.bas, now.haut))
        return;
    // Opposite directions give a negative dot product, as 2 * -2 = -4 for the unit square turned
    // over. One flipped outline is enough, and an outline without area gives 0 and does not count.
    if (Aire(reference.bas) * Aire(now.bas) < 0 || Aire(reference.haut) * Aire(now.haut) < 0)
        base->NoterBlocRetourne();
}

bool ElemRelation::CacherAretesMere() {
    VerrouBase garde(GetBase());
    ElemBase* second = GetMere();
    if (!GetPere() || !second) return false;
    // The face is passed whole, without masking, so it has to be a plain number from 0 to 5; a
    // packed code above 5 yields no edge bits and hides nothing.
    if (!Is(kVisibleRaccord)) gBlocServices->VisibiliteOFF(*second, AretesDeFace(fFace2));
    return true;
}

// ---- Death

void ElemRelation::Tuer(uint32_t death) {
    VerrouBase garde(GetBase());
    // The low byte is the plain face number in both forms: a packed 0x0103 gives 3, and a simple 3
    // stays 3.
    const int16_t face1 = int16_t(fFace1 & 0xFF);
    const int16_t face2 = int16_t(fFace2 & 0xFF);
    for (ElemBase* block : {GetPere(), GetMere()}) {
        if (!block || block->GetType() != BaseDD::kTypeBloc) continue;
        gBlocServices->VisibiliteFaceON(*block, face1);
        gBlocServices->VisibiliteFaceON(*block, face2);
    }
    ElemBase::Tuer(death);
    // The death value is read back from the join, so the meshes die with the one it really
    // carries.
    uint32_t d = GetDeces();
    TuerMultiface(GetPere(), face1, d);
    TuerMultiface(GetMere(), face2, d);
}

void ElemRelation::TuerMultiface(ElemBase* block, int16_t face, uint32_t death) {
    if (!block) return;
    const uint32_t blockId = block->GetID();
    const uint32_t me = GetID();
    uint32_t steps = GetPasMax();
    ElemBase* mesh = nullptr;
    for (ElemBase* e = block->GetFirstEnfant(); e && steps > 0;
         e = block->GetNextEnfant(e), --steps) {
        // The walk goes on after a match, so the last mesh of that face in the chain is the one
        // kept.
        if (e->GetType() == BaseDD::kTypeMultiFace && gBlocServices->GetTypeMF(*e) == face)
            mesh = e;
    }
    if (!mesh) return;
    // The first walk used up the step count, so it is filled again.
    steps = GetPasMax();
    for (ElemBase* e = block->GetFirstEnfant(); e && steps > 0;
         e = block->GetNextEnfant(e), --steps) {
        uint32_t type = e->GetType();
        // This join may still be in the chain, and counting it would keep its own mesh alive.
        if (e->GetID() == me || (type != kTypeRaccordL && type != kTypeRaccordT)) continue;
        auto* other = dynamic_cast<ElemRelation*>(e);
        if (!other) continue;
        // A face counts only in the role that ties the other join to this block: its first face if
        // the block is its father, its second if the block is its mother.
        if (other->GetIDPere() == blockId && (other->fFace1 & 0xFF) == face) return;
        if (other->GetIDMere() == blockId && (other->fFace2 & 0xFF) == face) return;
    }
    mesh->TuerFamille(death);
}

// ---- Perspectives: a join takes no part

int32_t ElemRelation::VisibleGlobal(EqListe&) {
    return FourCC("__CA");
}

int32_t ElemRelation::ExactVisibleGlobal(EqListe&) {
    return FourCC("__CA");
}

void ElemRelation::MAJTailles(PrmPers&) {}
void ElemRelation::MAJTaillesC(PrmPers&) {}

// The sizes can be 0 only because the builders below write nothing; the two must change together.
uint32_t ElemRelation::GetTailleObj(PrmPers&) {
    return 0;
}

uint32_t ElemRelation::GetTailleObjCoupe(PrmPers&) {
    return 0;
}

void ElemRelation::CreeObj(PrmPers&) const {}
void ElemRelation::CreeObjOrient(PrmPers&) {}
void ElemRelation::CreeMasque(PrmPers&) const {}
void ElemRelation::CreeMasqueGlobal(PrmPers&) const {}
void ElemRelation::CreeObjMasque(PrmPers&) {}
void ElemRelation::CreeObjMasqueCoupe(PrmPers&) {}

bool ElemRelation::IsMasqueCoupe(PrmPers&) {
    return false;
}

void ElemRelation::CreeMasqueCoupe(PrmPers&) const {}
void ElemRelation::CreeMasqueSansCoupe(PrmPers&) const {}
void ElemRelation::CreeMasqueInterCoupe(PrmPers&, int32_t) const {}

bool ElemRelation::IsObjCoupe(PrmPers&) const {
    return false;
}

void ElemRelation::CreeObjCoupe(PrmPers&) const {}
void ElemRelation::CreeObjSansCoupe(PrmPers&) const {}
void ElemRelation::CreeFaceCoupe(PrmPers&, int32_t) const {}
void ElemRelation::CreeFaceCoupeSeule(PrmPers&, int32_t) const {}
void ElemRelation::CreeObjInterCoupe(PrmPers&, int32_t) const {}
// The family versions are empty too, so nothing below a join is built through them.
void ElemRelation::FCreeObj(PrmPers&, uint8_t) const {}
void ElemRelation::FCreeObjMasque(PrmPers&, EqPers*, uint8_t) {}
void ElemRelation::FCreeObjMasqueCoupe(PrmPers&, EqPers*, uint8_t) {}
void ElemRelation::FCreeObjCoupe(PrmPers&) const {}
