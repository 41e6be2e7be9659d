/*
 * Shared groundwork for the dimension tools. A dimension is built in steps: LireReglagesCotation
 * gathers the settings, NouvelleCotationL or NouvelleCotationA creates the element with an empty
 * history, the tool fills the history, RegenereCotation runs it, and AjouterCotation stores and
 * draws the result. The base stays locked from creation until AjouterCotation or the caller
 * releases it, and a history that fails releases it at once. CotationProche picks an existing
 * dimension, and BoiteLasso tests whether points lie in a box.
 */
#include "tools/cotation/OutilsCotation.h"

#include "drawing/TDessin.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "foundation/Messages.h"
#include "foundation/Visibilite.h"
#include "hidden/EqListe.h"
#include "hidden/Faclip.h"
#include "hidden/VolBloc.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/CotaParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/Fonction.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

ReglagesCotation LireReglagesCotation(Fonction& tool) {
    ReglagesCotation r;
    FonctionHote* doc = tool.GetDoc();
    r.prefs = doc ? doc->GetPreferences() : nullptr;
    // Without a document or preferences, the defaults of ReglagesCotation are returned as they
    // are.
    if (!r.prefs) return r;
    r.cota = r.prefs->GetCotaParam();
    // Histories are kept when there are no snap preferences. Where these exist, either their
    // switch or the dimension setting is enough: switch off and setting on still keeps the
    // history.
    bool garder = true;
    if (PrefSnap* snap = r.prefs->GetPrefSnap()) {
        garder = snap->fSwitch[PrefSnap::kHist] != 0;
        r.histoireAuto = snap->fSwitch[PrefSnap::kAutoHist] != 0;
    }
    if (r.cota) {
        r.style = int16_t(uint32_t(r.cota->fStyle));
        garder = garder || r.cota->fHistorique != 0;
    }
    r.histoire = garder;
    if (SelectParam* select = r.prefs->GetSelectParam())
        r.rayon = select->GetRayonCalage(tool.GetDessin());
    return r;
}

XVecteur3 NormaleTravail(const Fonction& tool) {
    XPoint3 origine(0, 0, 0);
    XVecteur3 normale(0, 0, 1);
    if (TDessin* dessin = tool.GetDessin()) dessin->GetPlanTravail(origine, normale);
    // A drawing may leave the normal empty, and an empty vector gives no plane to measure in, so Z
    // replaces it.
    if (normale.EstVide()) normale = XVecteur3(0, 0, 1);
    return normale;
}

PntC PointVecteur(const XVecteur3& v) {
    PntC p;
    p.Init(&v);
    return p;
}

namespace {

// Room for a dimension of kind K of bytes object bytes and a history of n points; K built there
// with its full size as size and room. Null when the base has none.
template <class K> K* Place(BaseDD* base, uint32_t bytes, uint32_t n) {
    if (!base) return nullptr;
    const uint64_t size = bytes + Historique::Taille(n, 0);
    // The limit of 2147483647 bytes ensures that the conversions to 32 bits below lose nothing.
    if (size > UINT32_MAX / 2) return nullptr;
    void* place = base->GetNouveau(uint32_t(size));
    if (!place) return nullptr;
    auto* element = ::new (place) K;
    // Size and room are equal from the start and already include the history, although it is only
    // created later.
    element->SetTaille(uint32_t(size));
    element->SetTailleMax(uint32_t(size));
    return element;
}

void Attributs(ElemBase* e, const ReglagesCotation& r, int16_t style) {
    if (r.cota) e->SetCouleur(uint32_t(r.cota->fCouleur));
    static_cast<Cotation*>(e)->SetStyleIndex(style);
}

bool Histoire(ElemBase* element, BaseDD* base, uint32_t function, uint32_t n,
              Historique** history) {
    *history = nullptr;
    // Either an error code or a missing history counts as failure. The base is released here, so
    // callers only have to return null.
    if (element->GetNewHistorique(history, function, n, 0) != 0 || !*history) {
        base->Unlock();
        return false;
    }
    return true;
}

} // namespace

CotationL* NouvelleCotationL(BaseDD* base, const ReglagesCotation& r, uint32_t n, int16_t style,
                             int16_t message, uint32_t function, uint32_t points,
                             Historique** history) {
    CotationL* c = Place<CotationL>(base, CotationL::Taille(n), points);
    if (!c) return nullptr;
    // The initialisation comes first, so that the colour, style and text set afterwards are not
    // replaced by its defaults.
    c->ICotationL(base, r.cota, n);
    Attributs(c, r, style);
    const std::string texte = GetKorMessage(message);
    c->SetTexte(0, texte.c_str());
    return Histoire(c, base, function, points, history) ? c : nullptr;
}

CotationA* NouvelleCotationA(BaseDD* base, const ReglagesCotation& r, int16_t style,
                             Historique** history) {
    // An angular dimension reserves 6 history points, and the same number must be passed to
    // Histoire below.
    CotationA* c = Place<CotationA>(base, uint32_t(sizeof(CotationA)), 6);
    if (!c) return nullptr;
    c->ICotationA(base, r.cota);
    Attributs(c, r, style);
    c->SetTexte(GetKorMessage(kMessageTexteAngle).c_str());
    return Histoire(c, base, CotationA::kHistoAngle, 6, history) ? c : nullptr;
}

// Expects every history slot to be filled. On failure the base is already unlocked and the element
// must not be used any more; on success it stays locked for the caller.
bool RegenereCotation(ElemBase* cotation, bool histoire, BaseDD* base) {
    if (cotation->ExecuteHistos() != 0) {
        base->Unlock();
        return false;
    }
    if (!histoire) {
        // The history is erased from its own offset, so this works for both linear and angular
        // dimensions whatever their object size.
        uint32_t offset = 0;
        if (cotation->GetHistoriqueOffset(&offset)) cotation->EffaceHistorique(offset);
    }
    return true;
}

int16_t AjouterCotation(BaseDD* base, ElemBase* cotation, uint8_t first, Fonction& tool) {
    const int16_t code = int16_t(base->AjouterElement(cotation, first, 0));
    base->Modified(1);
    if (TDessin* dessin = tool.GetDessin()) {
        dessin->BeginDrawing(0);
        cotation->TraceFamille(dessin);
        dessin->EndDrawing(base);
    }
    // The lock is held until the drawing is finished, because the element is still read there;
    // afterwards the caller must not use its pointer.
    base->Unlock();
    return code;
}

uint32_t CotationProche(Fonction& tool, const XPoint3& p, bool lineaireSeule) {
    BaseDD* base = tool.GetBase();
    if (!base) return 0;
    const ReglagesCotation r = LireReglagesCotation(tool);
    // The search takes a pointer to a point it may change, so it gets a copy and the caller's
    // point stays as it was.
    XPoint3 q = p;
    ElemBase* e = ChercherUn(*base, &q, r.rayon, kFlagsPickCotation,
                             lineaireSeule ? &BaseDD::UneCotationL : &BaseDD::UneCotation);
    // The identifier is read before the unlock and returned instead of the pointer, which is valid
    // only under the lock.
    const uint32_t id = e ? e->GetID() : 0;
    base->Unlock();
    return id;
}

// The box's mask list in a scratch area of its own: after the fixed global entry '__PA', its
// first member hides what lies inside the volume, so that a point inside (or on the boundary)
// answers other than '__VI'.
struct BoiteLasso::Masques {
    // The area is made of doubles so that it is aligned for the list placed in it, and the extra
    // one makes up for the truncated division: 1000 bytes give 126 doubles, or 1008 bytes.
    Masques(const XPoint3* bas, const XPoint3* haut)
        : taille(std::max<uint32_t>(1000, EqListe::EvalueTaille() + Faclip::EvalueTaille(6) + 64)),
          place(taille / sizeof(double) + 1) {
        liste = ::new (place.data()) EqListe();
        liste->Init(taille, kCA);
        liste->AjouteFixe(kPA);
        VolBloc volume;
        volume.Init(bas, haut);
        // An empty volume adds no mask, which is how EstVide later recognises a box without
        // content.
        if (!volume.EstVide()) volume.CalculAutoCache(*liste);
    }
    // A list built by placement new needs an explicit destructor call; the vector frees the memory
    // only afterwards.
    ~Masques() { liste->~EqListe(); }
    // taille must stay declared before place, since members are initialised in declaration order
    // and place is sized from it.
    uint32_t taille;
    std::vector<double> place;
    EqListe* liste = nullptr;
};

BoiteLasso::BoiteLasso(const XPoint3* bas, const XPoint3* haut)
    : fMasques(std::make_unique<Masques>(bas, haut)) {}

// Defined here, where Masques is complete, because unique_ptr needs the full type to delete it.
BoiteLasso::~BoiteLasso() = default;

bool BoiteLasso::EstVide() const {
    return fMasques->liste->GetFirst() == nullptr;
}

bool BoiteLasso::Contient(const XPoint3& p) const {
    // Inside means hidden by the mask, so any answer other than visible counts, the boundary
    // included.
    return fMasques->liste->ExactVoirP(p) != kVI;
}
