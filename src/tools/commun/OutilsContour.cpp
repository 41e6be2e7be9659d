/*
 * Builds contour and room records in the base, shapes them from their history, and does the
 * picking and drawing around them. NouveauContour reserves one stretch of memory for object,
 * outline and history; the caller fills in the history, and Regenere runs it, then settles the
 * normal and the final size. AppliquerReglages sets the look of a record already built. Picks hand
 * out IDs rather than pointers, and the drawing helpers do nothing without a drawing.
 */
#include "tools/commun/OutilsContour.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "foundation/ClutColors.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ContourParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Fonction.h"

#include <new>

namespace outils_contour {

Reglages LireReglages(Fonction& tool) {
    Reglages r;
    FonctionHote* doc = tool.GetDoc();
    r.prefs = doc ? doc->GetPreferences() : nullptr;
    if (!r.prefs) return r;
    r.contour = r.prefs->GetContourParam();
    r.texte = r.prefs->GetTexteParam();
    if (PrefSnap* snap = r.prefs->GetPrefSnap()) r.histoire = snap->fSwitch[PrefSnap::kHist] != 0;
    if (SelectParam* select = r.prefs->GetSelectParam())
        r.rayon = select->GetRayonCalage(tool.GetDessin());
    return r;
}

Contour* NouveauContour(BaseDD* base, bool piece, ElemParam* param, uint32_t n, uint32_t function,
                        uint32_t np, uint32_t nr, Historique** history) {
    *history = nullptr;
    // The bound keeps n within a signed 16-bit count, so the cast to uint16_t further down loses
    // nothing.
    if (!base || n > 32767) return nullptr;
    const uint64_t objet = piece ? sizeof(ContourPiece) : sizeof(Contour);
    const uint64_t donnees = Contour::kTailleEntete + uint64_t(n) * Contour::kTaillePoint;
    const uint64_t histoire = Historique::Taille(np, nr);
    const uint64_t room = objet + donnees + histoire;
    // The sum is made in 64 bits and bounded here, so the casts of room and of its parts to
    // uint32_t below are exact.
    if (room > UINT32_MAX / 2) return nullptr;
    void* place = base->GetNouveau(uint32_t(room));
    if (!place) return nullptr;
    Contour* contour =
        piece ? static_cast<Contour*>(::new (place) ContourPiece) : ::new (place) Contour;
    // The size starts at the bare object because the outline is appended next; the maximum is the
    // whole room reserved.
    contour->SetTaille(uint32_t(objet));
    contour->SetTailleMax(uint32_t(room));
    contour->IElement3D(base, param);
    // The outline's room is taken by points at the origin, so that the history lies after it
    // and the regeneration finds the record sized for the outline it writes.
    const XPoint3 origine(0, 0, 0);
    bool ok = contour->AddNewType(Contour::kPolyligne, uint16_t(n)) == 0;
    for (uint32_t i = 0; ok && i < n; ++i)
        ok = contour->AddPt(&origine) == 0;
    if (ok) {
        // The size now takes in the outline and the history, which equals room, and it is set
        // before the history is made.
        contour->SetTaille(uint32_t(objet + donnees + histoire));
        ok = contour->GetNewHistorique(history, function, np, nr) == 0 && *history;
    }
    if (!ok) {
        *history = nullptr;
        base->Unlock();
        return nullptr;
    }
    return contour;
}

void AppliquerReglages(Contour* contour, ContourParam* param, bool rempli) {
    ContourParam defaut;
    ContourParam& p = param ? *param : defaut;
    contour->SetTexture(int16_t(p.fTexture));
    contour->SetEpaisseur(int16_t(p.fEpaisseur));
    contour->SetCouleur(uint32_t(p.fCouleur));
    contour->SetCouleurInt(uint32_t(p.fCouleurInt));
    contour->SetBrosse(uint32_t(p.fHachure));
    contour->SetFlag(Contour::kFerme, p.fFerme ? 1 : 0);
    contour->SetFlag(Contour::kRempli, rempli ? 1 : 0);
    // The plain fill needs both conditions: when rempli is false the flag is cleared even if
    // fUnique is set.
    contour->SetFlag(Contour::kRempliCouleur, rempli && p.fUnique ? 1 : 0);
    contour->SetFlag(Contour::kOption, p.fSwitch3 ? 1 : 0);
    contour->SetFlag(Contour::kTraceContour, p.fContour ? 1 : 0);
    contour->SetExt0Type(0);
    contour->SetExt1Type(0);
    contour->SetExt2Type(0);
    contour->SetExtVal(0);
}

bool Regenere(Contour* contour, BaseDD* base, TDessin* dessin, bool histoire) {
    if (contour->ExecuteHistos() != 0) {
        base->Unlock();
        return false;
    }
    // A normal that is already set stays; just a null one is replaced, by the vertical (0, 0, 1)
    // when there is no drawing.
    if (contour->GetNormalStockee().EstVide()) {
        XPoint3 o(0, 0, 0);
        XVecteur3 n(0, 0, 1);
        if (dessin) dessin->GetPlanTravail(o, n);
        contour->SetNormal(n.Normer(1));
    }
    if (!histoire) {
        // A room computes the size of its record without history itself.
        const bool piece = contour->GetType() == ContourPiece::kType;
        const auto* debut = reinterpret_cast<const unsigned char*>(contour);
        // The bare contour runs from the start of the record to the end of the outline data. If
        // the first sub-element starts at byte 200 and the data is 120 bytes long, nu is 320.
        const uint32_t nu =
            uint32_t(contour->GetFirstSousElem() - debut) + contour->GetLongueurDonnees();
        contour->EffaceHistorique(piece ? 0 : nu);
    }
    return true;
}

uint32_t ElementProche(BaseDD* base, const XPoint3& p, double radius, FiltrePick filtre) {
    if (!base) return 0;
    XPoint3 q = p;
    ElemBase* e = ChercherUn(*base, &q, radius, chercher::kTrace, filtre);
    const uint32_t id = e ? e->GetID() : 0;
    base->Unlock();
    return id;
}

uint32_t ContourAEditer(Fonction& tool, const XPoint3& p, bool sansHistoire, bool* historique) {
    if (historique) *historique = false;
    BaseDD* base = tool.GetBase();
    const uint32_t id = ElementProche(base, p, LireReglages(tool).rayon, BaseDD::ContourSeul);
    // Without sansHistoire the history is not looked at, and *historique stays false even if the
    // contour has one.
    if (!id || !sansHistoire) return id;
    // ElementProche has unlocked the base, so the element is fetched again by its ID and the flag
    // is copied out before the next Unlock.
    const bool avec = base->GetElem(id)->Is(ElemBase::kHistorique);
    base->Unlock();
    if (!avec) return id;
    if (historique) *historique = true;
    return 0;
}

void TracerCoude(TDessin* dessin, const XPoint3& a, const XPoint3& p, const XPoint3& b) {
    if (!dessin) return;
    const XPoint3 chemin[3] = {a, p, b};
    dessin->SelectPen(2, 0, ColorFromClut(0));
    TracerElastique(dessin, chemin, 3, false);
}

void TracerApercu(ElemBase* element, TDessin* dessin) {
    if (!element || !dessin) return;
    // These changes are not undone after the drawing, so the element passed in must be one made
    // for the preview.
    element->FlagON(ElemBase::kApercu);
    element->SetTexture(0);
    element->SetEpaisseur(0);
    // The cast also accepts a room, since ContourPiece derives from Contour; other elements pass
    // through unchanged.
    if (auto* contour = dynamic_cast<Contour*>(element)) contour->FlagOFF(Contour::kRempli);
    element->Trace(dessin);
}

void TracerFamilles(BaseDD* base, TDessin* dessin, std::initializer_list<uint32_t> ids,
                    bool effacer) {
    if (!base || !dessin || (effacer && dessin->UseOpenGL())) return;
    dessin->BeginDrawing(0);
    for (uint32_t id : ids) {
        // An ID of 0, or one the base gives no element for, is skipped, so callers may pass IDs
        // that are not set.
        ElemBase* e = id ? base->GetElem(id) : nullptr;
        if (e && effacer)
            e->EffaceFamille(dessin);
        else if (e)
            e->TraceFamille(dessin);
    }
    dessin->EndDrawing(base);
    base->Unlock();
}

} // namespace outils_contour
