/*
 * Holds a quadrilateral face seen in perspective, together with its visibility cut, and turns what
 * is left visible into drawing or into database elements. The face kind steers both outputs: plain
 * and section faces are walked sub-facet by sub-facet through a visitor, while text and dimension
 * supports go back to the source element named by the attribute. Drawing and conversion share the
 * same split between line work and surfaces, which for a section face depends on its hatch style.
 * Types such as contours and texts are reached through the gGenresResultat hooks, so these must be
 * filled in beforehand. The cut must remain the last field, because sizes and copies count on its
 * entries running on into the record's spare capacity.
 */
#include "hidden/PersFace.h"

#include "foundation/BilanPers.h"
#include "foundation/TMatrice4.h"
#include "foundation/Visibilite.h"
#include "hidden/ActionSF.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/GenresResultat.h"
#include "hidden/PFace4.h"
#include "hidden/PersGroupe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ProcAction.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"

#include <cstddef>
#include <new>
#include <vector>

namespace {

constexpr const char* kClasse = "PersFace";

// Hatch kind of a bitmap pattern.
constexpr int32_t kGenreBitMap = 2;

// Flags of the temporary contour of a section face: every display bit, a result contour; the
// closed and hidden-contour bits cleared (the closed bit set again for a hatching).
constexpr uint32_t kContourAffiche = 0x7E0;
constexpr uint32_t kContourResultat = 0x60000000;
constexpr uint32_t kContourEfface = 0x90000000;
constexpr uint32_t kContourFerme = 0x80000000;
constexpr uint32_t kBoiteARefaire = 0x1000;

// The source element of a support and the unlock of its base's list when done.
class Source {
public:
    // The base is kept apart from the element because the destructor unlocks it even when no
    // element was found. Each early return in a user of this class therefore still releases the
    // list.
    explicit Source(const Attribut& attribut)
        : fBase(attribut.GetBase()), fElem(attribut.GetElemOrigine()) {}
    ~Source() {
        if (fBase) fBase->Unlock();
    }
    // A copy would unlock the same base a second time.
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ElemBase* Get() const { return fElem; }
    // Without an element the type is 0. The callers switch on this value before dereferencing
    // Get(), so they count on no handled type being 0.
    uint32_t GetType() const { return fElem ? fElem->GetType() : 0; }

private:
    BaseDD* fBase;
    ElemBase* fElem;
};

} // namespace

uint32_t PersFace::TailleFixe() {
    // Right only while fCoupe is the last field: a field declared after it would be counted here
    // as lying before the cut.
    return uint32_t(sizeof(PersFace) - sizeof(CoupFac));
}

uint32_t PersFace::EvalueTaille() {
    return Aligne(TailleFixe() + CoupFac::EvalueTaille(CoupFac::kMinCoupure));
}

PersFace::PersFace() {
    Init();
}

void PersFace::Init() {
    SetAttribut();
    fHachure.Init();
    fTexte.Init();
    InitCouleurs();
    fTypeFace = kFaceSimple;
    const XPoint3 origine[4] = {};
    InitRectangle(origine);
    fCoupe.Init(kCA);
    OublieTaille();
}

void PersFace::Init(const PersFace& other) {
    // Passing the other's own cut lets both forms share one body.
    Init(other, other.fCoupe);
}

void PersFace::Init(const PersFace& other, const CoupFac& coupe) {
    CopieGeometrie(other);
    fHachure.Init(other.fHachure);
    fTexte.Init(other.fTexte);
    fTypeFace = other.fTypeFace;
    // When the face is given its own cut, that cut is already in place and must not be initialised
    // from itself.
    if (&coupe != &fCoupe) fCoupe.Init(coupe);
    OublieTaille();
}

void PersFace::Init(const XPoint3* points, const Attribut& attribut) {
    SetAttribut(attribut);
    fHachure.Init();
    fTexte.Init();
    fTypeFace = kFaceSimple;
    InitCouleurs();
    // The contour comes last, once attribute, kind and colours have been reset.
    InitContour(points);
}

void PersFace::Init(const XPoint3* points) {
    Attribut defaut;
    defaut.Init();
    Init(points, defaut);
}

void PersFace::Init(const PFace4& face) {
    Init(face.GetPoints());
}

// Looks the style up in the hatch list of the hatching's base; without a base, a list or a style
// the result is -1.
int32_t PersFace::GetGenreHachure() const {
    BaseDD* base = fHachure.GetBase();
    SHachureListe* liste = base ? base->GetListeHachure() : nullptr;
    if (!liste) return -1;
    // The lock state is noted before the lookup, so that a lock already held by a caller outlives
    // this method. The kind is read out before the unlock, since the style belongs to the list.
    const bool verrouillee = liste->IsLocked();
    const StyleHachure* style = liste->GetElement<StyleHachure>(fHachure.GetStyle());
    const int32_t genre = style ? int32_t(style->GetKind()) : -1;
    if (!verrouillee) liste->Unlock();
    return genre;
}

bool PersFace::IsContourBitMap() const {
    return fTypeFace == kFaceCoupe && GetGenreHachure() == kGenreBitMap;
}

bool PersFace::IsVraieHachure() const {
    // A lookup that fails gives -1, which differs from 2, so for a section face exactly one of
    // this test and IsContourBitMap is true.
    return fTypeFace == kFaceCoupe && GetGenreHachure() != kGenreBitMap;
}

uint32_t PersFace::CalculTaille() const {
    // This and the other size methods hand the fixed part to the inherited arithmetic, which
    // cannot know how many bytes this class puts before the cut.
    return CalculTailleAvec(TailleFixe());
}

void PersFace::SetTaille(uint32_t n) {
    SetTailleAvec(n, TailleFixe());
}

void PersFace::SetVraieTaille() {
    SetVraieTailleAvec(TailleFixe());
}

uint32_t PersFace::GetTailleCopie() const {
    return GetTailleCopieAvec(TailleFixe());
}

PersObj* PersFace::Copie(void* place, uint32_t capacite) const {
    // Less than the smallest face is refused before anything is constructed in the place.
    if (capacite < EvalueTaille()) return nullptr;
    auto* copie = new (place) PersFace();
    // The capacity is set before the contents are copied, because the cut's entries need that
    // room.
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

bool PersFace::SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const {
    // The group opens a new face in its free room and fills it from this one with the given cut;
    // this face is unchanged. False when the room is short or the resulting face is incoherent or
    // empty.
    return groupe.AjouteFace(*this, coupe);
}

// ---- Drawing

void PersFace::Trace(TDessin* dessin) const {
    if (EstVide()) return;
    switch (fTypeFace) {
    case kFaceTexte:
    case kFaceCotation:
        TraceFaceSupport(dessin);
        break;
    case kFaceCoupe:
        // No hatch lookup here: bitmap and true hatchings are drawn alike, and only TraceLin and
        // TraceSur tell them apart.
        TraceFaceCoupe(dessin);
        break;
    case kFaceSimple:
        TraceFaceSimple(dessin);
        break;
    default:
        break;
    }
}

// Complement of TraceSur: between them the two passes draw each known kind once, a section face
// going to one or the other by its style.
void PersFace::TraceLin(TDessin* dessin) const {
    if (EstVide()) return;
    if (fTypeFace == kFaceTexte || fTypeFace == kFaceCotation)
        TraceFaceSupport(dessin);
    else if (IsVraieHachure())
        TraceHachure(dessin);
}

void PersFace::TraceSur(TDessin* dessin, uint8_t eclaire) const {
    if (EstVide()) return;
    if (fTypeFace == kFaceSimple) {
        if (eclaire)
            TraceFaceEclairee(dessin);
        else
            TraceFaceSimple(dessin);
    } else if (IsContourBitMap()) {
        TraceHachure(dessin);
    }
}

void PersFace::TraceContours(TDessin* dessin, bool ferme) const {
    const GenresResultat& g = gGenresResultat;
    if (!g.tailleContour || !g.construitContour) return;
    // One temporary contour element at a time, built in a local record, drawn and destroyed.
    class ActionContour : public ProcAction {
    public:
        ActionContour(const PersFace& face, TDessin* dessin, bool ferme)
            : fFace(face), fDessin(dessin), fFerme(ferme),
              fTaille(gGenresResultat.tailleContour(4)),
              fPlace((fTaille + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)) {}
        int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                           const XPoint3& d) override {
            const PHachure& hachure = fFace.GetHachure();
            const XPoint3 coins[4] = {a, b, c, d};
            // A sub-facet narrowed to a triangle is drawn as one: a side of no length bounds
            // nothing, and a sliver without area is not drawn.
            XPoint3 p[4];
            const int32_t n = PointsDistincts4(coins, p);
            if (n < 3) return 0;
            ElemBase* contour =
                gGenresResultat.construitContour(fPlace.data(), fTaille, hachure.GetBase(), p, n);
            if (!contour) return 0;
            contour->FlagON(kContourAffiche | kContourResultat);
            // The cleared mask 0x90000000 contains the closed bit 0x80000000, so the closed flag
            // has to be set after this line, or it would be lost.
            contour->FlagOFF(kContourEfface);
            if (fFerme) contour->FlagON(kContourFerme);
            contour->SetBrosse(hachure.GetStyle());
            contour->SetBase(hachure.GetBase());
            contour->FlagON(kBoiteARefaire);
            contour->Trace(fDessin);
            // Built in storage owned by fPlace, so only the destructor is run; the next sub-facet
            // reuses the same bytes.
            contour->~ElemBase();
            return 0;
        }

    private:
        const PersFace& fFace;
        TDessin* fDessin;
        bool fFerme;
        // Must stay declared before fPlace, whose length is computed from it during construction.
        uint32_t fTaille;
        std::vector<std::max_align_t> fPlace;
    } action(*this, dessin, ferme);
    BalayageSousFac(action);
}

void PersFace::TraceFaceSupport(TDessin* dessin) const {
    Source source(fAttribut);
    ElemBase* e = source.Get();
    const GenresResultat& g = gGenresResultat;
    switch (source.GetType()) {
    case BaseDD::kTypeTexte:
        // A text is drawn only when nothing of its support is hidden.
        if (VisibleGlobal() == kVI && g.tracerTexte) g.tracerTexte(*e, dessin, fTexte);
        break;
    case BaseDD::kTypeCotationL: {
        BaseDD* base = e->GetBase();
        if (!base) break;
        // The dimension is drawn through its base's own matrix, which is shared state: matrix and
        // use flag are both saved first and put back after the drawing, or later drawings from
        // that base would be displaced.
        TMatrice4 avant;
        base->GetMatrice(&avant, nullptr);
        const bool utilisee = base->UseMatrice();
        const TMatrice4 m = fCotation.GetMatrice();
        base->SetMatrice(&m, nullptr);
        base->SetUseMatrice(1);
        e->Trace(dessin);
        base->SetMatrice(&avant, nullptr);
        base->SetUseMatrice(utilisee ? 1 : 0);
        break;
    }
    case BaseDD::kTypeCotationA:
        // Here the matrix is passed as an argument, so the base's own is not touched by this
        // method.
        if (g.tracerCotationA) g.tracerCotationA(*e, dessin, fCotation.GetMatrice());
        break;
    default:
        KOR_SET_BUG(0, kClasse);
        break;
    }
}

// ---- Elements

void PersFace::GetBDD(BaseDD* base) const {
    // The forms without a projection forward a null one, so that a single dispatch by kind serves
    // both.
    GetBDD(base, nullptr);
}

void PersFace::GetBDDLin(BaseDD* base) const {
    GetBDDLin(base, nullptr);
}

void PersFace::GetBDDSur(BaseDD* base) const {
    GetBDDSur(base, nullptr);
}

void PersFace::GetBDD(BaseDD* base, Projection* projection) const {
    if (EstVide()) return;
    switch (fTypeFace) {
    case kFaceSimple:
        GetFaceSimple(base, projection);
        break;
    case kFaceCoupe:
        GetFaceCoupe(base, projection);
        break;
    case kFaceTexte:
        GetFaceTexte(base, projection);
        break;
    case kFaceCotation:
        GetFaceCotation(base, projection);
        break;
    default:
        break;
    }
}

void PersFace::GetBDDLin(BaseDD* base, Projection* projection) const {
    if (EstVide()) return;
    if (fTypeFace == kFaceTexte)
        GetFaceTexte(base, projection);
    else if (fTypeFace == kFaceCotation)
        GetFaceCotation(base, projection);
    else if (IsVraieHachure())
        GetFaceCoupe(base, projection);
}

void PersFace::GetBDDSur(BaseDD* base, Projection* projection) const {
    if (EstVide()) return;
    if (fTypeFace == kFaceSimple)
        GetFaceSimple(base, projection);
    else if (IsContourBitMap())
        GetFaceCoupe(base, projection);
}

void PersFace::GetFaceSimple(BaseDD* base) const {
    GetFaceSimple(base, nullptr);
}

void PersFace::GetFaceSimple(BaseDD* base, Projection* projection) const {
    ActionSFMultiFace visiteur;
    // The mesh is prepared for the number of sub-facets, filled by the walk, and completed by
    // Termine only if the walk accepted them all.
    if (!visiteur.Init(base, projection, fAttribut, GetNbSousFacette())) {
        KOR_SET_BUG(projection ? 774 : 776, kClasse);
        return;
    }
    if (DoExploseSousFacK(visiteur))
        visiteur.Termine();
    else
        KOR_SET_BUG(projection ? 775 : 777, kClasse);
}

void PersFace::GetFaceCoupe(BaseDD* base) const {
    GetFaceCoupe(base, nullptr);
}

void PersFace::GetFaceCoupe(BaseDD* base, Projection* projection) const {
    ActionSFHachure visiteur;
    // Unlike the mesh there is no closing step, which is why contours made before a refusal
    // remain.
    visiteur.Init(base, fAttribut, fHachure.GetStyle(), projection);
    if (!DoExploseSousFacK(visiteur)) KOR_SET_BUG(projection ? 772 : 773, kClasse);
}

void PersFace::GetFaceTexte(BaseDD* base) const {
    GetFaceTexte(base, nullptr);
}

void PersFace::GetFaceTexte(BaseDD* base, Projection* projection) const {
    Source source(fAttribut);
    const GenresResultat& g = gGenresResultat;
    if (!base || source.GetType() != BaseDD::kTypeTexte || !g.tailleCopieTexte ||
        !g.construitCopieTexte) {
        KOR_SET_BUG(0, kClasse);
        return;
    }
    // The size is asked of the source itself, since it varies with the text copied.
    const uint32_t taille = g.tailleCopieTexte(*source.Get());
    if (projection) {
        // A temporary copy, never registered, in a local record, flattened by the base.
        std::vector<std::max_align_t> place((taille + sizeof(std::max_align_t) - 1) /
                                            sizeof(std::max_align_t));
        ElemBase* texte =
            g.construitCopieTexte(place.data(), taille, base, *source.Get(), fTexte.GetOrigine(),
                                  fTexte.GetHauteur(), fTexte.GetLargeur(), true);
        if (!texte) {
            KOR_SET_BUG(0, kClasse);
            return;
        }
        base->CreerTexte(texte, projection);
        texte->~ElemBase();
        return;
    }
    // A size of 0 asks for no record and ends in the failure branch below.
    void* place = taille ? base->GetNouveau(taille) : nullptr;
    ElemBase* texte =
        place ? g.construitCopieTexte(place, taille, base, *source.Get(), fTexte.GetOrigine(),
                                      fTexte.GetHauteur(), fTexte.GetLargeur(), false)
              : nullptr;
    if (!texte) {
        // The unlock pairs with GetNouveau, so it is due only when a record was obtained; the
        // successful path does its own after adding the element.
        if (place) base->Unlock();
        KOR_SET_BUG(0, kClasse);
        return;
    }
    base->AjouterElement(texte, 1, 0);
    base->Unlock();
}

void PersFace::GetFaceCotation(BaseDD* base) const {
    const GenresResultat& g = gGenresResultat;
    // Calls ConvertitCotation directly: going through the two-argument form would come straight
    // back here whenever the hook is missing and the projection null.
    ConvertitCotation(base, g.projectionRien ? g.projectionRien() : nullptr);
}

void PersFace::GetFaceCotation(BaseDD* base, Projection* projection) const {
    if (projection)
        ConvertitCotation(base, projection);
    else
        GetFaceCotation(base);
}

// Both dimension paths end here. A source of another type converts to nothing and raises no
// anomaly, unlike TraceFaceSupport.
void PersFace::ConvertitCotation(BaseDD* base, Projection* projection) const {
    if (!base) return;
    Source source(fAttribut);
    if (source.GetType() == BaseDD::kTypeCotationL)
        base->CreerCotaL(source.Get(), projection);
    else if (source.GetType() == BaseDD::kTypeCotationA)
        base->CreerCotaA(source.Get(), projection);
}
