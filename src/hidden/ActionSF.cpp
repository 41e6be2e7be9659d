/*
 * Turns the faces of a walked surface into elements of a result database. For a mesh, Init obtains
 * a record and holds the base's list, ActionFace4 appends the faces one by one, and Termine
 * registers the record and releases the list. Hatching needs no closing step, as each face becomes
 * its own contour at once. Both flatten the corners before using them.
 */
#include "hidden/ActionSF.h"

#include "foundation/BilanPers.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/GenresResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

XPoint3 ProjeteZ0(const Projection* projection, const XPoint3& p) {
    const GenresResultat& g = gGenresResultat;
    // The point also comes back unchanged when no flattening function is installed in
    // gGenresResultat.
    return projection && g.projeterZ0 ? g.projeterZ0(*projection, p) : p;
}

namespace {

// The flag of a mesh flattened onto a projection plane.
constexpr uint32_t kMeshAplati = 0x80000000;

// The four corners flattened by the projection.
void Projette(const Projection* projection, const XPoint3* coins, XPoint3* out) {
    for (int i = 0; i < 4; ++i)
        out[i] = ProjeteZ0(projection, coins[i]);
}

} // namespace

ActionSF::~ActionSF() = default;

ActionSFMultiFace::~ActionSFMultiFace() {
    Abandonne();
}

void ActionSFMultiFace::Abandonne() {
    // The record was given but never registered: its room is simply reused; the list taken for
    // it is released.
    if (fMesh && fBase) fBase->Unlock();
    fMesh = nullptr;
}

bool ActionSFMultiFace::Init(BaseDD* base, const Attribut& attribut, int32_t n) {
    return Init(base, nullptr, attribut, n);
}

bool ActionSFMultiFace::Init(BaseDD* base, Projection* projection, const Attribut& attribut,
                             int32_t n) {
    // A mesh still pending from an earlier Init must release its own base's list before fBase is
    // overwritten.
    Abandonne();
    fBase = base;
    fProjection = projection;
    const GenresResultat& g = gGenresResultat;
    if (!base || n < 0 || !g.tailleMultiFace) {
        if (projection)
            KOR_SET_BUG(817, "ActionSFPMultiFace");
        else
            KOR_SET_BUG(815, "ActionSFMultiFace");
        return false;
    }
    const uint32_t nq = uint32_t(n);
    // Faces share no corners: n = 3 asks for room for 12 points and 3 faces.
    fMesh = GetMultiFace(*base, g.tailleMultiFace(4 * nq, 0, 0, nq), attribut);
    if (!fMesh) {
        if (projection)
            KOR_SET_BUG(817, "ActionSFPMultiFace");
        else
            KOR_SET_BUG(815, "ActionSFMultiFace");
        return false;
    }
    if (projection) fMesh->FlagON(kMeshAplati);
    return true;
}

bool ActionSFMultiFace::ActionFace4(const XPoint3* coins) {
    const GenresResultat& g = gGenresResultat;
    if (!fMesh || !g.ajouterFacette4) return false;
    XPoint3 p[4];
    Projette(fProjection, coins, p);
    return g.ajouterFacette4(*fMesh, p[0], p[1], p[2], p[3]);
}

void ActionSFMultiFace::Termine() {
    if (!fMesh || !fBase) {
        if (fProjection)
            KOR_SET_BUG(818, "ActionSFPMultiFace");
        else
            KOR_SET_BUG(816, "ActionSFMultiFace");
        return;
    }
    fMesh->SetTailleMax(fMesh->GetTaille());
    fBase->AjouterElement(fMesh, 0, 0);
    fBase->Unlock();
    // Cleared so that the destructor, through Abandonne, does not unlock the base a second time.
    fMesh = nullptr;
}

bool ActionSFHachure::ActionFace4(const XPoint3* coins) {
    XPoint3 p[4];
    Projette(fProjection, coins, p);
    // The test sees the flattened corners, so a rectangle perpendicular to the projection plane
    // can shrink to two distinct points and be refused although its own four corners differ.
    if (fBase && AjouterContour34(*fBase, p, fAttribut, fStyle) != 0) return true;
    // Fewer than three distinct corners, or no room for the contour.
    if (fProjection)
        KOR_SET_BUG(814, "ActionSFPHachure");
    else
        KOR_SET_BUG(813, "ActionSFHachure");
    return false;
}
