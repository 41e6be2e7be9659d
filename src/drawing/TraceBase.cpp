#include "drawing/TraceBase.h"

#include "drawing/TDessin.h"
#include "drawing/TraceGL.h"

#include "foundation/Envelope.h"
#include "foundation/KbArret.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"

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
    if (!KbArret()) {
        if (alias) liste->AjouteAlias(masques);
        dessin->InitPrmPers();
        const uint32_t n = base.GetNbElem();
        // First pass: the faces of meshes, contours and rooms.
        dessin->SetModeFaces(2);
        bool interrompu = false;
        if (dessin->IsNewClip() && liste) {
            dessin->SetNewClip(0);
            interrompu = !MarquerEtTracerSurfaces(base, *dessin, liste);
        } else {
            for (uint32_t id = 1; id <= n && !interrompu; ++id) {
                ElemBase* e = base.GetElem(id);
                if (!e || !EstSurface(e->GetType())) continue;
                if (ATracer(*e)) e->TraceFamille(dessin);
                dessin->FlushPixMap(0);
                interrompu = KbArret();
            }
        }
        dessin->FlushPixMap(0);
        // Second pass: everything but contours and rooms, meshes by their edges.
        dessin->SetModeFaces(1);
        for (uint32_t id = 1; id <= n && !interrompu; ++id) {
            ElemBase* e = base.GetElem(id);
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
