/*
 * Draws model geometry on a 2D device: points go through the current projection, segments are
 * first cut in space by the active clip list, and the result goes to TDessin2D. Each stored view
 * keeps a camera and a scale; selecting one builds its projection and then sets the scale, which
 * derives the clip lists from the visible rectangle. The projection must therefore be in place
 * before the scale is set. A null clipActif marks the lists as stale and forces SetScale to
 * rebuild them. The rest fits the scale to a database, exchanges working planes and prepares the
 * hidden-line parameters.
 */
#include "drawing/TDessin.h"

#include "drawing/ProcDessin.h"
#include "drawing/ProcDessinGL.h"
#include "drawing/Projection.h"
#include "drawing/TraceGL.h"

#include "foundation/Visibilite.h"
#include "foundation/XPlan.h"
#include "hidden/CoupSeg.h"
#include "hidden/EqListe.h"
#include "hidden/PrmCoupe.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

#include <GL/gl.h>

#include <new>

namespace {

// Every stored view starts looking at 1 m above the origin from far above one corner, at 1/5000.
const XPoint3 kCibleInitiale(0, 0, 100000);
const XPoint3 kObsInitial(1000000, -1000000, 1100000);

// The list is constructed inside storage the caller owns, so it must be ended by an explicit
// destructor call and never by delete.
EqListe* NouvelleListe(char* zone) {
    auto* liste = new (zone) EqListe();
    liste->Init(TDessin::kTailleClip, kCA);
    return liste;
}

} // namespace

TDessin::TDessin() {
    // The three lists must exist before SelectPhoto below, which reaches SetScale and fills them.
    clipFenetre = NouvelleListe(zoneFenetre);
    clipCoupe = NouvelleListe(zoneCoupe);
    clipSection = NouvelleListe(zoneSection);
    for (uint32_t i = 0; i < kNbPhotos; ++i)
        photos[i] = Photo(kCibleInitiale, kObsInitial, 1, 5000, XPoint2(0, 0));
    // These two observers stand at the target's height, 100000, so views 5 and 6 look
    // horizontally, one along x and the other along y.
    photos[5].SetObs(XPoint3(-1000, 0, 100000));
    photos[6].SetObs(XPoint3(0, -1000, 100000));
    indexPhoto = 0;
    SelectPhoto(0, photos[0]);
    if (HasOpenGL()) {
        procDessinGLS = new ProcDessinGLS(this, 1);
        procDessinGL = new ProcDessinGL(this, 2);
    }
    greenGLPerime = 1;
    procDessin = new ProcDessin(this, 1);
}

TDessin::~TDessin() {
    delete projection;
    delete projectionPrecedente;
    delete prmPers;
    // The lists live in the object's own zones, so their destructors are called directly and no
    // memory is released.
    clipFenetre->~EqListe();
    clipCoupe->~EqListe();
    clipSection->~EqListe();
    delete procDessinGLS;
    delete procDessinGL;
    procDessinGLS = nullptr;
    procDessinGL = nullptr;
    delete procDessin;
    procDessin = nullptr;
}

// ---- Projection and points

int16_t TDessin::GetTypeProj() const {
    return projection ? int16_t(projection->GetType()) : int16_t(0);
}

bool TDessin::IsProjVerticale() const {
    return projection && projection->IsVerticale();
}

XPoint2 TDessin::Projette(const XPoint3& p) const {
    return projection ? projection->Projette(p) : XPoint2(p.x, p.y);
}

XPoint3 TDessin::GetObsClic() const {
    return projection ? projection->GetObsClic() : XPoint3();
}

int16_t TDessin::User3ToDeviceCoord(const XPoint3* points, DevPointReel* out, int32_t n) const {
    if (!projection) return 1;
    int16_t r = 0;
    for (int32_t i = 0; i < n; ++i) {
        const XPoint2 q = projection->Projette(points[i]);
        // The codes are combined, so one failing point shows in the answer while the remaining
        // points are still converted.
        r = int16_t(r | UserToDeviceCoord(&q, &out[i], 1));
    }
    return r;
}

void TDessin::MoveTo(const XPoint3* p) {
    const XPoint2 q = Projette(*p);
    MoveTo2(q.x, q.y, 1);
}

void TDessin::LineTo(const XPoint3* p) {
    const XPoint2 q = Projette(*p);
    LineTo2(q.x, q.y);
}

void TDessin::DrawPLine(const XPoint3* points, int32_t n, uint8_t closed) {
    if (n < 1) return;
    if (closed) {
        // Starting from the last point closes the outline with n lines: four points give 3-0, 0-1,
        // 1-2, 2-3. The open form draws n - 1 lines.
        MoveTo(&points[n - 1]);
        for (int32_t i = 0; i < n; ++i)
            LineTo(&points[i]);
    } else {
        MoveTo(&points[0]);
        for (int32_t i = 1; i < n; ++i)
            LineTo(&points[i]);
    }
}

void TDessin::FillArea(const XPoint3* points, int32_t n) {
    if (n < 1 || n > GetNBPointsMaxContour()) return;
    std::vector<XPoint2> plan(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        plan[size_t(i)] = Projette(points[i]);
    TDessin2D::FillArea(plan.data(), n);
}

void TDessin::FillPolygone(const XPoint3* points, int32_t n, uint32_t colour, uint32_t pattern) {
    if (!points || n < 3) return;
    // The brush in force is saved and selected again after the fill, even when FillArea refuses
    // the contour, so the caller's later drawing keeps it.
    const uint32_t motifSauve = motif, couleurBrosse = couleur;
    SelectBrush(pattern, colour);
    FillArea(points, n);
    SelectBrush(motifSauve, couleurBrosse);
}

void TDessin::DrawMarker(const XPoint3* p, int32_t type, uint32_t colour) {
    // Only the first mask after the list's global entry is asked.
    const EqPers* premier = clipActif ? clipActif->GetFirst() : nullptr;
    if (premier && premier->VoirP(*p) == kCA) return;
    const XPoint2 q = Projette(*p);
    TDessin2D::DrawMarker(&q, type, colour);
}

// ---- Segments

bool TDessin::CouperSegment(const EqListe* liste, const XPoint3& a, const XPoint3& b, XPoint3& s,
                            XPoint3& e) const {
    // Without a list nothing is cut, and the whole segment counts as visible.
    if (!liste) {
        s = a;
        e = b;
        return true;
    }
    CoupSeg coupe;
    coupe.SetMaxCoupure(CoupSeg::kMinCoupure);
    coupe.Init(kVI);
    const XPoint3 points[2] = {a, b};
    liste->Couper(points, coupe);
    // Unless exactly one visible piece remains, the segment is dropped and s and e are left as
    // they were.
    if (coupe.GetNbSousSegment() != 1) return false;
    // The cut positions are expressed in units of kFin, so the division gives a fraction of the
    // segment. A start at a quarter of kFin on a segment from (0, 0, 0) to (8, 0, 0) gives s = (2,
    // 0, 0).
    const double t0 = double(coupe.GetDebutSousSegment(0)) / CoupSeg::kFin;
    const double t1 = double(coupe.GetFinSousSegment(0)) / CoupSeg::kFin;
    const XVecteur3 d = b - a;
    // An end that was not cut is copied, not recomputed, so rounding cannot separate segments that
    // share it.
    s = t0 == 0 ? a : a + d * t0;
    e = t1 == 1 ? b : a + d * t1;
    return true;
}

namespace {

// The projected polyline of a (visible) piece: a move with the flag and lines through the rest.
void TracerPiece(TDessin& dessin, const XPoint3& s, const XPoint3& e, uint8_t flag) {
    if (!dessin.projection) return;
    constexpr int32_t kMax = 10;
    XPoint2 points[kMax];
    // Projetter writes as many points as the projection's GetNbPoint answers, so a kind must not
    // answer more than the kMax it is given.
    const int32_t n = dessin.projection->Projetter(s, e, points, kMax);
    if (n < 1) return;
    dessin.MoveTo2(points[0].x, points[0].y, flag);
    for (int32_t i = 1; i < n; ++i)
        dessin.LineTo2(points[i].x, points[i].y);
}

} // namespace

void TDessin::DrawSeg(const XPoint3& a, const XPoint3& b, uint8_t flag) {
    if (UseOpenGL()) {
        // Model coordinates: the camera of the view projects and the clip plane cuts.
        glBegin(GL_LINES);
        glVertex3d(a.x, a.y, a.z);
        glVertex3d(b.x, b.y, b.z);
        glEnd();
        return;
    }
    XPoint3 s, e;
    // The cut is made in space, before projecting, since the clip list works on model points.
    if (!CouperSegment(clipActif, a, b, s, e)) return;
    TracerPiece(*this, s, e, flag);
}

void TDessin::DrawSegTrav(const XPoint3& a, const XPoint3& b) {
    XPoint3 s, e;
    // Uses the window's list and not clipActif, so the working-plane cuts of views 3 and 4 do not
    // trim these segments.
    if (!CouperSegment(clipFenetre, a, b, s, e)) return;
    TracerPiece(*this, s, e, 1);
}

void TDessin::DrawSegSansClip(const XPoint3& a, const XPoint3& b) {
    StartPath();
    TracerPiece(*this, a, b, 1);
    EndPath();
}

// Draws the edges of a box, skipping those of no length and those that project onto an edge
// already kept, in either direction. Seen in plan, an upright box keeps 8 edges: the 4 of its
// first face and the 4 vertical ones, each reduced to a distinct point.
void TDessin::DrawOptBlocTrav(const XPoint3* c) {
    // Corners 0 to 3 go round one face and 4 to 7 round the opposite one, with corner k joined to
    // k + 4. A repeated entry is dropped by the comparison of projected ends.
    static constexpr int kAretes[13][2] = {{0, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                           {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    int retenues[12];
    XPoint2 bouts[12][2];
    int n = 0;
    for (const auto& arete : kAretes) {
        // Both arrays hold 12 entries, so the loop stops before writing past them.
        if (n >= 12) break;
        const XPoint3& a = c[arete[0]];
        const XPoint3& b = c[arete[1]];
        if (a == b) continue;
        const XPoint2 pa = Projette(a), pb = Projette(b);
        bool deja = false;
        for (int k = 0; k < n && !deja; ++k)
            deja = (bouts[k][0] == pa && bouts[k][1] == pb) ||
                   (bouts[k][0] == pb && bouts[k][1] == pa);
        if (deja) continue;
        bouts[n][0] = pa;
        bouts[n][1] = pb;
        // The index comes from the entry's address, which works because arete is a reference into
        // the table; a copy would break it.
        retenues[n++] = int(&arete - kAretes);
    }
    StartPath();
    for (int k = 0; k < n; ++k)
        DrawSegTrav(c[kAretes[retenues[k]][0]], c[kAretes[retenues[k]][1]]);
    EndPath();
}

// ---- Stored views

void TDessin::GetPhoto(uint32_t i, Photo* photo) const {
    // A bad index or a null pointer leaves the caller's photo unchanged.
    if (i < kNbPhotos && photo) *photo = photos[i];
}

void TDessin::SetPhoto(uint32_t i, const Photo& photo) {
    if (i < kNbPhotos) photos[i] = photo;
}

void TDessin::SetPhotoScale() {
    if (indexPhoto >= kNbPhotos) return;
    photos[indexPhoto].SetCentre(centre);
    photos[indexPhoto].SetEchelle(numerateur, denominateur);
}

void TDessin::InitProjectionPhoto(uint32_t i, const Photo& demandee) {
    if (i >= kNbPhotos) return;
    // A copy: the camera given may be the stored one, which rebuilding the clip volume rewrites
    // with the scale the 2D device has before this view's is applied.
    const Photo photo = demandee;
    indexPhoto = i;
    photos[i] = photo;
    vuesMontrees[i] = true;
    // View 3 cuts at the working plane and view 4 shows the section itself; the other views clip
    // to the window alone.
    typeClip = i == 3 ? 2 : i == 4 ? 3 : 0;
    XPlan plan(XPoint3(0, 0, 0), XVecteur3(0, 0, 1));
    // The current working plane is passed on to the new projection, whose initialiser would
    // otherwise leave it at z = 0. The first view has none to inherit and uses z = 0.
    if (projection) projection->GetPlanTravail(plan);
    std::unique_ptr<Projection> nouvelle = photos[i].InitProjection(i, plan);
    if (nouvelle) {
        // The drawing owns both projections: the older one is freed and the current one becomes
        // the previous. If no new projection is made, both stay.
        delete projectionPrecedente;
        projectionPrecedente = projection;
        projection = nouvelle.release();
    }
    // Marks the clip lists as stale. Without this, SetScale could take its shortcut when the new
    // view has the same scale, and keep lists built for the old projection.
    MiseAJourClipVol();
    const XPoint2 c = photo.GetCentre();
    SetScale(&c, photo.GetNumerateur(), photo.GetDenominateur(), 0);
    // The camera as given, whatever a refused scale left in it.
    photos[i] = photo;
}

void TDessin::SelectPhoto(uint32_t i, const Photo& demandee) {
    // The argument may be the stored view itself, as in the constructor, and SetScale writes into
    // that view; the copy keeps the requested values.
    const Photo photo = demandee;
    InitProjectionPhoto(i, photo);
    const XPoint2 c = photo.GetCentre();
    SetScale(&c, photo.GetNumerateur(), photo.GetDenominateur(), 1);
    // Aims the projection at the stored camera. This leaves the working plane inherited above
    // untouched.
    if (projection) projection->NProj(photo.GetObs(), photo.GetCible());
}

void TDessin::SelectPhoto(uint32_t i) {
    if (i >= kNbPhotos) return;
    const Photo copie = photos[i];
    SelectPhoto(i, copie);
}

void TDessin::ResetPhoto(const XPoint3& cible, const XPoint3& observateur) {
    // View 0 is not re-aimed: the call does nothing for it.
    if (indexPhoto == 0 || indexPhoto >= kNbPhotos) return;
    if (projection) projection->NProj(observateur, cible);
    // The stored camera follows the projection, so selecting this view again shows the same thing.
    photos[indexPhoto].SetCible(cible);
    photos[indexPhoto].SetObs(observateur);
    SetPhotoScale();
}

// ---- Clip state

void TDessin::MiseAJourClipVol() {
    nouveauClip = 1;
    // Clearing the pointer defeats the shortcut at the top of SetScale, which would otherwise see
    // an unchanged scale and return.
    clipActif = nullptr;
    // A copy, so that the argument does not point at the member that setting the scale may
    // rewrite.
    const XPoint2 c = centre;
    SetScale(&c, numerateur, denominateur, 0);
}

int16_t TDessin::SetScale(const XPoint2* c, int32_t num, int32_t den, uint8_t keepOld) {
    // An unchanged scale costs nothing as long as the lists are current; a null centre never takes
    // this shortcut.
    if (clipActif && c && *c == centre && num == numerateur && den == denominateur) return 0;
    const int16_t err = TDessin2D::SetScale(c, num, den, keepOld);
    // On a refusal this function stops before touching the stored view or the clip lists.
    if (err != 0) return err;
    if (indexPhoto < kNbPhotos) {
        photos[indexPhoto].SetEchelle(num, den);
        if (c) photos[indexPhoto].SetCentre(*c);
    }
    if (!projection) return 0;
    const Rect2& r = rectVisible;
    // A rectangle with neither width nor height spans no volume, so the lists are not rebuilt.
    if (r.xMax - r.xMin == 0 && r.yMax - r.yMin == 0) return 1;
    // The corners go round the visible rectangle in order, since they form the contour on the
    // projection plane from which the clip volume is built.
    const XPoint3 coins[4] = {projection->DeProjette(XPoint2(r.xMin, r.yMin)),
                              projection->DeProjette(XPoint2(r.xMax, r.yMin)),
                              projection->DeProjette(XPoint2(r.xMax, r.yMax)),
                              projection->DeProjette(XPoint2(r.xMin, r.yMax))};
    volumeClip.Init(coins, 4);
    const PVec3 obs = projection->GetObs();
    // The lists are reused from one scale to the next, so they are restarted before new facets are
    // added; otherwise the old ones would pile up.
    for (EqListe* liste : {clipFenetre, clipCoupe, clipSection}) {
        liste->Init(kCA);
        liste->AjouteFixe(kPA);
    }
    XPoint3 o;
    XVecteur3 n;
    projection->GetPlanTravail(o, n);
    // Two planes come from the working plane, with opposite normals and the same offset. The
    // section list takes both, to hold what lies at the plane, while the cut list takes just the
    // reversed one.
    XPlan p1(o, n);
    p1.Ecarter(-1);
    XPlan p2(o, -n);
    p2.Ecarter(-1);
    clipCoupe->AjouteFac(1, &p2);
    clipSection->AjouteFac(1, &p2);
    clipSection->AjouteFac(1, &p1);
    volumeClip.SetClip();
    volumeClip.CalculEqV(*clipFenetre, obs);
    volumeClip.CalculEqV(*clipCoupe, obs);
    clipActif = typeClip == 2 ? clipCoupe : typeClip == 3 ? clipSection : clipFenetre;
    nouveauClip = 1;
    return 0;
}

// ---- Working plane

bool TDessin::GetPlanTravail(XPoint3& origine, XVecteur3& normale) const {
    // Without a projection the arguments are left untouched, so the answer must be tested before
    // they are used.
    if (!projection) return false;
    projection->GetPlanTravail(origine, normale);
    return true;
}

bool TDessin::GetPlanTravail(PlanProj& plan) const {
    if (!projection) return false;
    projection->GetPlanTravail(plan);
    return true;
}

bool TDessin::GetPlanTravail(XPlan& plan) const {
    if (!projection) return false;
    projection->GetPlanTravail(plan);
    return true;
}

bool TDessin::GetPlanProj(XPoint3& origine, XVecteur3& normale) const {
    if (!projection) return false;
    projection->GetPlanProj(origine, normale);
    return true;
}

void TDessin::SetPlanTravail(const XPoint3& origine, const XVecteur3& normale) {
    if (projection) projection->InitTravail(origine, normale);
    greenGLPerime = 1;
}

void TDessin::PermuteGreen() {
    // An exchange needs a previous view as well as a current one.
    if (!projection || !projectionPrecedente) return;
    PlanProj courant;
    projection->GetPlanTravail(courant);
    // With the current plane at z = 0 and the saved one at z = 300, the view goes to 300 and 0 is
    // saved; a second call restores the first state.
    projection->InitTravail(planTravailPrecedent);
    planTravailPrecedent = courant;
}

void TDessin::ChangeOldGreen() {
    // Saves the plane that PermuteGreen will bring back, so it has to run before the current plane
    // is changed.
    if (projection) projection->GetPlanTravail(planTravailPrecedent);
}

// ---- Scale

bool TDessin::EncombrementProjete(BaseDD* base, Rect2& r) {
    if (!base) return false;
    bool premier = true;
    // The guard lives to the end of the function, so the base stays locked while its elements are
    // read.
    VerrouBase garde(base);
    const uint32_t n = base->GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base->GetElem(id);
        // An element with a father or a mother is left out, as is one for which the kExplosion
        // test fails.
        if (!e || !e->Is(ElemBase::kExplosion) || e->GetPere() || e->GetMere()) continue;
        XPoint3 min, max;
        if (!e->GetEncombrement(&min, &max)) continue;
        for (int k = 0; k < 8; ++k) {
            // The bits of k choose the corner: k = 5 takes max.x, min.y and max.z. All eight are
            // projected because in an oblique view any of them may be the outermost.
            const XPoint3 coin(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
            const XPoint2 q = Projette(coin);
            if (premier) {
                // The first point defines the rectangle, so whatever r held before does not widen
                // it. If no element qualifies, r is unchanged and the answer is false.
                r.IRect2(q, q);
                premier = false;
            } else {
                r.AddPnt2(q);
            }
        }
    }
    return !premier;
}

void TDessin::SetAutoScale(BaseDD* base) {
    if (!base) return;
    Rect2 r;
    EncombrementProjete(base, r);
    const double w = r.xMax - r.xMin, h = r.yMax - r.yMin;
    // Negative insets enlarge the rectangle by 5% on each side: a width of 200 becomes 220.
    r.InsetRect2(-0.05 * w, -0.05 * h);
    const XPoint2 a(r.xMin, r.yMin), b(r.xMax, r.yMax);
    TDessin2D::SetScale(&a, &b, 1);
    // The two-corner form lets the 2D device work out centre and scale, which are then copied into
    // the stored view.
    SetPhotoScale();
}

// ---- Hidden-line parameters

void TDessin::InitPrmPers() {
    // Created at the first call and then kept; the cut inside is initialised again each time, so
    // no plane from an earlier view remains.
    if (!prmPers) {
        prmPers = new PrmPers();
        prmPers->Init();
    }
    PrmCoupe* coupe = prmPers->GetCoupe();
    coupe->Init();
    XPlan plan;
    // Without a projection there is no plane, and the cut stays as just initialised.
    if (!GetPlanTravail(plan)) return;
    plan.Inverser();
    // A section cut keeps what lies behind the plane, a section the plane itself; both are the
    // one reversed plane of the section parameters, in the mode of the clip type.
    if (typeClip == 2 || typeClip == 3) {
        coupe->SetPlan(plan);
        coupe->SetMode(typeClip == 2 ? 1 : 2);
    }
}

// ---- End of a drawing

void TDessin::EndDrawing(BaseDD* base) {
    // The 2D part finishes first, and with a null base nothing is flushed.
    TDessin2D::EndDrawing(base);
    // Under OpenGL the model is shown from its display lists.
    if (UseOpenGL() && base) FlushGL(*base, this, nullptr);
}
