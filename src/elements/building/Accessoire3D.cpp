/*
 * Places a shared library of elements in a host base as an accessory, repeated over a grid of
 * copies. The accessory keeps a library identifier, an origin, three axis vectors and two
 * repetition steps, from which GetMatriceTrans builds the matrix of one copy. Drawing, visiting
 * and measuring borrow the library itself: BeforeLoop saves its matrix and colour, InLoop places
 * it for a copy, and AfterLoop must put the saved state back, since other accessories may share
 * that library. ExploserDansBase instead writes real copies of the library's elements into the
 * host and kills the accessory. The remaining code covers picking points, file records and
 * registration of the element types.
 */
#include "elements/building/Accessoire3D.h"

#include "drawing/TDessin.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/BlocGeo.h"
#include "elements/building/DialoguesBatiment.h"
#include "foundation/Messages.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/lists/BddListe.h"
#include "model/services/AccessoireServices.h"
#include "model/settings/PreferenceApp.h"

#include "platform/text/MacRoman.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int16_t kMessageManquant = 283;

// Reads the three components as a point, the form EcrireVecteur writes. On a failed read v keeps
// its former value.
OSErr LireVecteur(TKorFile* file, XVecteur3* v) {
    XPoint3 p;
    const OSErr err = file->Read(&p, 1);
    if (!err) *v = XVecteur3(p.x, p.y, p.z);
    return err;
}

OSErr EcrireVecteur(TKorFile* file, const XVecteur3& v) {
    const XPoint3 p(v.x, v.y, v.z);
    return file->Write(&p, 1);
}

// The characteristic point n (0-26) of the eight corners.
XPoint3 PointBoite(const XPoint3* bas, const XPoint3* haut, uint32_t n) {
    // The corners go into a temporary BlocGeo so that its numbering of characteristic points
    // applies equally to boxes already moved or turned by the caller.
    BlocGeo boite;
    boite.SetPtBasHaut(bas, haut);
    XPoint3 p;
    boite.GetPtConst(&p, n);
    return p;
}

// The eight corners of the accessory's library box.
void CoinsBoite(Accessoire3D& a, XPoint3* bas, XPoint3* haut) {
    BlocGeo boite;
    a.GetBoiteAcc(boite);
    for (int k = 0; k < 4; ++k) {
        bas[k] = boite.GetPtBasStocke(k);
        haut[k] = boite.GetPtHautStocke(k);
    }
}

// The library's own elements that are shown: displayed and not in a family below a head.

// What the accessories answer to the database.
class ServicesAccessoires : public AccessoireServices {
public:
    // Any element that is not an accessory answers 0.
    uint32_t GetBibID(ElemBase& accessory) override {
        auto* a = dynamic_cast<Accessoire*>(&accessory);
        return a ? a->GetBibID() : 0;
    }
    void RecalculPers(ElemBase& accessory) override {
        if (auto* a = dynamic_cast<Accessoire2D*>(&accessory)) a->RecalculPers();
    }
    // The identifier is checked against the element count before GetElem. An identifier past the
    // end, another element type or a dead accessory leaves the elements as they are and just
    // unlocks the base.
    void ExploseAcc3D(BaseDD& base, uint32_t id) override {
        auto* a = id <= base.GetNbElem() ? dynamic_cast<Accessoire3D*>(base.GetElem(id)) : nullptr;
        if (a && !a->Is(ElemBase::kMort))
            a->ExploserDansBase();
        else
            base.Unlock();
    }
};

ServicesAccessoires gServicesAccessoires;

} // namespace

// ---- Accessoire

void Accessoire::IAccessoire(BaseDD* base, ElemParam* p, uint32_t bib) {
    IElement3D(base, p);
    fBibID = bib;
}

// The origin is stored in the base's own coordinates. The base's transform is applied on top,
// which matters when that base is itself a library being placed for a copy.
void Accessoire::GetOrigine(XPoint3* p) {
    *p = fOrigine;
    if (BaseDD* b = GetBase()) b->TransformePt(p);
}

BaseDD* Accessoire::GetAccBase() {
    BaseDD* b = GetBase();
    return b ? b->GetAcc3Base(fBibID) : nullptr;
}

// Both values are read into locals first, so a failure after the Element3D part leaves the old
// identifier and origin together, not a mix of old and new.
OSErr Accessoire::Read(TKorFile* file) {
    if (OSErr err = Element3D::Read(file)) return err;
    uint32_t bib = 0;
    if (OSErr err = file->Read(&bib)) return err;
    XPoint3 origine;
    if (OSErr err = file->Read(&origine, 1)) return err;
    fBibID = bib;
    fOrigine = origine;
    return 0;
}

// Errors are combined with OR and writing goes on after a failure. A result other than 0 tells
// that some write failed, but its value need not be a single error code.
OSErr Accessoire::Write(TKorFile* file) {
    OSErr err = Element3D::Write(file);
    err = OSErr(err | file->Write(&fBibID));
    err = OSErr(err | file->Write(&fOrigine, 1));
    return err;
}

void Accessoire::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    total += kDiskSize - Element3D::kDiskSize;
}

// ---- Accessoire3D

Accessoire3D::Accessoire3D() : fVecteurX(1000, 0, 0), fVecteurY(0, 1000, 0), fVecteurZ(0, 0, 1000) {
    SetTaille(sizeof(Accessoire3D));
}

// The same fBibID indexes one of two separate lists, chosen by IsHuisserie. MajListeAnnexe makes
// the same choice, and the two must agree or the identifier would point into the wrong list.
BaseDD* Accessoire3D::GetAccBase() {
    BaseDD* b = GetBase();
    if (!b) return nullptr;
    return IsHuisserie() ? b->GetHuiBase(fBibID) : b->GetAcc3Base(fBibID);
}

// A null result covers both a missing library and direct self-reference, so callers need one test.
// Longer cycles, through accessories inside other libraries, are left to the Descente check in the
// methods that go down into a library.
BaseDD* Accessoire3D::Bibliotheque() {
    BaseDD* lib = GetAccBase();
    // A library is never drawn inside itself.
    return lib == GetBase() ? nullptr : lib;
}

// Replaces the axes by ones along X, Y and Z, dropping any turn or skew they held, while
// fOrientation is kept. A length l of 2000 doubles the library along X.
void Accessoire3D::SetLLH(double l, double w, double h) {
    fVecteurX = XVecteur3(l, 0, 0);
    fVecteurY = XVecteur3(0, w, 0);
    fVecteurZ = XVecteur3(0, 0, h);
    FlagON(kModifie);
}

void Accessoire3D::SetAxes(const XVecteur3& x, const XVecteur3& y, const XVecteur3& z) {
    fVecteurX = x;
    fVecteurY = y;
    fVecteurZ = z;
    FlagON(kModifie);
}

// Counts are held between 1 and kMaxCopies. A count of 0 becomes 1, so the loops over copies still
// visit the accessory itself.
void Accessoire3D::SetRepetition(const XVecteur3& repX, uint32_t nbX, const XVecteur3& repY,
                                 uint32_t nbY) {
    fRepX = repX;
    fRepY = repY;
    fNbRepX = std::clamp<uint32_t>(nbX, 1, kMaxCopies);
    fNbRepY = std::clamp<uint32_t>(nbY, 1, kMaxCopies);
    FlagON(kModifie);
}

int16_t Accessoire3D::GetBoiteAcc(BlocGeo& box) {
    // A box never computed is all at the origin.
    if (Is(kBoitePerimee) || fBoiteBas[0] == fBoiteHaut[2]) {
        // Without a library the result is 1 and the caller's box is left untouched.
        BaseDD* lib = Bibliotheque();
        if (!lib) return 1;
        // The extents are wanted in the library's own coordinates, so its matrix is switched off
        // while they are computed. The matrix is then put back and the extents computed again,
        // otherwise the library would keep stored extents that disagree with its active placement.
        const uint8_t use = lib->UseMatrice() ? 1 : 0;
        TMatrice4 m;
        XVecteur3 v;
        lib->GetMatrice(&m, &v);
        lib->SetUseMatrice(0);
        XPoint3 min, max;
        const bool trouve = lib->CalculEncombrement(1);
        lib->GetEncombrementStocke(&min, &max);
        lib->SetMatrice(&m, &v);
        lib->SetUseMatrice(use);
        lib->CalculEncombrement(1);
        XPoint3 r0, r1;
        lib->GetPointsReference(&r0, &r1);
        // Two distinct reference points override the computed extents, in whatever order they were
        // given: (100, 0, 0) and (0, 50, 20) give min (0, 0, 0) and max (100, 50, 20). Without
        // them an empty result falls back to a box at zero.
        if (r0 != r1) {
            min = XPoint3(std::min(r0.x, r1.x), std::min(r0.y, r1.y), std::min(r0.z, r1.z));
            max = XPoint3(std::max(r0.x, r1.x), std::max(r0.y, r1.y), std::max(r0.z, r1.z));
        } else if (!trouve) {
            min = max = XPoint3();
        }
        // The corners go round from min x, max y, and the top ones follow the same order. Corner 0
        // below and corner 2 above are therefore opposite ends of a diagonal, which is why the
        // test at the top compares them: they coincide just when the box has no size.
        fBoiteBas[0] = XPoint3(min.x, max.y, min.z);
        fBoiteBas[1] = XPoint3(max.x, max.y, min.z);
        fBoiteBas[2] = XPoint3(max.x, min.y, min.z);
        fBoiteBas[3] = XPoint3(min.x, min.y, min.z);
        for (int i = 0; i < 4; ++i)
            fBoiteHaut[i] = XPoint3(fBoiteBas[i].x, fBoiteBas[i].y, max.z);
    }
    box.SetPtBasHaut(fBoiteBas, fBoiteHaut);
    return 0;
}

void Accessoire3D::GetMatriceTrans(TMatrice4* m, uint32_t i, uint32_t j, const XVecteur3& scale) {
    XVecteur3 a = fVecteurX / 1000.0;
    XVecteur3 b = fVecteurY / 1000.0;
    XVecteur3 c = fVecteurZ / 1000.0;
    XPoint3 p;
    // p is the library point that must land on the origin. A negative type leaves it at zero, and
    // a type above 26 is brought down to 26, the last characteristic point.
    if (fInsertPtType >= 0) {
        BlocGeo boite;
        GetBoiteAcc(boite);
        boite.GetPtConst(&p, uint32_t(std::min<int16_t>(fInsertPtType, 26)));
    }
    TMatrice4 r;
    r.SetRot(p, XVecteur3(0, 0, 1), fOrientation * std::numbers::pi / 180.0);
    // Copies are moved by whole steps: with fRepX at (500, 0, 0), copy i = 2 stands 1000 further
    // along X than copy 0.
    const XPoint3 q = fOrigine + fRepX * double(i) + fRepY * double(j);
    // A scale of 0 would make the axis infinite: such a host scale is not applied.
    if (Is(kEchelleHoteX) && scale.x != 0) a = a / scale.x;
    if (Is(kEchelleHoteY) && scale.y != 0) b = b / scale.y;
    if (Is(kEchelleHoteZ) && scale.z != 0) c = c / scale.z;
    // The last matrix multiplied in acts first on a point: rotation about p, shift of p to zero,
    // then the axes and the move to q. The rotation leaves p in place, so p ends exactly on q
    // whatever the angle. Another order would let the insertion point drift or turn the already
    // stretched shape.
    m->InitMatrice4(&a, &b, &c, &q);
    TMatrice4 t;
    t.InitTranslate(-p.x, -p.y, -p.z);
    m->ProdMat(&t);
    m->ProdMat(&r);
}

// Saves the library's state in the caller's variables and returns the library. After a non-null
// result the caller must end with AfterLoop and these same values; after null nothing was saved or
// changed, and AfterLoop must not be called.
BaseDD* Accessoire3D::BeforeLoop(uint8_t& savedUse, TMatrice4& savedMatrix, XVecteur3& savedScale,
                                 uint8_t& savedColourUse, uint32_t& savedColour) {
    BaseDD* lib = Bibliotheque();
    if (!lib) return nullptr;
    savedUse = lib->UseMatrice() ? 1 : 0;
    lib->GetMatrice(&savedMatrix, &savedScale);
    savedColourUse = lib->GetUseCouleurUniforme() ? 1 : 0;
    savedColour = lib->GetCouleurUniforme();
    lib->SetUseMatrice(1);
    BaseDD* hote = GetBase();
    // The colour is settled in rising priority, each call replacing the one before: the host's
    // uniform colour, then for a door frame with kCouleurMur its own colour, then that of the wall
    // found two parents up.
    if (hote) lib->SetCouleurUniforme(hote->GetUseCouleurUniforme(), hote->GetCouleurUniforme());
    if (IsHuisserie() && Is(kCouleurMur)) {
        lib->SetCouleurUniforme(1, GetCouleur(1));
        // The wall that holds the opening gives its colour.
        if (ElemBase* ouverture = GetPere())
            if (ElemBase* mur = ouverture->GetPere())
                lib->SetCouleurUniforme(1, mur->GetCouleur(1));
    }
    return lib;
}

void Accessoire3D::InLoop(BaseDD* lib, uint32_t i, uint32_t j) {
    TMatrice4 m;
    BaseDD* hote = GetBase();
    // When the host is itself being placed, its matrix is put in front of the copy's own, so
    // nested libraries accumulate their placements. Its scale goes to GetMatriceTrans for the axes
    // that must ignore it.
    if (hote && hote->UseMatrice()) {
        TMatrice4 h;
        XVecteur3 echelle;
        hote->GetMatrice(&h, &echelle);
        TMatrice4 propre;
        GetMatriceTrans(&propre, i, j, echelle);
        m = h;
        m.ProdMat(&propre);
    } else {
        GetMatriceTrans(&m, i, j, XVecteur3(1, 1, 1));
    }
    // The axis lengths are given to the library as its scale, so that accessories inside it can
    // cancel it in turn. An axis of length 2000 gives 2.
    const XVecteur3 echelle(fVecteurX.Norme() / 1000, fVecteurY.Norme() / 1000,
                            fVecteurZ.Norme() / 1000);
    lib->SetMatrice(&m, &echelle);
    // The extents must follow the new matrix, since CalculEncombrement reads them back for this
    // copy.
    lib->CalculEncombrement(1);
}

// The extents are recomputed after the matrix and its use flag are restored; done earlier, they
// would describe the last copy placed.
void Accessoire3D::AfterLoop(BaseDD* lib, uint8_t savedUse, const TMatrice4& savedMatrix,
                             const XVecteur3& savedScale, uint8_t savedColourUse,
                             uint32_t savedColour) {
    lib->SetMatrice(&savedMatrix, &savedScale);
    lib->SetUseMatrice(savedUse);
    lib->SetCouleurUniforme(savedColourUse, savedColour);
    lib->CalculEncombrement(1);
    lib->Unlock();
}

// A walk over the copies with the library placed for each; nothing without a library.
template <class Fn> static void ParCopie(Accessoire3D& acc, Fn fn) {
    uint8_t use = 0, couleurUse = 0;
    uint32_t couleur = 0;
    TMatrice4 m;
    XVecteur3 v;
    BaseDD* lib = acc.BeforeLoop(use, m, v, couleurUse, couleur);
    if (!lib) return;
    for (uint32_t i = 0; i < acc.GetNbRepX(); ++i)
        for (uint32_t j = 0; j < acc.GetNbRepY(); ++j) {
            acc.InLoop(lib, i, j);
            fn(*lib);
        }
    acc.AfterLoop(lib, use, m, v, couleurUse, couleur);
}

void Accessoire3D::Trace(TDessin* drawing) {
    if (!drawing || !Is(kTrace)) return;
    // A library may hold accessories with libraries of their own, so drawing recurses. This check
    // ends the descent when the nesting becomes too deep.
    Descente descente;
    if (descente.TropProfond()) return;
    if (Is(kSelection)) TraceEncombrement(drawing);
    BaseDD* hote = GetBase();
    if (Is(kApercu)) {
        // The boxes of the copies, as one path (a box draws no path of its own).
        XPoint3 bas[4], haut[4];
        CoinsBoite(*this, bas, haut);
        drawing->StartPath();
        for (uint32_t i = 0; i < fNbRepX; ++i)
            for (uint32_t j = 0; j < fNbRepY; ++j) {
                TMatrice4 m;
                // A host scale of 1 is passed because the host's transform is applied separately
                // to the corners below.
                GetMatriceTrans(&m, i, j, XVecteur3(1, 1, 1));
                XPoint3 b[4], h[4];
                for (int k = 0; k < 4; ++k) {
                    b[k] = m.Transforme(bas[k]);
                    h[k] = m.Transforme(haut[k]);
                    if (hote) {
                        hote->TransformePt(&b[k]);
                        hote->TransformePt(&h[k]);
                    }
                }
                drawing->DrawFastBloc(b, h);
            }
        drawing->EndPath();
        return;
    }
    const bool couleurHote = hote && hote->GetUseCouleurUniforme();
    const uint32_t couleurSauvee = hote ? hote->GetCouleurUniforme() : 0;
    // BeforeLoop copies the host's uniform colour to the library, so the selection colour has to
    // be set on the host before the walk and taken off after it.
    if (hote && Is(kSelection)) hote->SetCouleurUniforme(1, CouleurSelection());
    // Stays false when there is no library, and also when the library has no head element to show;
    // both cases end with the missing-element mark.
    bool dessine = false;
    ParCopie(*this, [&](BaseDD& lib) {
        if (TracerBibliotheque(lib, drawing)) dessine = true;
    });
    if (hote && Is(kSelection)) hote->SetCouleurUniforme(couleurHote ? 1 : 0, couleurSauvee);
    if (!dessine) {
        // The library is missing: its mark at the accessory's box.
        XPoint3 min, max;
        GetEncombrement(&min, &max);
        namespace pt = platform::text;
        drawing->DrawElementManquant(
            min, max, pt::MacRomanToUtf16(pt::Utf8ToMacRoman(GetKorMessage(kMessageManquant))));
    }
}

// The visitor runs over the library's elements once per copy, with the library's matrix set for
// that copy. Nothing is added to the host, unlike in ExploserDansBase.
int32_t Accessoire3D::DoExplosion(ProcAction& visitor) {
    Descente descente;
    if (descente.TropProfond()) return 0;
    ParCopie(*this, [&](BaseDD& lib) { lib.Do(visitor); });
    return 0;
}

int16_t Accessoire3D::CalculEncombrement() {
    bool trouve = false;
    XPoint3 min, max;
    Descente descente;
    if (!descente.TropProfond()) {
        // Copies are evenly spaced, so the outermost ones bound the rest and the walk jumps from
        // first to last. Five copies give a step of 4 and visit 0 and 4; a single copy gives a
        // step of 1 and visits 0. A step of 0 would never end the loop.
        const uint32_t sX = fNbRepX > 1 ? fNbRepX - 1 : 1;
        const uint32_t sY = fNbRepY > 1 ? fNbRepY - 1 : 1;
        uint8_t use = 0, couleurUse = 0;
        uint32_t couleur = 0;
        TMatrice4 m;
        XVecteur3 v;
        if (BaseDD* lib = BeforeLoop(use, m, v, couleurUse, couleur)) {
            for (uint32_t i = 0; i < fNbRepX; i += sX)
                for (uint32_t j = 0; j < fNbRepY; j += sY) {
                    InLoop(lib, i, j);
                    // An empty library has no extents worth merging; its copies are passed over so
                    // they cannot stretch the box.
                    if (lib->GetNbElem() == 0) continue;
                    XPoint3 a, b;
                    lib->GetEncombrementStocke(&a, &b);
                    if (!trouve) {
                        min = a;
                        max = b;
                        trouve = true;
                    } else {
                        min = XPoint3(std::min(min.x, a.x), std::min(min.y, a.y),
                                      std::min(min.z, a.z));
                        max = XPoint3(std::max(max.x, b.x), std::max(max.y, b.y),
                                      std::max(max.z, b.z));
                    }
                }
            AfterLoop(lib, use, m, v, couleurUse, couleur);
        }
    }
    // With nothing measured the extents shrink to the origin as the base places it, and the result
    // is 0.
    if (!trouve) {
        GetOrigine(&min);
        max = min;
    }
    SetEncombrement(min, max);
    return trouve ? 1 : 0;
}

// Point 0 is the origin, and 1 to 27 are the box's characteristic points 0 to 26, hence n - 1.
// Anything above gives -1 and leaves out unchanged. The points are those of the first copy, even
// when the accessory is repeated.
int16_t Accessoire3D::GetPt(XPoint3* out, uint32_t n) {
    if (n == 0) {
        GetOrigine(out);
        return 0;
    }
    if (n > 27) return -1;
    XPoint3 bas[4], haut[4];
    CoinsBoite(*this, bas, haut);
    TMatrice4 m;
    GetMatriceTrans(&m, 0, 0, XVecteur3(1, 1, 1));
    XPoint3 p = m.Transforme(PointBoite(bas, haut, n - 1));
    if (BaseDD* b = GetBase()) b->TransformePt(&p);
    *out = p;
    return 0;
}

// Tries points 0 to last and skips those GetPt refuses. The strict comparison keeps the lowest
// number on a tie, and 0 is returned when no point qualifies.
uint32_t Accessoire::PointLePlusProche(const XPoint3& p, uint32_t last) {
    double best = 2e20;
    uint32_t k = 0;
    for (uint32_t n = 0; n <= last; ++n) {
        XPoint3 q;
        if (GetPt(&q, n) != 0) continue;
        const double d = (q - p).Norme();
        if (d < best) {
            best = d;
            k = n;
        }
    }
    return k;
}

bool Accessoire::DansBoite(const XPoint3& p) {
    XPoint3 min, max;
    return GetEncombrement(&min, &max) && p.x >= min.x && p.x <= max.x && p.y >= min.y &&
           p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

// After the element has come from another base, its identifier still refers to the source's list.
// The entry is added to the list of the present base and the identifier replaced by the new one;
// if that yields 0, entry 1 is used. The caller passes the list getter so that both bases are
// asked for the same kind of list.
void Accessoire::MajBibliotheque(BaseDD* source, BddListe* (BaseDD::*liste)() const) {
    BaseDD* cible = GetBase();
    if (!source || !cible || source == cible) return;
    BddListe* de = (source->*liste)();
    BddListe* vers = (cible->*liste)();
    if (!de || !vers) return;
    const uint32_t id = vers->AjouterDepuis(*de, fBibID);
    fBibID = id ? id : 1;
}

uint32_t Accessoire3D::CoinProche(XPoint3* p) {
    return PointLePlusProche(*p, 27);
}

void Accessoire3D::PointProche(XPoint3* p) {
    GetOrigine(p);
}

double Accessoire3D::DistPtElem(XPoint3* p) {
    if (DansBoite(*p)) return 0;
    XPoint3 centre;
    GetPt(&centre, 27);
    return (centre - *p).Norme();
}

int16_t Accessoire3D::GetCentreRayonEncombrement(XPoint3* c, double* r) {
    XPoint3 coin;
    GetPt(c, 27);
    GetPt(&coin, 1);
    *r = std::fabs(c->x - coin.x) + std::fabs(c->y - coin.y) + std::fabs(c->z - coin.z);
    return 1;
}

int16_t Accessoire3D::ModifierElem(TMatrice4* m, uint8_t only) {
    Element3D::ModifierElem(m, only);
    FlagON(kModifie);
    // With a history, and unless only is 1, the matrix goes to the history instead of the fields.
    if (only == 1 || !Is(kHistorique)) {
        const XPoint3 o = fOrigine;
        const XPoint3 mo = m->Transforme(o);
        // An axis is a direction, so the image of the origin is subtracted to remove the
        // translation. A pure move leaves the axes unchanged, while a doubling turns (1000, 0, 0)
        // into (2000, 0, 0).
        auto image = [&](XVecteur3& v) { v = m->Transforme(o + v) - mo; };
        image(fVecteurX);
        image(fVecteurY);
        image(fVecteurZ);
        image(fRepX);
        image(fRepY);
        fOrigine = mo;
    } else {
        Historique* h = nullptr;
        if (GetHistorique(&h) == 0 && h) h->Modifier(m);
    }
    return 1;
}

void Accessoire3D::MajListeAnnexe(BaseDD* source) {
    Element3D::MajListeAnnexe(source);
    MajBibliotheque(source, IsHuisserie() ? &BaseDD::GetHuiListe : &BaseDD::GetAcc3Liste);
}

uint8_t Accessoire3D::HuiEdit(TKorDoc* doc) {
    return gDialoguesBatiment->EditHuisserie(*this, doc);
}

void Accessoire3D::EffaceHist(uint32_t death) {
    // A door frame stays parametric on its opening.
    if (ElemBase* pere = GetPere(); pere && pere->GetType() == kTypeOuverture) return;
    Element3D::EffaceHist(death);
}

// Fields must be read in exactly the order Write puts them. They go into locals, so an error past
// the Accessoire part leaves this class's own fields as they were.
OSErr Accessoire3D::Read(TKorFile* file) {
    if (OSErr err = Accessoire::Read(file)) return err;
    XVecteur3 x, y, z, rx, ry, rz;
    double orientation = 0;
    uint32_t nx = 0, ny = 0, nz = 0;
    int16_t type = 0;
    OSErr err = LireVecteur(file, &x);
    if (!err) err = LireVecteur(file, &y);
    if (!err) err = LireVecteur(file, &z);
    if (!err) err = file->Read(&orientation);
    if (!err) err = LireVecteur(file, &rx);
    if (!err) err = LireVecteur(file, &ry);
    if (!err) err = LireVecteur(file, &rz);
    if (!err) err = file->Read(&nx);
    if (!err) err = file->Read(&ny);
    if (!err) err = file->Read(&nz);
    if (!err) err = file->Read(&type);
    if (err) return err;
    fVecteurX = x;
    fVecteurY = y;
    fVecteurZ = z;
    fOrientation = orientation;
    fRepX = rx;
    fRepY = ry;
    fRepZ = rz;
    // Counts out of range would make a walk of billions of copies: they are brought into 1-100.
    fNbRepX = std::clamp<uint32_t>(nx, 1, kMaxCopies);
    fNbRepY = std::clamp<uint32_t>(ny, 1, kMaxCopies);
    fNbRepZ = nz;
    fInsertPtType = type;
    // The stored box may belong to another library, so the next GetBoiteAcc has to compute it
    // afresh.
    FlagON(kBoitePerimee);
    return 0;
}

OSErr Accessoire3D::Write(TKorFile* file) {
    OSErr err = Accessoire::Write(file);
    err = OSErr(err | EcrireVecteur(file, fVecteurX));
    err = OSErr(err | EcrireVecteur(file, fVecteurY));
    err = OSErr(err | EcrireVecteur(file, fVecteurZ));
    err = OSErr(err | file->Write(&fOrientation));
    err = OSErr(err | EcrireVecteur(file, fRepX));
    err = OSErr(err | EcrireVecteur(file, fRepY));
    err = OSErr(err | EcrireVecteur(file, fRepZ));
    err = OSErr(err | file->Write(&fNbRepX));
    err = OSErr(err | file->Write(&fNbRepY));
    err = OSErr(err | file->Write(&fNbRepZ));
    err = OSErr(err | file->Write(&fInsertPtType));
    return err;
}

void Accessoire3D::DoNeedDiskSpace(int32_t& total) const {
    // Accessoire's own version is passed over on purpose: the difference below is already measured
    // from Element3D, and going through it would count its fields twice.
    Element3D::DoNeedDiskSpace(total);
    total += kDiskSize - Element3D::kDiskSize;
}

// ---- Explosion into the database

int16_t Accessoire3D::ExploserDansBase() {
    BaseDD* base = GetBase();
    BaseDD* lib = Bibliotheque();
    if (!base || !lib) return -1;
    // Everything needed from this element is copied to locals now, because its record may move
    // once the base grows.
    const uint32_t moi = GetID();
    const uint16_t calque = GetCalque();
    const DFlag dessins = GetDrawingFlag();
    const uint32_t nx = fNbRepX, ny = fNbRepY;
    const uint32_t taille = lib->GetTaille();
    const uint32_t n = lib->GetNbElem();
    lib->Unlock();
    // The library's transform state, and its scale vector, which divides the axes that carry a
    // host-scale flag.
    const uint8_t use = lib->UseMatrice() ? 1 : 0;
    TMatrice4 sauvee;
    XVecteur3 echelle;
    lib->GetMatrice(&sauvee, &echelle);
    // The placements first: the element's record moves when the list grows.
    std::vector<TMatrice4> placements;
    for (uint32_t i = 0; i < nx; ++i)
        for (uint32_t j = 0; j < ny; ++j) {
            TMatrice4 m;
            // The host's matrix is left out: the copies will be stored in the host base, in its
            // own coordinates.
            GetMatriceTrans(&m, i, j, echelle);
            placements.push_back(m);
        }
    base->Unlock();
    // Without a copy nothing would take the accessory's place: it stays.
    if (placements.empty()) return -1;
    // Room for every copy at once: the identifiers, then the bytes at the end of the data.
    const uint64_t entrees = uint64_t(n) * placements.size();
    const uint64_t octets = uint64_t(taille) * placements.size();
    if (entrees > UINT32_MAX || octets > UINT32_MAX) return -1;
    if (base->ReserverPlace(uint32_t(entrees), uint32_t(octets)) != 0) return -1;
    lib->SelectAll(nullptr);
    lib->SetUseMatrice(1);
    OSErr r = 0;
    for (const TMatrice4& m : placements) {
        // Clearing the selection first leaves just the new copies selected after Dupliquer.
        // Otherwise the user's selection would be moved and relayered along with them.
        base->DeselectAll(nullptr, 0);
        base->Unlock();
        r = lib->Dupliquer(base);
        lib->Unlock();
        // The copies are the selected elements: placed, on the accessory's layer and in its
        // drawings.
        TMatrice4 place = m;
        base->Transformer(place, 1);
        uint16_t c = calque;
        base->DoToAll(&BaseDD::ActionSetCalque, &c);
        DFlag d = dessins;
        base->DoToAll(&BaseDD::ActionSetDFlag, &d);
        base->DeselectAll(nullptr, 0);
        base->Unlock();
    }
    lib->DeselectAll(nullptr, 0);
    lib->SetUseMatrice(use);
    lib->SetMatrice(&sauvee, &echelle);
    lib->Unlock();
    // On failure the accessory stays alive in the base.
    if (r != 0) return -1;
    // The accessory alone is killed, not its children.
    if (ElemBase* e = base->GetElem(moi)) e->Tuer(base->GetNOFonc());
    base->Unlock();
    base->Modified(1);
    return 0;
}

// ---- Registration

OSErr EnregistrerAccessoires() {
    // Both types are registered even if the first fails, and the combined result is 0 only when
    // both succeed.
    gAccessoireServices.Install(&gServicesAccessoires);
    const OSErr a3 =
        ElemTypeTable::Enregistrer(ElemTypeTable::GenreDe<Accessoire3D>(Accessoire3D::kType));
    const OSErr a2 = EnregistrerAccessoires2D();
    return OSErr(a3 | a2);
}

void ResetAccessoires() {
    gAccessoireServices.Reset();
}

// Elements with a father or mother are refused because TraceFamille, called on the head, draws the
// family; accepting them here would draw them twice.
bool TeteAffichee(const ElemBase& e) {
    return e.Is(ElemBase::kExplosion) && !e.Is(ElemBase::kMort) && !e.GetPere() && !e.GetMere();
}

bool TracerBibliotheque(BaseDD& lib, TDessin* drawing) {
    bool dessine = false;
    const uint32_t n = lib.GetNbElem();
    // Identifiers start at 1 and run up to n inclusive.
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = lib.GetElem(id);
        if (!e || !TeteAffichee(*e)) continue;
        // A library has no view of its own: its shown elements are inside every view.
        e->FlagON(ElemBase::kAffClip);
        e->TraceFamille(drawing);
        dessine = true;
    }
    lib.Unlock();
    return dessine;
}
