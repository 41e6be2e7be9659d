#include "drawing/TraceBase.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "drawing/TraceGL.h"

#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "model/database/BaseDD.h"
#include "model/database/IndexSpatial.h"
#include "model/elements/ElemBase.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kAffichable = ElemBase::kExplosion;  // 0x3E0
constexpr uint32_t kClip = ElemBase::kAffClip;          // 0x400
constexpr uint32_t kTardif = ElemBase::kFaceDependante; // 0x800

bool EstSurface(uint32_t type) {
    return type == BaseDD::kTypeContour || type == BaseDD::kTypeContourPiece ||
           type == BaseDD::kTypeMultiFace;
}

bool EstContour(uint32_t type) {
    return type == BaseDD::kTypeContour || type == BaseDD::kTypeContourPiece;
}

bool EnFamille(const ElemBase& e) {
    return e.GetPere() || e.GetMere();
}

// The element's box is not wholly hidden by the list's exact test.
bool BoiteVue(ElemBase& e, const EqListe* liste) {
    XPoint3 min, max;
    if (!e.GetEncombrement(&min, &max)) return false;
    Envelope boite;
    boite.Init(min, max);
    return !liste || liste->ExactVoir(boite) != kCA;
}

// A head that the view shows draws with its family.
bool ATracer(const ElemBase& e) {
    return e.Is(kClip) && !EnFamille(e) && !e.Is(kTardif);
}

// The first pass after a new clip: every element marked anew, the surfaces drawn. Answers false
// when the user interrupted; the marking then stays to be done (the new-clip flag is kept), so
// that no element is left without its flag.
bool MarquerEtTracerSurfaces(BaseDD& base, TDessin& dessin, const EqListe* liste) {
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (!e) continue;
        if (e->Is(kTardif) || EnFamille(*e)) {
            e->FlagON(kClip);
            continue;
        }
        e->FlagOFF(kClip);
        if (!e->Is(kAffichable)) continue;
        if (BoiteVue(*e, liste)) {
            e->FlagON(kClip);
            if (EstSurface(e->GetType())) e->TraceFamille(&dessin);
        }
        dessin.FlushPixMap(0);
        if (KbArret()) {
            // The elements after this one are not marked yet: the next redraw marks again.
            dessin.SetNewClip(1);
            return false;
        }
    }
    return true;
}

// The elements the view can show, in ID order, from the spatial index: in a parallel view those
// whose box, projected, comes within a margin of the visible rectangle (a branch of the index
// outside it is passed over whole), and those without a box; every element otherwise. An element
// is drawn only with the clip flag, which the marking sets when the clip list (the sides of that
// rectangle) does not hide its box wholly: the elements left out could not have it.
void Candidats(BaseDD& base, const TDessin& dessin, std::vector<uint32_t>& ids) {
    const Projection* proj = dessin.projection;
    const Rect2& r = dessin.rectVisible;
    if (!proj || proj->EstDeTypeConique() || !(r.xMax > r.xMin) || !(r.yMax > r.yMin)) {
        ids.resize(base.GetNbElem());
        for (uint32_t id = 1; id <= ids.size(); ++id)
            ids[id - 1] = id;
        return;
    }
    // A margin of 64 pixels, for the pens and marks drawn around an element's own lines.
    const double parUnite = std::min(dessin.xPixelsParUnite, dessin.yPixelsParUnite) *
                            double(dessin.numerateur) / double(dessin.denominateur);
    if (!(parUnite > 0)) {
        ids.resize(base.GetNbElem());
        for (uint32_t id = 1; id <= ids.size(); ++id)
            ids[id - 1] = id;
        return;
    }
    const double marge = 64 / parUnite;
    const double x0 = r.xMin - marge, x1 = r.xMax + marge;
    const double y0 = r.yMin - marge, y1 = r.yMax + marge;
    // The projected rectangle of a box.
    auto rectangle = [proj](const XPoint3& min, const XPoint3& max, double& xmin, double& xmax,
                            double& ymin, double& ymax) {
        for (int k = 0; k < 8; ++k) {
            const XPoint3 c(k & 1 ? max.x : min.x, k & 2 ? max.y : min.y, k & 4 ? max.z : min.z);
            const XPoint2 q = proj->Projette(c);
            if (k == 0) {
                xmin = xmax = q.x;
                ymin = ymax = q.y;
                continue;
            }
            xmin = std::min(xmin, q.x);
            xmax = std::max(xmax, q.x);
            ymin = std::min(ymin, q.y);
            ymax = std::max(ymax, q.y);
        }
    };
    // The whole model within the view: every element (those the view cannot show have no clip
    // flag and are passed over), without a walk of the index.
    XPoint3 minBase, maxBase;
    if (base.GetNbElem() > 0 && base.GetEncombrement(&minBase, &maxBase)) {
        double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        rectangle(minBase, maxBase, xmin, xmax, ymin, ymax);
        if (xmin >= x0 && xmax <= x1 && ymin >= y0 && ymax <= y1) {
            ids.resize(base.GetNbElem());
            for (uint32_t id = 1; id <= ids.size(); ++id)
                ids[id - 1] = id;
            return;
        }
    }
    IndexSpatial& index = base.GetIndexSpatial();
    index.Chercher(
        [&](const IndexSpatial::Boite& b) {
            double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
            rectangle(b.min, b.max, xmin, xmax, ymin, ymax);
            return xmax >= x0 && xmin <= x1 && ymax >= y0 && ymin <= y1;
        },
        ids, true);
    const std::vector<uint32_t>& sansBoite = index.SansBoite();
    if (sansBoite.empty()) return;
    ids.insert(ids.end(), sansBoite.begin(), sansBoite.end());
    std::sort(ids.begin(), ids.end());
}

} // namespace

int32_t gDebug130598ObjetsDessines = 0;
int32_t gDebug130598ObjetsNonDessines = 0;

void Trace(BaseDD& base, TDessin* dessin, EqListe* masques, uint8_t forcerCopie) {
    if (!dessin) return;
    // Under OpenGL the display lists are brought up to date; the end of the pass shows them.
    if (dessin->UseOpenGL()) {
        CreerGL(base, dessin);
        return;
    }
    VerrouBase garde(&base);
    const int16_t modeSauve = dessin->GetModeFaces();
    dessin->SetPers(0);
    KbArretStart(1);
    EqListe* liste = dessin->GetClipActif();
    const bool alias = masques && liste;
    std::vector<uint32_t> candidats;
    Candidats(base, *dessin, candidats);
    if (!KbArret()) {
        if (alias) liste->AjouteAlias(masques);
        dessin->InitPrmPers();
        // The blocks' lines are drawn in batches (TDessinDevice::DebutLotLignes); what the blocks
        // drew at the last redraw is drawn again where nothing changed (TDessin::DrawBloc), but
        // through a caller's masks.
        dessin->DebutLotLignes();
        if (!alias) dessin->DebutBlocsGardes();
        const uint32_t n = base.GetNbElem();
        // First pass: the faces of meshes, contours and rooms.
        dessin->SetModeFaces(2);
        bool interrompu = false;
        if (dessin->IsNewClip() && liste) {
            dessin->SetNewClip(0);
            interrompu = !MarquerEtTracerSurfaces(base, *dessin, liste);
        } else {
            for (size_t k = 0; k < candidats.size() && !interrompu; ++k) {
                ElemBase* e = base.GetElem(candidats[k]);
                if (!e || !EstSurface(e->GetType())) continue;
                if (ATracer(*e)) e->TraceFamille(dessin);
                dessin->FlushPixMap(0);
                interrompu = KbArret();
            }
        }
        dessin->FlushPixMap(0);
        // Second pass: everything but contours and rooms, meshes by their edges.
        dessin->SetModeFaces(1);
        // (After a new clip the marking has just set the flags from the same test.)
        gDebug130598ObjetsNonDessines += int32_t(n - candidats.size());
        for (size_t k = 0; k < candidats.size() && !interrompu; ++k) {
            ElemBase* e = base.GetElem(candidats[k]);
            if (!e) continue;
            if (ATracer(*e))
                ++gDebug130598ObjetsDessines;
            else
                ++gDebug130598ObjetsNonDessines;
            if (EstContour(e->GetType())) continue;
            if (ATracer(*e)) {
                e->TraceFamille(dessin);
                dessin->FlushPixMap(0);
            }
            interrompu = KbArret();
        }
        dessin->FinBlocsGardes();
        dessin->FinLotLignes();
    }
    dessin->FlushPixMap(forcerCopie);
    if (gKbDown) {
        const uint32_t n = base.GetNbElem();
        for (uint32_t id = 1; id <= n; ++id)
            if (ElemBase* e = base.GetElem(id); e && ATracer(*e)) e->TraceEncombrement(dessin);
    }
    KbArretEnd();
    if (alias) liste->EnleveLeDernier();
    dessin->SetModeFaces(modeSauve);
}

void TraceBDD(BaseDD& base, TDessin* dessin) {
    if (!dessin) return;
    dessin->MiseAJourClipVol();
    Trace(base, dessin, nullptr, 1);
}

void UpdateScreenClipping(BaseDD& base, TDessin* dessin, uint8_t recentrer) {
    VerrouBase garde(&base);
    EqListe* fenetre = nullptr;
    if (dessin) {
        if (recentrer) {
            const XPoint2 origine(0, 0);
            dessin->SetScale(&origine, dessin->numerateur, dessin->denominateur, 1);
        }
        fenetre = dessin->GetClipFenetre();
        dessin->MiseAJourClipVol();
        dessin->SetNewClip(0);
    }
    const uint32_t n = base.GetNbElem();
    for (uint32_t id = 1; id <= n; ++id) {
        ElemBase* e = base.GetElem(id);
        if (!e) continue;
        e->FlagOFF(kClip);
        if (!e->Is(kAffichable)) continue;
        XPoint3 min, max;
        if (!e->GetEncombrement(&min, &max)) continue;
        Envelope boite;
        boite.Init(min, max);
        if (!fenetre || fenetre->ExactVoir(boite) != kCA) e->FlagON(kClip);
    }
}
