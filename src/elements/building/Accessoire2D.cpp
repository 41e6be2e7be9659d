/*
 * Draws, measures, edits and stores an element that shows either an image file or a saved drawing
 * of a library document. For a library drawing, GetAccBase gives a database that RecalculPers
 * fills by copying the library or by a hidden-line run. AvecDessinPlace then lends that database
 * to a callback, under the accessory's transform, for drawing, explosion, bounding box and
 * fitting. The host base owns the database and the element holds its number, so cloning, reading
 * and replacing must go through the host's keep and release calls. Fitting and box code share
 * fEchelle, fOrigine and fClip.
 */
#include "elements/building/Accessoire2D.h"

#include "drawing/Photo.h"
#include "drawing/ProcDessinGL.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/ClutColors.h"
#include "foundation/Hooks.h"
#include "foundation/TKorFile.h"
#include "foundation/TMemo.h"
#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/BaseDDPers.h"
#include "hidden/Faclip.h"
#include "hidden/Light.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/Historique.h"
#include "model/lists/BddListe.h"
#include "model/lists/DListe.h"
#include "model/lists/ElemD.h"
#include "model/services/FichierServices.h"
#include "model/services/Questions.h"
#include "model/settings/CoupeParam.h"
#include "model/settings/PersParam.h"

#include "platform/images/PageAccessoire.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The size test comes first because s.size() - n is unsigned and would wrap for a name shorter
// than the suffix. The comparison is case-sensitive, so "plan.PDF" does not end with ".pdf".
bool FinitPar(const std::string& s, const char* suffix) {
    const size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The drawing's own points: 1 / 2.54 of 90 device pixels per unit of the content.
constexpr double kPixels = 90 / 2.54;

// fn() with the drawing's 3D accessory list set aside: the record keeps no library of 3D
// accessories.
template <class Fn> auto SansAccessoires3D(BaseDD& dessin, Fn fn) {
    // The result is held in r so that the list is back in the database before the caller goes on.
    // Both the measuring and the writing of the record go through here, which keeps the announced
    // length and the written bytes on the same set of lists.
    BddListe* liste = dessin.DetacherAcc3Liste();
    auto r = fn();
    dessin.SetAcc3BaseListe(liste);
    return r;
}

} // namespace

Accessoire2D::Accessoire2D() {
    SetTaille(sizeof(Accessoire2D));
    FlagON(kTraceContour);
}

void Accessoire2D::IAccessoire2D(BaseDD* base, ElemParam* p, uint32_t bib, uint32_t nbClip) {
    IAccessoire(base, p, bib);
    FlagON(kTraceContour);
    // nbClip counts here as yes or no: any value but 0 turns the clip on, and the number of points
    // stays kNbClip.
    SetFlag(kClip, nbClip != 0);
    for (XPoint3& c : fClip)
        c = XPoint3();
}

// Points left in fClip are not returned once the clip flag is off; an index outside 0 to 3 gives a
// default point as well.
XPoint3 Accessoire2D::GetClipPt(int32_t i) const {
    return HasClip() && i >= 0 && i < kNbClip ? fClip[i] : XPoint3();
}

// Setting a point does not turn the clip on: that takes kClip, set by IAccessoire2D or
// SetClipRectangle.
void Accessoire2D::SetClipPt(const XPoint3& p, int32_t i) {
    if (i >= 0 && i < kNbClip) fClip[i] = p;
    FlagON(kModifie);
}

// The points go round the rectangle, so that joining them in order and closing gives its outline:
// a = (0, 0) and c = (4, 2) give (0, 0), (0, 2), (4, 2), (4, 0). The height of c is not used.
void Accessoire2D::SetClipRectangle(const XPoint3& a, const XPoint3& c) {
    fClip[0] = a;
    fClip[1] = XPoint3(a.x, c.y, a.z);
    fClip[2] = XPoint3(c.x, c.y, a.z);
    fClip[3] = XPoint3(c.x, a.y, a.z);
    FlagON(kClip | kModifie);
}

// An empty path is an ordinary answer, not a failure: callers take it to mean that the entry is to
// be shown as a library drawing. Entry 0 stands for no entry.
std::filesystem::path Accessoire2D::CheminImage(BaseDD* base, uint32_t bib) {
    BddListe* liste = base ? base->GetAcc2Liste() : nullptr;
    if (!liste || bib == 0) return {};
    std::filesystem::path chemin = liste->GetChemin(bib);
    const std::string nom = chemin.filename().string();
    if (FinitPar(nom, ".pdf") || FinitPar(nom, ".jpg") || FinitPar(nom, ".png")) return chemin;
    return {};
}

bool Accessoire2D::IsImagePDF() {
    return FinitPar(GetURLFromImageExt().filename().string(), ".pdf");
}

// With a clip, CalculEncombrement takes the box from the clip points alone, so W, H and K describe
// the clip and do not depend on the scale being sought.
int16_t Accessoire2D::FitToClip() {
    if (!HasClip()) return -1;
    XPoint3 min, max;
    CalculEncombrement();
    GetEncombrement(&min, &max);
    const double W = max.x - min.x, H = max.y - min.y;
    const XPoint3 K((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2);
    const std::filesystem::path image = GetURLFromImageExt();
    if (image.empty()) return FitDessinToClip(W, H, K);
    double w = 0, h = 0;
    if (!platform::images::TailleContenu(image, IsImagePDF(), fNumDessin, &w, &h)) return kErrClip;
    // The content's size is brought to the units that scale 1 draws in. A content of 100 by 200
    // becomes about 3543 by 7087; unturned in a clip of 7087 by 7087, the ratios are 2 and 1, and
    // the scale is 1, the smaller, so that both sides fit.
    w *= kPixels;
    h *= kPixels;
    const double a = std::fabs(fAngle);
    const double w2 = std::cos(a) * w + std::sin(a) * h;
    const double h2 = std::sin(a) * w + std::cos(a) * h;
    // Written as a negated comparison so that a NaN size is refused along with a zero one, before
    // the divisions.
    if (!(std::fabs(w2) > 0) || !(std::fabs(h2) > 0)) return kErrClip;
    fEchelle = std::min(std::fabs(W / w2), std::fabs(H / h2));
    fOrigine = K;
    FlagON(kModifie);
    return 0;
}

// Measures the drawing through AvecDessinPlace, which reads the placement from fEchelle and
// fOrigine. Both are therefore set to neutral values for the measure and put back before any
// return, so a failed fit leaves the placement as it was.
int16_t Accessoire2D::FitDessinToClip(double W, double H, const XPoint3& K) {
    // The drawing's box turned by the angle alone: at scale 1 about the model's origin.
    const double echelle = fEchelle;
    const XPoint3 origine = fOrigine;
    fEchelle = 1;
    fOrigine = XPoint3(0, 0, 0);
    XPoint3 bmin, bmax;
    bool trouve = false;
    AvecDessinPlace([&](BaseDD& lib) {
        // An empty database has no box to give; trouve stays false and the fit answers -1.
        if (lib.GetNbElem() == 0) return;
        lib.GetEncombrementStocke(&bmin, &bmax);
        trouve = true;
    });
    fEchelle = echelle;
    fOrigine = origine;
    const double bx = bmax.x - bmin.x, by = bmax.y - bmin.y;
    if (!trouve || !(bx > 0) || !(by > 0)) return -1;
    // A point p of the turned drawing lands at origin + s * p, so the box's centre reaches K when
    // the origin is K less s times that centre. A box from (0, 0) to (10, 4) in a clip of 20 by 20
    // gives s = min(2, 5) = 2 and an origin of K - (10, 4). The origin's z is left alone.
    const double s = std::min(W / bx, H / by);
    fEchelle = s;
    fOrigine.x = K.x - s * (bmin.x + bmax.x) / 2;
    fOrigine.y = K.y - s * (bmin.y + bmax.y) / 2;
    FlagON(kModifie);
    return 0;
}

// Gives the library and fills *drawing together, or returns null and leaves *drawing untouched. An
// image entry is turned away first, since it has no list of drawings.
BaseDD* Accessoire2D::GetDessinListe(ElemD* drawing) {
    BaseDD* hote = GetBase();
    if (!hote || fBibID == 0 || IsImageExt()) return nullptr;
    BaseDD* lib = hote->GetAcc2Base(fBibID);
    DListe* dessins = lib ? lib->GetDrawingListe() : nullptr;
    // Drawing numbers start at 1. The test below 1 is needed because 0 would pass the unsigned
    // comparison with the count.
    if (!dessins || fNumDessin < 1 || uint32_t(fNumDessin) > dessins->GetNbElem()) return nullptr;
    auto* v = dessins->GetElement<ElemD>(uint32_t(fNumDessin));
    const bool present = v && !v->EstEffacable();
    // The record is copied while the list is still locked; v must not be used after Unlock.
    if (present) *drawing = *v;
    dessins->Unlock();
    return present ? lib : nullptr;
}

namespace {

// A drawing counts as plain only when both its projection kind is 0 and its mode is kVue; a
// section seen in plan projection is therefore computed, not copied.
bool EstCalcule(const ElemD& v) {
    return v.fTypeVue != 0 || v.fMode != ElemD::kVue;
}

// The projection kind of a conical perspective.
constexpr int32_t kVueConique = 2;

// The plane one unit in front of the observer, across the line of sight, the target on its
// visible side: a conical view sees nothing nearer.
XPlan PlanProche(const XPoint3& obs, const XPoint3& cible) {
    // With the observer at (0, 0, 0) and the target at (0, 10, 0), the sight vector becomes (0, 1,
    // 0) and the plane passes through (0, 1, 0) with that normal. The side the target lies on is
    // then marked visible, whichever sign it has.
    XVecteur3 visee = cible - obs;
    visee.Normer(1);
    XPlan plan(obs + visee, visee);
    plan.Orienter(plan.Sens(cible), kVI);
    return plan;
}

} // namespace

void Accessoire2D::GetMatriceTrans(TMatrice4* m) {
    TMatrice4 t, r, e;
    t.InitTranslate(fOrigine.x, fOrigine.y, fOrigine.z);
    r.InitRotZ(fAngle);
    e.InitScale(fEchelle, fEchelle, fEchelle);
    // The factors are multiplied so that a point is scaled, then turned, then moved. With scale 2,
    // angle 0 and origin (10, 0, 0), the point (3, 0, 0) goes to (16, 0, 0); moving before scaling
    // would give 26.
    TMatrice4 propre = t;
    propre.ProdMat(&r);
    propre.ProdMat(&e);
    m->Identite();
    if (BaseDD* hote = GetBase(); hote && hote->UseMatrice()) {
        XVecteur3 echelle;
        hote->GetMatrice(m, &echelle);
    }
    // The host's matrix stands on the left, so it acts last, on the drawing already placed in the
    // host's coordinates. Without a host transform m is still the identity here.
    m->ProdMat(&propre);
}

bool Accessoire2D::UsePers() {
    ElemD v;
    return GetBibliothequePers(&v) != nullptr;
}

BaseDD* Accessoire2D::GetBibliothequePers(ElemD* drawing) {
    BaseDD* lib = GetDessinListe(drawing);
    return lib && EstCalcule(*drawing) ? lib : nullptr;
}

namespace {

// A new empty database with its default lists, for the drawing of an accessory; null when it
// cannot be made.
std::unique_ptr<BaseDD> NouvelleBaseDessin() {
    // Both the allocation and the setting up of the default lists can fail; either way the caller
    // gets null and a half-made database is destroyed.
    auto base = std::unique_ptr<BaseDD>(new (std::nothrow) BaseDD);
    if (!base || base->IBaseDD(nullptr, 0, 1) != 0) return nullptr;
    return base;
}

// Element numbers run from 1 to GetNbElem inclusive, and a number may have no element, hence the
// null test.
void ToutDeselectionner(BaseDD& base) {
    for (uint32_t id = 1; id <= base.GetNbElem(); ++id)
        if (ElemBase* e = base.GetElem(id)) e->FlagOFF(ElemBase::kSelection);
    base.Unlock();
}

// The display of the library's texts and dimensions hidden for the life of the object (the
// display page's mode 3), and put back as it was afterwards.
class TextesCaches {
public:
    // Remembers, for each text or dimension, which of the two display flags were on, so that one
    // that was already hidden is not shown afterwards. The library's elements must keep their
    // numbers while the object lives, since the destructor finds them again by number.
    explicit TextesCaches(BaseDD& lib) : fLib(lib) {
        constexpr uint32_t kMasque = ElemBase::kApercu | ElemBase::kAffGenre;
        for (uint32_t id = 1; id <= lib.GetNbElem(); ++id) {
            ElemBase* e = lib.GetElem(id);
            // The kind of an element is the low byte of its type, the higher bytes telling record
            // versions apart. A missing element gets 0, which matches neither kind.
            const uint32_t genre = e ? e->GetType() & 0xFF : 0;
            if (genre != kGenreTexte && genre != kGenreCotation) continue;
            fAvant.push_back({id, e->GetFlags() & kMasque});
            e->FlagOFF(kMasque);
        }
        lib.Unlock();
    }
    ~TextesCaches() {
        for (const auto& [id, flags] : fAvant)
            if (ElemBase* e = fLib.GetElem(id)) e->FlagON(flags);
        fLib.Unlock();
    }
    TextesCaches(const TextesCaches&) = delete;
    TextesCaches& operator=(const TextesCaches&) = delete;

private:
    static constexpr uint32_t kGenreTexte = 0x0D;
    static constexpr uint32_t kGenreCotation = 0x0C;
    BaseDD& fLib;
    std::vector<std::pair<uint32_t, uint32_t>> fAvant;
};

} // namespace

BaseDD* Accessoire2D::GetBaseDessin() const {
    BaseDD* hote = GetBase();
    return hote && fBaseDessin != 0 ? hote->GetBaseElement(fBaseDessin) : nullptr;
}

// The new database is made before the old one is given back: when it cannot be made, the accessory
// still has what it held.
BaseDD* Accessoire2D::NouvelleBase() {
    BaseDD* hote = GetBase();
    std::unique_ptr<BaseDD> base = hote ? NouvelleBaseDessin() : nullptr;
    if (!base) return nullptr;
    if (fBaseDessin != 0) hote->RendreBaseElement(fBaseDessin);
    fBaseDessin = hote->GarderBaseElement(std::move(base));
    return GetBaseDessin();
}

// Ownership of db passes to the host base. Without a host db is destroyed on return and the number
// is unchanged.
void Accessoire2D::RemplacerBase(std::unique_ptr<BaseDD> db) {
    BaseDD* hote = GetBase();
    if (!hote) return;
    if (fBaseDessin != 0) hote->RendreBaseElement(fBaseDessin);
    fBaseDessin = hote->GarderBaseElement(std::move(db));
}

BaseDD* Accessoire2D::GetAccBase() {
    if (BaseDD* dessin = GetBaseDessin()) return dessin;
    // Made only where there is something to show: an image has nothing to compute, and a missing
    // library or saved drawing keeps the accessory as its box.
    ElemD v;
    // The empty database must exist before RecalculPers, which refuses to work without one. If the
    // computation then fails, the empty database remains, and later calls return it without
    // computing again; a new attempt takes a call to RecalculPers.
    if (!GetDessinListe(&v) || !NouvelleBase()) return nullptr;
    RecalculPers();
    return GetBaseDessin();
}

void Accessoire2D::MakeCln(ElemBase* to) {
    Accessoire::MakeCln(to);
    auto* copie = static_cast<Accessoire2D*>(to);
    // The number copied with the record names the original's database. It is cleared first so that
    // every early return leaves the copy without one, to be made at its first use, and not sharing
    // the original's.
    copie->fBaseDessin = 0;
    BaseDD* hote = GetBase();
    BaseDD* dessin = GetBaseDessin();
    if (!hote || !dessin) return;
    // Kept by this base until the copy is taken into its own (MajListeAnnexe).
    std::unique_ptr<BaseDD> double_ = NouvelleBaseDessin();
    if (double_ && dessin->LClone(double_.get()) == 0)
        copie->fBaseDessin = hote->GarderBaseElement(std::move(double_));
}

OSErr Accessoire2D::EClone(Liste* dest) {
    const OSErr err = Accessoire::EClone(dest);
    auto* autre = dynamic_cast<BaseDD*>(dest);
    BaseDD* hote = GetBase();
    // A plain list (an undo snapshot) keeps the number: the records come back to this base.
    if (!autre || !hote || autre == hote) return err;
    // GetElem works on the destination's locked storage, so its lock state is noted before and
    // restored after: a caller that had locked the list keeps its lock.
    const bool verrouillee = dest->IsLocked();
    // The copy is looked up under this element's own number, which it has in the destination too.
    auto* copie = dynamic_cast<Accessoire2D*>(autre->GetElem(GetID()));
    if (copie) {
        copie->fBaseDessin = 0;
        std::unique_ptr<BaseDD> double_ = NouvelleBaseDessin();
        if (BaseDD* dessin = GetBaseDessin();
            dessin && double_ && dessin->LClone(double_.get()) == 0)
            copie->fBaseDessin = autre->GarderBaseElement(std::move(double_));
    }
    if (!verrouillee) dest->Unlock();
    return err;
}

// Fills an accessory database that already exists; GetAccBase or NouvelleBase must have made it.
// The depth guard is there because a library drawing can hold 2D accessories whose own drawings
// lead back here.
int16_t Accessoire2D::RecalculPers() {
    Descente descente;
    if (descente.TropProfond() || !GetBaseDessin() || fBibID == 0) return -1;
    ElemD v;
    BaseDD* lib = GetDessinListe(&v);
    if (!lib || !lib->GetCoupeListe() || !lib->GetListeEnvTrv()) return -1;
    // Done before either path, because both depend on what the library shows: the copy takes over
    // the display state with the elements, and the hidden-line run works from the displayed ones.
    lib->ShowOnlyDrawingAndLayer(fNumDessin, fCalqueDessin);
    return EstCalcule(v) ? CalculerDessin(*lib, v) : CopierDessin(*lib);
}

// The drawing number is looked up in the accessory's own database, not in the library, so this
// works on lists just read from a record even when the library cannot be had.
void Accessoire2D::MontrerDessin(BaseDD& dessin) {
    DListe* dessins = dessin.GetDrawingListe();
    if (!dessins || fNumDessin < 1 || uint32_t(fNumDessin) > dessins->GetNbElem()) return;
    auto* v = dessins->GetElement<ElemD>(uint32_t(fNumDessin));
    const bool plan = v && !v->EstEffacable() && !EstCalcule(*v);
    dessins->Unlock();
    if (plan) dessin.ShowOnlyDrawingAndLayer(fNumDessin, fCalqueDessin);
}

int16_t Accessoire2D::CopierDessin(BaseDD& lib) {
    // Made aside and put in place whole: what the accessory showed stays when memory runs out.
    std::unique_ptr<BaseDD> copie = NouvelleBaseDessin();
    if (!copie || lib.LClone(copie.get()) != 0) {
        PostAlerte(kMessageMemoire);
        return 2;
    }
    // The selection state is copied with the elements, so the copy is cleared as well as the
    // library.
    ToutDeselectionner(lib);
    ToutDeselectionner(*copie);
    copie->CalculEncombrement(1);
    RemplacerBase(std::move(copie));
    return 0;
}

// Prepares the library and the drawing's settings, runs the hidden-line computation, sheds light
// if asked, and flattens the result into a new database. That database replaces the old one only
// at the end, so each earlier return leaves the shown drawing in place.
int16_t Accessoire2D::CalculerDessin(BaseDD& lib, const ElemD& v) {
    // A library has no view of its own: its shown elements are inside every view.
    for (uint32_t id = 1; id <= lib.GetNbElem(); ++id)
        if (ElemBase* e = lib.GetElem(id)) e->FlagON(ElemBase::kAffClip);
    lib.Unlock();
    // Optional so that the texts can be shown again right after the run; on an earlier return the
    // destructor does it.
    std::optional<TextesCaches> textes;
    if (Is(kSansTextes)) textes.emplace(lib);
    // The run takes the elements whose box is known.
    lib.CalculEncombrement(1);
    PersParam reglages;
    v.GetPersParam(reglages);
    // A section drawing without a section of its own uses the library's first.
    if (uint16_t(reglages.fCoupe) == 0) reglages.fCoupe.Set(uint16_t(1));
    if (Is(kMediaBox)) {
        // Lines only, in colour 0, without shading.
        reglages.fCouleur.Set(ColorFromClut(0));
        reglages.fOmbre = 0;
        reglages.fSegments = 1;
        reglages.fMono = 1;
    }
    XPoint3 origine;
    XVecteur3 normale;
    v.GetPlanTravail(origine, normale);
    const Photo photo(v.fPhoto);
    std::unique_ptr<Projection> projection =
        photo.InitProjection(uint32_t(v.fTypeVue), XPlan(origine, normale));
    if (!projection) return -1;
    // A conical view sees nothing nearer than one unit in front of the observer.
    FaclipTaille<1> proche;
    const bool conique = v.fTypeVue == kVueConique;
    if (conique) {
        const XPlan plan = PlanProche(photo.GetObs(), photo.GetCible());
        proche.InitClip(1, &plan);
    }
    PrmPers prm;
    CoupeParam coupe;
    prm.Init(&lib, projection.get(), conique ? &proche : nullptr, &reglages, &coupe);
    TMemo memoire;
    // The run's groups lie in the arena, which the run leaves locked: both go at the end.
    struct Arene {
        // Declared after prm and memoire, so it is destroyed before them on every return path. The
        // groups are thus released while the arena that holds them still exists, and they stay
        // valid for the shading and for EcritResultat.
        PrmPers& prm;
        TMemo& memoire;
        ~Arene() {
            prm.LibereTableFac();
            prm.Init();
            if (memoire.GetLockCount() > 0) memoire.UnlockAll();
        }
    } arene{prm, memoire};
    int32_t nb = 0;
    const int16_t code = ::CalculPers(lib, &prm, &memoire, &nb, 1);
    // Placed before the codes are tested, so the library's texts come back whether the run ended,
    // was interrupted or lacked memory.
    textes.reset();
    // Interrupted, or no room: what the accessory showed stays.
    if (code == 1) return code;
    if (code == 2) {
        PostAlerte(kMessageMemoire);
        return code;
    }
    // Shading: the sun (1) or a light from the viewer's side (2), the way the document's own
    // run sheds it.
    const bool eclaire =
        code == 0 && reglages.fFaces != 0 && (reglages.fOmbre == 1 || reglages.fOmbre == 2);
    if (eclaire) {
        Light lumiere;
        if (reglages.fOmbre == 1)
            lumiere.InitHeliodon(reglages);
        else
            lumiere.InitInfini(LumiereObservateur(projection->GetObs(), projection->GetCible()),
                               reglages);
        lumiere.Ombrer(prm);
    }
    std::unique_ptr<BaseDD> resultat = NouvelleBaseDessin();
    if (!resultat || EcritResultat(*resultat, prm, eclaire ? 1 : 0, *projection) != 0) {
        PostAlerte(kMessageMemoire);
        return 2;
    }
    // Everything the result holds is shown.
    for (uint32_t id = 1; id <= resultat->GetNbElem(); ++id)
        if (ElemBase* e = resultat->GetElem(id)) e->FlagON(ElemBase::kExplosion | ElemBase::kTrace);
    resultat->Unlock();
    resultat->CalculEncombrement(1);
    RemplacerBase(std::move(resultat));
    // The date is that of a hidden-line run; CopierDessin leaves it unchanged.
    fDate.Now();
    return 0;
}

// Every use of the placed drawing passes through here. The database's matrix, its switch and its
// uniform colour are saved, replaced for the length of fn, then put back, so fn must not keep
// anything that depends on the placement. GetAccBase may compute the drawing on the way, and false
// means that fn was not called.
template <class Fn> bool Accessoire2D::AvecDessinPlace(Fn fn) {
    Descente descente;
    if (descente.TropProfond()) return false;
    BaseDD* lib = GetAccBase();
    if (!lib) return false;
    const uint8_t use = lib->UseMatrice() ? 1 : 0;
    TMatrice4 sauvee;
    XVecteur3 echelleSauvee;
    lib->GetMatrice(&sauvee, &echelleSauvee);
    BaseDD* hote = GetBase();
    const uint8_t couleurUse = lib->GetUseCouleurUniforme() ? 1 : 0;
    const uint32_t couleur = lib->GetCouleurUniforme();
    // The drawing takes the host's uniform colour setting, so that it is coloured like the
    // elements around it.
    if (hote) lib->SetCouleurUniforme(hote->GetUseCouleurUniforme(), hote->GetCouleurUniforme());
    TMatrice4 m;
    GetMatriceTrans(&m);
    const XVecteur3 echelle(fEchelle, fEchelle, fEchelle);
    lib->SetUseMatrice(1);
    lib->SetMatrice(&m, &echelle);
    // Stored boxes depend on the matrix: they are recomputed here for fn, which may read them with
    // GetEncombrementStocke, and again once the former matrix is back.
    lib->CalculEncombrement(1);
    fn(*lib);
    lib->SetMatrice(&sauvee, &echelleSauvee);
    lib->SetUseMatrice(use);
    lib->CalculEncombrement(1);
    lib->SetCouleurUniforme(couleurUse, couleur);
    return true;
}

namespace {

// Under OpenGL the clip is the box of its points in x and y: four clip planes (1 to 4, plane 0
// being the working plane's) keep what lies inside while the drawing is sent, in the element's
// display list when one is compiled; the planes and their switches are put back afterwards.
class ClipGL {
public:
    // Any visitor other than the OpenGL one leaves the object inactive, and it then touches no
    // OpenGL state.
    ClipGL(ProcAction& visitor, bool avecClip, const XPoint3& min, const XPoint3& max)
        : fActif(avecClip && dynamic_cast<ProcDessinGL*>(&visitor) != nullptr) {
        if (!fActif) return;
        // The transform group holds the clip plane equations and the enable group their switches,
        // so a single glPopAttrib puts back both.
        glPushAttrib(GL_TRANSFORM_BIT | GL_ENABLE_BIT);
        // OpenGL keeps the points where ax + by + cz + d is not negative. With min.x = 2 and max.x
        // = 8, x = 5 gives 3 and 3 and is kept, while x = 9 gives -1 on the second plane and is
        // cut.
        const GLdouble plans[4][4] = {
            {1, 0, 0, -min.x}, {-1, 0, 0, max.x}, {0, 1, 0, -min.y}, {0, -1, 0, max.y}};
        for (int i = 0; i < 4; ++i) {
            glClipPlane(GLenum(GL_CLIP_PLANE1 + i), plans[i]);
            glEnable(GLenum(GL_CLIP_PLANE1 + i));
        }
    }
    ~ClipGL() {
        if (fActif) glPopAttrib();
    }
    ClipGL(const ClipGL&) = delete;
    ClipGL& operator=(const ClipGL&) = delete;

private:
    bool fActif;
};

} // namespace

void Accessoire2D::TraceGL(ProcDessin* visitor) {
    TDessin* dessin = visitor ? visitor->GetDessin() : nullptr;
    BaseDD* lib = GetAccBase();
    const int32_t numero = lib ? lib->GetIndexPhoto() : 0;
    if (!dessin || numero < 1 || numero > 6) {
        ElemBase::TraceGL(visitor);
        return;
    }
    const uint32_t i = uint32_t(numero);
    const uint32_t avant = dessin->GetIndexPhoto();
    Photo remplacee;
    // Camera i is saved before it is overwritten. The replacement starts from camera 0, so it
    // keeps all of that camera's settings but the target and the observer.
    dessin->GetPhoto(i, &remplacee);
    Photo camera;
    dessin->GetPhoto(0, &camera);
    XPoint3 cible = lib->GetPhoto().GetCible();
    XPoint3 obs = lib->GetPhoto().GetObs();
    lib->TransformePt(&cible);
    lib->TransformePt(&obs);
    camera.SetCible(cible);
    camera.SetObs(obs);
    dessin->SetPhoto(i, camera);
    dessin->SetIndexPhoto(i);
    dessin->SelectPhoto(i);
    ElemBase::TraceGL(visitor);
    // The saved camera goes back before the former index is selected: when avant equals i,
    // selecting first would pick up the temporary camera.
    dessin->SetPhoto(i, remplacee);
    dessin->SetIndexPhoto(avant);
    dessin->SelectPhoto(avant);
}

int32_t Accessoire2D::DoExplosion(ProcAction& visitor) {
    XPoint3 min, max;
    if (HasClip()) {
        CalculEncombrement();
        GetEncombrement(&min, &max);
    }
    // Made outside AvecDessinPlace so that the clip planes stay loaded for the whole drawing and
    // are removed only after the last element. Without a clip min and max are not read.
    const ClipGL clip(visitor, HasClip(), min, max);
    AvecDessinPlace([&](BaseDD& lib) {
        const uint32_t n = lib.GetNbElem();
        // Only displayed family heads are visited, since DoExplosionFamille deals with the head's
        // whole family; visiting members too would send them twice.
        for (uint32_t id = 1; id <= n; ++id)
            if (ElemBase* e = lib.GetElem(id); e && TeteAffichee(*e))
                e->DoExplosionFamille(visitor);
        lib.Unlock();
    });
    return 0;
}

void Accessoire2D::TracerBoite(TDessin* drawing) {
    XPoint3 min, max;
    GetEncombrement(&min, &max);
    const XPoint3 bas[4] = {XPoint3(min.x, max.y, min.z), XPoint3(max.x, max.y, min.z),
                            XPoint3(max.x, min.y, min.z), XPoint3(min.x, min.y, min.z)};
    drawing->SelectPen(0, 0, Is(kSelection) ? CouleurSelection() : ColorFromClut(0));
    drawing->StartPath();
    // The same four points serve as bottom and top, so the block is flat: the box's rectangle at
    // its lowest z.
    drawing->DrawFastBloc(bas, bas);
    drawing->EndPath();
}

// Draws the image or the library drawing first and notes in dessine whether anything came out.
// That result then decides whether an outline or box must stand in for it, so that a displayed
// accessory can be seen even when its source cannot be shown.
void Accessoire2D::Trace(TDessin* drawing) {
    if (!drawing || !Is(ElemBase::kTrace)) return;
    // A preview shows where the drawing goes: its box.
    if (Is(kApercu)) {
        TracerBoite(drawing);
        return;
    }
    const std::filesystem::path image = GetURLFromImageExt();
    XPoint3 origine;
    GetOrigine(&origine);
    // These corners have gone through the host's transform; they serve the device clip and the
    // outline. The image call gets the untransformed fClip.
    XPoint3 contour[kNbClip];
    for (int i = 0; i < kNbClip; ++i) {
        contour[i] = fClip[i];
        if (BaseDD* b = GetBase()) b->TransformePt(&contour[i]);
    }
    bool dessine = false;
    if (!image.empty()) {
        dessine = drawing->DrawImageAccessoire(
            image.string(), origine, fAngle, fEchelle, fNumDessin, Is(kMediaBox), Is(kMultiplier),
            HasClip() ? fClip : nullptr, HasClip() ? kNbClip : 0);
    } else {
        // The accessory's drawing, limited to the clip.
        std::optional<platform::images::ClipPolygone> limite;
        platform::graphics::Port* cible = drawing->GetContexte()      ? drawing->GetContexte()
                                          : drawing->GetPortCourant() ? drawing->GetPortCourant()
                                                                      : drawing->GetGrafPort();
        if (HasClip() && cible) {
            std::vector<double> xy;
            for (const XPoint3& c : contour) {
                const XPoint2 q = drawing->Projette(c);
                DevPointReel d;
                if (drawing->UserToDeviceCoord(&q, &d, 1) != 0) break;
                xy.push_back(d.x);
                xy.push_back(d.y);
            }
            // A clip that cannot be placed on the device shows nothing of the drawing.
            if (xy.size() != 2 * kNbClip) xy.assign({0, 0, 0, 0, 0, 0});
            limite.emplace(*cible, xy);
        }
        dessine = AvecDessinPlace([&](BaseDD& lib) { TracerBibliotheque(lib, drawing); });
        // The device clip is lifted before the outline is drawn; otherwise the outer half of its
        // line would be cut away.
        limite.reset();
    }
    // The outline appears when its flag asks for it, or in any case when nothing could be drawn
    // inside the clip.
    if (HasClip() && (Is(kTraceContour) || !dessine)) {
        drawing->SelectPen(fTexture, fEpaisseur, GetCouleur(0));
        drawing->StartPath();
        drawing->DrawPLine(contour, kNbClip, 1);
        drawing->EndPath();
    } else if (!dessine) {
        // Nothing to show: the box.
        TracerBoite(drawing);
    }
}

// Sets the box from the first source that applies: the clip points, the placed drawing, or a
// default cube. Returns 1 for the first two and 0 for the default, in the host's transformed
// coordinates for the clip and the drawing.
int16_t Accessoire2D::CalculEncombrement() {
    XPoint3 min, max;
    int16_t trouve = 0;
    if (HasClip()) {
        for (int i = 0; i < kNbClip; ++i) {
            XPoint3 p = fClip[i];
            if (BaseDD* b = GetBase()) b->TransformePt(&p);
            min = i == 0
                      ? p
                      : XPoint3(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
            max = i == 0
                      ? p
                      : XPoint3(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
        }
        // AvecDessinPlace must stand before the test of trouve, which its callback sets. An empty
        // database succeeds but leaves trouve at 0, and so falls through to the default box.
        trouve = 1;
    } else if (AvecDessinPlace([&](BaseDD& lib) {
                   if (lib.GetNbElem() == 0) return;
                   lib.GetEncombrementStocke(&min, &max);
                   trouve = 1;
               }) &&
               trouve) {
        // The placed drawing's box.
    } else {
        XPoint3 o;
        GetOrigine(&o);
        // A cube of side 2000 about the origin, so that an accessory with an image and no clip, or
        // with nothing to show, still has an extent.
        min = XPoint3(o.x - 1000, o.y - 1000, o.z - 1000);
        max = XPoint3(o.x + 1000, o.y + 1000, o.z + 1000);
    }
    SetEncombrement(min, max);
    return trouve;
}

// Point 0 is the origin and points 1 to 4 are the clip's, so n = 3 gives fClip[2]. On -1 the
// output is not written.
int16_t Accessoire2D::GetPt(XPoint3* out, uint32_t n) {
    if (n == 0) {
        *out = fOrigine;
        return 0;
    }
    if (!HasClip() || n > uint32_t(kNbClip)) return -1;
    *out = fClip[n - 1];
    return 0;
}

uint32_t Accessoire2D::CoinProche(XPoint3* p) {
    return PointLePlusProche(*p, uint32_t(kNbClip));
}

// Outside the box the distance is taken to the origin, not to the nearest edge.
double Accessoire2D::DistPtElem(XPoint3* p) {
    if (DansBoite(*p)) return 0;
    return (fOrigine - *p).Norme();
}

int16_t Accessoire2D::ModifierElem(TMatrice4* m, uint8_t only) {
    Element3D::ModifierElem(m, only);
    FlagON(kModifie);
    // An element with a construction history is moved through that history's points, because
    // ExecuteHisto sets fOrigine from them and would undo a direct change. only = 1 forces the
    // direct change.
    if (only == 1 || !Is(kHistorique)) {
        fOrigine = m->Transforme(fOrigine);
    } else {
        Historique* h = nullptr;
        if (GetHistorique(&h) == 0 && h) h->Modifier(m);
    }
    // The clip is transformed apart from the origin, since it may be fixed. Neither branch changes
    // fEchelle or fAngle directly.
    if (HasClip() && !Is(kClipFixe))
        for (XPoint3& c : fClip)
            c = m->Transforme(c);
    return 1;
}

void Accessoire2D::MajListeAnnexe(BaseDD* source) {
    Element3D::MajListeAnnexe(source);
    MajBibliotheque(source, &BaseDD::GetAcc2Liste);
    // The copy's database, made in the source's base (MakeCln), comes into the copy's own.
    BaseDD* hote = GetBase();
    // Ownership moves from the source base to this one and the number is renewed, since a number
    // has meaning only in the base that gave it. A number this base already resolves is left as it
    // is.
    if (source && hote && source != hote && fBaseDessin != 0 && !hote->GetBaseElement(fBaseDessin))
        fBaseDessin = hote->GarderBaseElement(source->RendreBaseElement(fBaseDessin));
}

void Accessoire2D::SetTexture(int16_t t) {
    // The comparison must precede the assignment: only a real change marks the display list as out
    // of date.
    if (t != fTexture) FlagON(kListeGLPerimee);
    fTexture = t;
}

void Accessoire2D::SetEpaisseur(int16_t e) {
    if (e != fEpaisseur) FlagON(kListeGLPerimee);
    fEpaisseur = e;
}

// ---- Record

OSErr Accessoire2D::LireFixe(TKorFile* file, int version) {
    // Everything is read into locals and the fields are set together at the end, so a short record
    // leaves them untouched. Version 0 has 22 bytes here and later ones 36; for version 0 the
    // layer, pen and second reserved value become 0.
    double echelle = 1, angle = 0, reserveD = 0;
    int16_t num = 0, reserve = 0, option = 0, calque = 0, texture = 0, epaisseur = 0;
    OSErr err = file->Read(&echelle);
    if (!err) err = file->Read(&angle);
    if (!err) err = file->Read(&num);
    if (!err) err = file->Read(&reserve);
    if (!err) err = file->Read(&option);
    if (version >= 1) {
        if (!err) err = file->Read(&calque);
        if (!err) err = file->Read(&texture);
        if (!err) err = file->Read(&epaisseur);
        if (!err) err = file->Read(&reserveD);
    }
    if (err) return err;
    fEchelle = echelle;
    fAngle = angle;
    fNumDessin = num;
    fReserve = reserve;
    fOptionDessin = option;
    fCalqueDessin = calque;
    fTexture = texture;
    fEpaisseur = epaisseur;
    fReserveD = reserveD;
    return 0;
}

OSErr Accessoire2D::LireClip(TKorFile* file) {
    // Relies on the flags that Accessoire::Read has just loaded, so it must come after it; a
    // record without the clip flag has no count to read.
    if (!HasClip()) return 0;
    uint32_t n = 0;
    if (OSErr err = file->Read(&n)) return err;
    // The outline and the clip use four points exactly: any other count is a damaged record.
    if (n != uint32_t(kNbClip)) return kErrClip;
    XPoint3 points[kNbClip];
    if (OSErr err = file->Read(points, kNbClip)) return err;
    std::copy(std::begin(points), std::end(points), fClip);
    return 0;
}

OSErr Accessoire2D::Read(TKorFile* file) {
    if (OSErr err = Accessoire::Read(file)) return err;
    if (OSErr err = LireFixe(file, 2)) return err;
    if (OSErr err = LireClip(file)) return err;
    BDate date;
    if (OSErr err = date.Read(file)) return err;
    uint32_t tag = 0;
    int32_t longueur = 0;
    if (OSErr err = file->Read(&tag)) return err;
    if (tag != kTagDessin) return -1;
    if (OSErr err = file->Read(&longueur)) return err;
    int32_t reste = 0;
    // The length comes from the file: a negative one, or one beyond the bytes that remain, is
    // refused before anything is skipped or read with it.
    if (longueur < 0 || file->GetRemaining(reste) != 0 || longueur > reste) return kErrEndOfFile;
    fDate = date;
    FlagON(kBoitePerimee);
    if (longueur == 0) return 0;
    if (!IsHookInstalled(Hook::kFichierServices))
        return file->SetDataMark(longueur, platform::files::kFromMark);
    // The stored lists replace what the database holds. A plain drawing's database is first
    // made from its library when that can be had: it gives the library of 3D accessories, which
    // the record does not keep.
    BaseDD* dessin = GetBaseDessin();
    if (!dessin && !UsePers()) dessin = GetAccBase();
    if (!dessin) dessin = NouvelleBase();
    if (!dessin) return file->SetDataMark(longueur, platform::files::kFromMark);
    if (OSErr err = gFichierServices->LireListes(*dessin, file, longueur)) return err;
    dessin->Unlock();
    MontrerDessin(*dessin);
    dessin->CalculEncombrement(1);
    return 0;
}

// The qualified call reads the base part without dispatching back to Accessoire2D::Read. These
// records hold no date and no database, so the drawing is made from the library at its first use.
OSErr Accessoire2D::Read040600(ElemBase* e, TKorFile* file) {
    auto* a = static_cast<Accessoire2D*>(e);
    if (OSErr err = a->Accessoire::Read(file)) return err;
    if (OSErr err = a->LireFixe(file, 1)) return err;
    return a->LireClip(file);
}

OSErr Accessoire2D::Read030300(ElemBase* e, TKorFile* file) {
    auto* a = static_cast<Accessoire2D*>(e);
    if (OSErr err = a->Accessoire::Read(file)) return err;
    if (OSErr err = a->LireFixe(file, 0)) return err;
    return a->LireClip(file);
}

// Error codes are combined with OR, so a nonzero result tells that some write failed but need not
// be a particular code. The order of the fields must match Read and LireFixe.
OSErr Accessoire2D::Write(TKorFile* file) {
    OSErr err = Accessoire::Write(file);
    err = OSErr(err | file->Write(&fEchelle));
    err = OSErr(err | file->Write(&fAngle));
    for (const int16_t* v :
         {&fNumDessin, &fReserve, &fOptionDessin, &fCalqueDessin, &fTexture, &fEpaisseur})
        err = OSErr(err | file->Write(v));
    err = OSErr(err | file->Write(&fReserveD));
    if (HasClip()) {
        const uint32_t n = kNbClip;
        err = OSErr(err | file->Write(&n));
        err = OSErr(err | file->Write(fClip, kNbClip));
    }
    err = OSErr(err | fDate.Write(file));
    const uint32_t tag = kTagDessin;
    BaseDD* dessin = nullptr;
    // The length is measured before the lists are written, because it precedes them in the record;
    // nothing may change the database between the two.
    const int32_t longueur = TailleDessin(&dessin);
    err = OSErr(err | file->Write(&tag));
    err = OSErr(err | file->Write(&longueur));
    if (dessin && longueur > 0)
        err = OSErr(err | SansAccessoires3D(*dessin, [&] {
                        return gFichierServices->EcrireListes(*dessin, file);
                    }));
    return err;
}

// *dessin is set only with a positive size, so a null pointer and a length of 0 go together, and
// Write then leaves the block empty.
int32_t Accessoire2D::TailleDessin(BaseDD** dessin) const {
    *dessin = nullptr;
    if (!IsHookInstalled(Hook::kFichierServices)) return 0;
    BaseDD* calcule = GetBaseDessin();
    if (!calcule) return 0;
    const int32_t taille =
        SansAccessoires3D(*calcule, [&] { return gFichierServices->TailleListes(*calcule); });
    if (taille <= 0) return 0;
    *dessin = calcule;
    return taille;
}

void Accessoire2D::DoNeedDiskSpace(int32_t& total) const {
    Element3D::DoNeedDiskSpace(total);
    // 28 bytes for the library number and origin, 36 for the fields LireFixe reads. A clip adds 4
    // + 24 * 4 = 100, and the final 8 are the tag and the length. These sums must follow any
    // change in Write.
    total += 28 + 36;
    if (HasClip()) total += 4 + 24 * kNbClip;
    fDate.DoNeedDiskSpace(total);
    BaseDD* dessin = nullptr;
    total += 8 + TailleDessin(&dessin);
}

// ---- Constructions

int16_t Accessoire2D::ExecuteHisto(Historique* h) {
    if (!h) return -1;
    BaseDD* base = GetBase();
    double p[5] = {0, 0, 0, 0, 0};
    int32_t err = 0;
    switch (h->GetNumFonction()) {
    case 2100: {
        XPoint3 o;
        err = h->GetPt(&o, 1, base);
        for (uint32_t i = 0; i < 5; ++i)
            err |= h->GetParam(&p[i], i + 1);
        fOrigine = o;
        // Parameters are in thousandths: 2000 gives scale 2, and 90000 gives 90 degrees, stored as
        // pi / 2 radians.
        fEchelle = p[0] / 1000;
        fAngle = p[1] / 1000 / 180 * std::numbers::pi;
        fNumDessin = int16_t(p[2]);
        fCalqueDessin = int16_t(p[3]);
        fOptionDessin = int16_t(p[4]);
        FlagON(kModifie);
        return int16_t(err);
    }
    case 2105: {
        XPoint3 a, c;
        err = h->GetPt(&a, 1, base);
        err |= h->GetPt(&c, 2, base);
        for (uint32_t i = 0; i < 4; ++i)
            err |= h->GetParam(&p[i], i + 1);
        SetClipRectangle(a, c);
        // The centre is set before fitting, so the origin already lies there if FitToClip fails; a
        // library drawing also keeps this z.
        fOrigine = XPoint3((a.x + c.x) / 2, (a.y + c.y) / 2, (a.z + c.z) / 2);
        fAngle = p[0] / 1000 / 180 * std::numbers::pi;
        fNumDessin = int16_t(p[1]);
        fCalqueDessin = int16_t(p[2]);
        fOptionDessin = int16_t(p[3]);
        FlagON(kModifie);
        // Comes last because it needs the clip, the angle and the drawing number. This
        // construction has no scale parameter: the scale comes from here, and the result code of
        // the fit does not affect the one returned.
        FitToClip();
        return int16_t(err);
    }
    default:
        return -1;
    }
}

// Each earlier type number is tied to the reader of its own layout, while new records are written
// under kType.
OSErr EnregistrerAccessoires2D() {
    ElemTypeTable::Genre g = ElemTypeTable::GenreDe<Accessoire2D>(Accessoire2D::kType);
    g.anciens.push_back({Accessoire2D::kType1, &Accessoire2D::Read040600});
    g.anciens.push_back({Accessoire2D::kType0, &Accessoire2D::Read030300});
    return ElemTypeTable::Enregistrer(g);
}
