/*
 * Gives the plain facet its size arithmetic, copying and output, around a surface whose cut lists
 * the visible sub-facets. The initialisers set attribute, colours and corners, then the cut, and
 * forget the stored size. For output, the base class's sweep hands each visible sub-facet to a
 * small visitor that writes it into a mesh of the result database. Lit and unlit, projected and
 * unprojected forms share that path and differ in the attribute passed, the flattening, and
 * whether an empty mesh is kept.
 */
#include "hidden/PersFac.h"

#include "foundation/BilanPers.h"
#include "foundation/Visibilite.h"
#include "hidden/ActionSF.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/GenresResultat.h"
#include "hidden/PFace4.h"
#include "hidden/PersGroupe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ProcAction.h"

#include <new>

namespace {

constexpr const char* kClasse = "PersFac";

// Mesh flag of the meshes made from facets.
constexpr uint32_t kMultiFaceResultat = 0x80000000;

// A visitor that adds each face it receives to a mesh, flattened by the projection when one is
// given.
class ActionAjouteFacette : public ProcAction {
public:
    ActionAjouteFacette(ElemBase& mesh, const Projection* projection)
        : fMesh(mesh), fProjection(projection) {}
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override {
        const GenresResultat& g = gGenresResultat;
        // Without an installed face function the face is dropped, and the sweep receives the same
        // answer 0 as after an addition.
        if (!g.ajouterFacette4) return 0;
        g.ajouterFacette4(fMesh, ProjeteZ0(fProjection, a), ProjeteZ0(fProjection, b),
                          ProjeteZ0(fProjection, c), ProjeteZ0(fProjection, d));
        return 0;
    }

private:
    ElemBase& fMesh;
    const Projection* fProjection;
};

} // namespace

uint32_t PersFac::TailleFixe() {
    // The cut is excluded here because its size depends on its entry count and is added
    // separately.
    return uint32_t(sizeof(PersFac) - sizeof(CoupFac));
}

uint32_t PersFac::EvalueTaille() {
    return Aligne(TailleFixe() + CoupFac::EvalueTaille(CoupFac::kMinCoupure));
}

PersFac::PersFac() {
    Init();
}

void PersFac::Init() {
    SetAttribut();
    InitCouleurs();
    const XPoint3 origine[4] = {};
    InitRectangle(origine);
    // Unlike an empty circle, whose cut is unset, an empty facet starts out wholly hidden.
    fCoupe.Init(kCA);
    OublieTaille();
}

void PersFac::Init(const XPoint3* points, const Attribut& attribut) {
    SetAttribut(attribut);
    InitCouleurs();
    InitContour(points);
}

void PersFac::Init(const XPoint3* points) {
    SetAttribut();
    InitCouleurs();
    InitContour(points);
}

void PersFac::Init(const PFace4& face, const Attribut& attribut) {
    Init(face.GetPoints(), attribut);
}

void PersFac::Init3(const XPoint3* points) {
    SetAttribut();
    InitCouleurs();
    SetContour3(points);
    // The cut works on the square of four corners, so a triangle is that square with the half
    // beyond corners 0, 1 and 2 hidden.
    fCoupe.InitDemi(2);
    OublieTaille();
}

void PersFac::Init(const PersFac& other) {
    Init(other, other.fCoupe);
}

void PersFac::Init(const PersFac& other, const CoupFac& coupe) {
    CopieGeometrie(other);
    // Init(other) passes the other's own cut; when other is this facet, the test avoids copying
    // the cut onto itself.
    if (&coupe != &fCoupe) fCoupe.Init(coupe);
    OublieTaille();
}

uint32_t PersFac::CalculTaille() const {
    return CalculTailleAvec(TailleFixe());
}

void PersFac::SetTaille(uint32_t n) {
    SetTailleAvec(n, TailleFixe());
}

void PersFac::SetVraieTaille() {
    SetVraieTailleAvec(TailleFixe());
}

uint32_t PersFac::GetTailleCopie() const {
    return GetTailleCopieAvec(TailleFixe());
}

PersObj* PersFac::Copie(void* place, uint32_t capacite) const {
    if (capacite < EvalueTaille()) return nullptr;
    auto* copie = new (place) PersFac();
    // The room must be set before Init copies the cut into it. The caller owns the place, and a
    // capacity below the minimum was refused before anything was built there.
    copie->SetTaille(capacite);
    copie->Init(*this);
    return copie;
}

bool PersFac::SaveNewDecoupage(PersGroupe& groupe, const CoupFac& coupe) const {
    // The copy in the group takes this facet's surface with the given cut, and the facet itself is
    // unchanged.
    return groupe.AjouteFac(*this, coupe);
}

// ---- Drawing

void PersFac::Trace(TDessin* dessin) const {
    TraceFaceSimple(dessin);
}

void PersFac::TraceSur(TDessin* dessin, uint8_t eclaire) const {
    if (eclaire)
        TraceFaceEclairee(dessin);
    else
        TraceFaceSimple(dessin);
}

// ---- Elements

void PersFac::AjouteMultiFace(BaseDD& base, const Attribut& attribut, Projection* projection,
                              bool toujours) const {
    const GenresResultat& g = gGenresResultat;
    const uint32_t n = uint32_t(GetNbSousFacette());
    // Room is reserved for four separate points per sub-facet, triangles included: 3 sub-facets
    // ask for 12 points and 3 faces.
    const uint32_t taille = g.tailleMultiFace ? g.tailleMultiFace(4 * n, 0, 0, n) : 0;
    ElemBase* mesh = ::GetMultiFace(base, taille, attribut);
    if (!mesh) {
        KOR_SET_BUG(projection ? 312 : 311, kClasse);
        return;
    }
    mesh->FlagON(kMultiFaceResultat);
    ActionAjouteFacette ajoute(*mesh, projection);
    BalayageSousFac(ajoute);
    // The reservation was an upper estimate, so the mesh is trimmed once filled and before it is
    // added. A projected mesh keeps its full room.
    if (!projection) mesh->SetTailleMax(mesh->GetTaille());
    // Flattening can leave no face at all, for instance when the facet is seen edge-on.
    if (projection && !toujours && mesh->EstVide()) {
        // Not registered: its room is simply reused.
        base.Unlock();
        return;
    }
    // Both exits reached with a mesh unlock the base, and only after the last use of the mesh.
    base.AjouterElement(mesh, 0, 0);
    base.Unlock();
}

void PersFac::GetBDD(BaseDD* base) const {
    if (base) AjouteMultiFace(*base, fAttribut, nullptr, true);
}

void PersFac::GetBDD(BaseDD* base, Projection* projection) const {
    if (base) AjouteMultiFace(*base, fAttribut, projection, false);
}

void PersFac::GetBDDLum(BaseDD* base, uint8_t eclaire) const {
    if (eclaire)
        AjouteMultiFaceEclairee(base, nullptr);
    else
        GetBDDSeg(base);
}

void PersFac::GetBDDLum(BaseDD* base, Projection* projection, uint8_t eclaire) const {
    if (eclaire)
        AjouteMultiFaceEclairee(base, projection);
    else
        GetBDDSeg(base, projection);
}

void PersFac::AjouteMultiFaceEclairee(BaseDD* base, Projection* projection) const {
    // Tested before the base, so the anomaly is recorded even when no base is given.
    if (fAttribut.EstVide()) {
        KOR_SET_BUG(projection ? 771 : 770, kClasse);
        return;
    }
    // The lit colour goes into a copy, leaving the facet's own attribute as it was for later unlit
    // output. Only corner 0 is read, so the whole mesh has one colour even if the corners differ.
    Attribut lumiere;
    lumiere.Init(fAttribut);
    lumiere.SetCouleurFac(GetCouleurCoin(0));
    // Passing true keeps a lit mesh even when the projection has left it empty, unlike the unlit
    // projected form.
    if (base) AjouteMultiFace(*base, lumiere, projection, true);
}
