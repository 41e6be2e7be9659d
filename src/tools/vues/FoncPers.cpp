/*
 * Computes cameras from clicks and hands them to the drawing. FoncPers and FoncAxo collect a
 * target and an observer, preview them in ReticuleCamera, then in Do write them into a stored view
 * and ask for that view, FoncPers by way of its dialog when one is installed. FoncChoixProj works
 * on the current camera instead: it notes the projected press point, then moves and turns the
 * camera from it at once. VecteurHauteur serves both the previews and the final cameras, so the
 * two must keep using it alike.
 */
#include "tools/vues/FoncPers.h"

#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/ClutColors.h"
#include "foundation/Hooks.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/ProjParam.h"
#include "tools/commun/FabriqueFonction.h"

#include <cmath>
#include <memory>

namespace {

constexpr int16_t kNiveauVue = 3;
constexpr int16_t kVueAxo = cmd::kVueAxonometrique;
constexpr int16_t kVueConique = cmd::kVuePerspective;
constexpr int16_t kOutilMarche = cmd::kOutilMarche;

// Works on a copy of v. A null vector has no direction to scale and comes back unchanged, so
// callers can add the result without a test of their own.
XVecteur3 Longueur(XVecteur3 v, double longueur) {
    if (v.EstVide()) return v;
    return v.Normer(longueur);
}

// Marker kinds of the camera tools.
constexpr int32_t kMarqueCible = 6;
constexpr int32_t kMarqueObs = 2;

void Marque(TDessin& dessin, const XPoint3& p, int32_t kind) {
    dessin.DrawMarker(&p, kind, ColorFromClut(0));
}

} // namespace

// The direction comes from the projected points, but the length comes from the model points: s =
// (0,0,0) and u = (3,4,0) give a height of 5. A null normal, or no drawing, gives a null height.
XVecteur3 VecteurHauteur(TDessin* dessin, const XPoint3& s, const XPoint2& sP, const XPoint3& u,
                         const XPoint2& uP) {
    if (!dessin) return XVecteur3(0, 0, 0);
    const XVecteur3 n = FonctionT::CalculNewVecNormal(dessin, sP, uP);
    return Longueur(n, (u - s).Norme());
}

// ---- FoncPers

FoncPers::FoncPers(uint32_t number) {
    fNumero = number;
    fNbClickMax = number == cmd::kCameraPerspectiveHauteur ? 3 : 2;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

void FoncPers::Reticule(XPoint3& point) {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    // The cross-hair serves the first click only; after that the camera lines alone follow the
    // cursor.
    if (fNbClick == 0) FonctionT::Reticule(point);
    // The lines and markers in one drawing path.
    dessin->StartPath();
    ReticuleCamera(*dessin, point);
    dessin->EndPath();
}

// Previews the camera that Do would store, so the heights and their fallback values here must stay
// equal to those in Do.
void FoncPers::ReticuleCamera(TDessin& dessinRef, const XPoint3& point) {
    TDessin* dessin = &dessinRef;
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    const PersParam* pers = prefs ? prefs->GetPersParam() : nullptr;
    // In the variant with a height click both lifts are null, so the first two stages show the
    // markers on the clicked points themselves.
    const bool hauteurs = fNumero != cmd::kCameraPerspectiveHauteur;
    const XVecteur3 hCible = hauteurs ? Longueur(n, pers ? pers->fHauteurCible : 168000)
                                      : XVecteur3(0, 0, 0);
    const XVecteur3 hObs =
        hauteurs ? Longueur(n, pers ? pers->fHauteurObs : 168000) : XVecteur3(0, 0, 0);
    if (fNbClick == 0) {
        const XPoint3 k = point + hCible;
        dessin->DrawSeg(point, k, 1);
        Marque(*dessin, k, kMarqueCible);
        return;
    }
    XPoint3 a;
    GetPnt3(&a, 1);
    if (fNbClick == 1) {
        const XPoint3 a2 = a + hCible;
        dessin->DrawSeg(a, a2, 1);
        Marque(*dessin, a2, kMarqueCible);
        const XPoint3 k = point + hObs;
        dessin->DrawSeg(a2, k, 1);
        dessin->DrawSeg(k, point, 1);
        Marque(*dessin, k, kMarqueObs);
        return;
    }
    XPoint3 b;
    GetPnt3(&b, 2);
    XPoint2 bP;
    GetPnt2(&bP, 2);
    // One height lifts both ends, so the line of sight stays parallel to the line between the two
    // clicks.
    const XVecteur3 h = VecteurHauteur(dessin, b, bP, point, GetLastPnt2());
    dessin->DrawSeg(a, a + h, 1);
    dessin->DrawSeg(b + h, a + h, 1);
    dessin->DrawSeg(b + h, b, 1);
    Marque(*dessin, a + h, kMarqueCible);
    Marque(*dessin, b + h, kMarqueObs);
}

int16_t FoncPers::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    Photo camera;
    // Starts from the stored view 2, so that whatever is not set below keeps its value.
    dessin->GetPhoto(2, &camera);
    XPoint3 a, b;
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    if (fNumero == cmd::kCameraPerspectiveHauteur) {
        XPoint3 c;
        GetPnt3(&c, 3);
        XPoint2 bP, cP;
        GetPnt2(&bP, 2);
        GetPnt2(&cP, 3);
        const XVecteur3 h = VecteurHauteur(dessin, b, bP, c, cP);
        camera.SetCible(a + h);
        camera.SetObs(b + h);
    } else {
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanTravail(o, n);
        PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
        const PersParam* pers = prefs ? prefs->GetPersParam() : nullptr;
        const double cible = pers ? pers->fHauteurCible : 168000;
        const double oeil = pers ? pers->fHauteurObs : 168000;
        camera.SetCible(a + Longueur(n, cible));
        camera.SetObs(b + Longueur(n, oeil));
    }
    camera.SetEchelle(dessin->numerateur, dessin->denominateur);
    camera.SetCentre(dessin->centre);
    // The camera must be stored before the dialog opens, since the dialog edits stored view 2 and
    // not this local copy.
    dessin->SetPhoto(2, camera);
    DialEditPers();
    return 0;
}

FoncPers::Dialogue FoncPers::gDialogue = nullptr;

// Passing null removes the dialog and clears the hook's mark; DialEditPers then posts the two
// commands itself.
void FoncPers::InstallDialogue(Dialogue dialogue) {
    gDialogue = dialogue;
    MarkHook(Hook::kDialoguePers, dialogue != nullptr);
}

// Without a document nothing is asked for, but the camera stored by Do remains.
void FoncPers::DialEditPers() {
    if (!fDoc) return;
    if (TDessin* dessin = GetDessin(); gDialogue && dessin) {
        gDialogue(fDoc->GetDoc(), *dessin);
        return;
    }
    fDoc->PosterCommande(kOutilMarche);
    fDoc->PosterCommande(kVueConique);
}

// ---- FoncAxo

FoncAxo::FoncAxo() {
    fNumero = cmd::kCameraAxonometrique;
    fNbClickMax = 3;
    // Lets the height click fall on the observer click, where the distance, and so the height, is
    // zero.
    fPointIdem = 1;
    fWantsMouseUp = 0;
}

void FoncAxo::Reticule(XPoint3& point) {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    if (fNbClick == 0) FonctionT::Reticule(point);
    dessin->StartPath();
    ReticuleCamera(*dessin, point);
    dessin->EndPath();
}

void FoncAxo::ReticuleCamera(TDessin& dessinRef, const XPoint3& point) {
    TDessin* dessin = &dessinRef;
    if (fNbClick == 0) {
        Marque(*dessin, point, kMarqueCible);
        return;
    }
    XPoint3 a;
    GetPnt3(&a, 1);
    Marque(*dessin, a, kMarqueCible);
    if (fNbClick == 1) {
        dessin->DrawSeg(a, point, 1);
        Marque(*dessin, point, kMarqueObs);
        return;
    }
    XPoint3 s;
    GetPnt3(&s, 2);
    XPoint2 sP;
    GetPnt2(&sP, 2);
    // Only the observer is lifted; the target stays on its clicked point, unlike in FoncPers.
    const XPoint3 obs = s + VecteurHauteur(dessin, s, sP, point, GetLastPnt2());
    dessin->DrawSeg(obs, a, 1);
    Marque(*dessin, obs, kMarqueObs);
    dessin->DrawSeg(obs, s, 1);
}

int16_t FoncAxo::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin) return -1;
    XPoint3 cible, s, u;
    GetPnt3(&cible, 1);
    GetPnt3(&s, 2);
    GetPnt3(&u, 3);
    XPoint2 sP, uP;
    GetPnt2(&sP, 2);
    GetPnt2(&uP, 3);
    const XPoint3 obs = s + VecteurHauteur(dessin, s, sP, u, uP);
    // An observer on the target has no direction of sight: the stored view 1 is left as it was and
    // no view is asked for.
    if (obs == cible) return 0;
    Photo camera;
    dessin->GetPhoto(1, &camera);
    camera.SetCible(cible);
    camera.SetObs(obs);
    dessin->SetPhoto(1, camera);
    if (fDoc) fDoc->PosterCommande(kVueAxo);
    return 0;
}

// ---- FoncChoixProj

FoncChoixProj::FoncChoixProj(uint32_t number) {
    fNumero = number;
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
}

void FoncChoixProj::Reticule(XPoint3& point) {
    TDessin* dessin = GetDessin();
    if (!dessin) return;
    Marque(*dessin, point, 5);
    Marque(*dessin, point, 1);
}

int16_t FoncChoixProj::DoMouseDown() {
    // Stored before the base class handles the press, so that any Do it leads to reads this press
    // and not the one before.
    if (TDessin* dessin = GetDessin()) fPresse = dessin->Projette(LastPt());
    return FonctionT::DoMouseDown();
}

int16_t FoncChoixProj::Do() {
    fNbClick = 0;
    TDessin* dessin = GetDessin();
    if (!dessin || !dessin->GetProj()) return -1;
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    const ProjParam* proj = prefs ? prefs->GetProjParam() : nullptr;
    // The sign of the step is dropped because the sense of the walk comes from the switch below.
    // Without settings the walk is 50000 long, horizontal and towards the click, and the target
    // moves along.
    const double pas = proj ? std::fabs(proj->fPas.Get()) : 50000;
    const uint8_t horizontal = proj ? proj->fSwitch[0] : 1;
    const uint8_t vers = proj ? proj->fSwitch[1] : 1;
    const uint8_t cibleFixe = proj ? proj->fSwitch[3] : 0;
    XPoint3 obs = dessin->GetObsClic();
    XPoint3 cible;
    XVecteur3 n;
    dessin->GetPlanProj(cible, n);
    const XPoint3 q = dessin->GetProj()->DeProjette(fPresse);
    // Taken before the observer moves: its length is the viewing distance restored further down.
    const XVecteur3 w = cible - obs;
    XVecteur3 u = Longueur(q - obs, pas);
    // The height is dropped after scaling, so a sloping step gets shorter: 50000 along (3,0,4) is
    // (30000,0,40000), which leaves (30000,0,0).
    if (horizontal) u.z = 0;
    // With Option held the observer stays in place and the click can only turn the view.
    if (!(fDoc && fDoc->IsOptionDown())) {
        if (vers)
            obs = obs + u;
        else
            obs = obs - u;
    }
    // The new target lies in the click's direction, even when stepping away, at the old viewing
    // distance: if that was 200000, it is again 200000 from the moved observer. With a fixed
    // target, or a horizontal step that came out null, the old target is kept.
    u = Longueur(u, w.Norme());
    if (!cibleFixe && !u.EstVide()) cible = obs + u;
    dessin->ResetPhoto(cible, obs);
    if (fDoc) fDoc->RedessinerVue(kNiveauVue);
    return 0;
}

void EnregistrerOutilsCamera() {
    // Both numbers share one maker, which passes the command on because the constructor chooses
    // between two and three clicks from it.
    for (int16_t n : {int16_t(cmd::kCameraPerspective), int16_t(cmd::kCameraPerspectiveHauteur)})
        EnregistreFonction(n, [](int16_t c) { return std::make_unique<FoncPers>(uint32_t(c)); });
    EnregistreFonction(cmd::kCameraAxonometrique,
                       [](int16_t) { return std::make_unique<FoncAxo>(); });
}
