/*
 * Builds a room contour from clicks, adds it to the base, then places a label tied to it.
 * fNbClickMax serves as the step: 1 waits for the first point, 2 collects corners or takes the
 * extent point, 3 waits for the label. Do runs the builder of the step and hands a new room to
 * Construite, which keeps its ID in fPiece for PlacerEtiquette and Reticule. The builders leave
 * their element locked and not added, so the caller adds or draws it and then unlocks the base.
 */
#include "tools/contours/FoncCreaPiece.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Texte.h"
#include "foundation/ClutColors.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/ContourParam.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/TexteParam.h"
#include "platform/system/Scrap.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsContour.h"

#include <cmath>
#include <new>

using namespace outils_contour;

namespace {

// The room of that ID in the base (locked), null when there is none.
ContourPiece* Piece(BaseDD* base, uint32_t id) {
    // IDs run from 1 to GetNbElem, so 0 and anything beyond are refused before the lookup.
    if (!base || id == 0 || id > base->GetNbElem()) return nullptr;
    ElemBase* e = base->GetElem(id);
    // The type is checked before the static_cast relies on it. The element has been fetched by
    // then, so callers unlock the base on a null answer too.
    if (!e || e->GetType() != ContourPiece::kType || e->Is(ElemBase::kMort)) return nullptr;
    return static_cast<ContourPiece*>(e);
}

// The room's label template and average height from the contour settings.
void Modele(ContourPiece& room, ContourParam* param) {
    // Stands in for the document's settings when there are none, so the room still gets a template
    // and a height.
    ContourParam defaut;
    ContourParam& p = param ? *param : defaut;
    room.SetTexteBase(std::string(p.fNom.Text()).c_str());
    room.SetHauteurMoyenne(double(p.fHauteur));
}

} // namespace

FoncCreaPiece::FoncCreaPiece(int16_t number) : FoncCrContour(number) {}

void FoncCreaPiece::Preparer(Contour* room) {
    const Reglages r = LireReglages(*this);
    AppliquerReglages(room, r.contour, Remplie());
    // Set after the settings are applied, so that the room is closed whatever they say.
    room->FlagON(Contour::kFerme);
    room->FlagON(Contour::kOption);
    if (auto* piece = dynamic_cast<ContourPiece*>(room)) Modele(*piece, r.contour);
}

Contour* FoncCreaPiece::CalculNewContour() {
    if (!fBase || fSommets.empty()) return nullptr;
    // The closing click repeats the last corner, so it replaces that corner instead of adding one:
    // clicks A, B, C, C give three corners, stored as history points 1 to 3.
    fSommets.back() = GetLastClickPntC();
    const uint32_t n = uint32_t(fSommets.size());
    const Reglages r = LireReglages(*this);
    Historique* h = nullptr;
    Contour* c = NouveauContour(fBase, true, r.contour, n, cmd::kPiece, n, 3, &h);
    if (!c) return nullptr;
    Preparer(c);
    for (uint32_t i = 0; i < n; ++i)
        h->SetPntC(fSommets[i], i + 1);
    if (!Regenere(c, fBase, GetDessin(), r.histoire)) return nullptr;
    return c;
}

// The outline comes out of running the history, which holds just three points: the plane's normal,
// the inside point and the extent point. Their order is the one the history reads, so it must not
// change.
Contour* FoncCreaPiece::CalculNewContourPieceAuto(const PntC& normal) {
    if (!fBase || fSommets.size() < 2) return nullptr;
    const Reglages r = LireReglages(*this);
    Historique* h = nullptr;
    Contour* c =
        NouveauContour(fBase, true, r.contour, ContourPiece::kPointsPieceAuto, fNumero, 3, 3, &h);
    if (!c) return nullptr;
    Preparer(c);
    h->SetPntC(normal, 1);
    h->SetPntC(fSommets[0], 2);
    h->SetPntC(fSommets[1], 3);
    if (!Regenere(c, fBase, GetDessin(), r.histoire)) return nullptr;
    // A point inside no outline (outside every wall, or the walls' own area) gives no room.
    if (c->GetNbPt() < 3) {
        // The regeneration succeeded and left the base locked, so this refusal has to release it.
        fBase->Unlock();
        return nullptr;
    }
    return c;
}

XVecteur3 FoncCreaPiece::NormaleEtiquette(ContourPiece& room) {
    XVecteur3 n = room.GetNormal(0);
    // (0, 0, -1) becomes (0, 0, 1); a normal with z at 0, that of an upright room, is kept as it
    // is.
    if (n.z < 0) n = n * -1.0;
    return n;
}

std::string FoncCreaPiece::TexteScrap(ContourPiece& room) {
    // Both buffers start zeroed, so a text the room does not write comes out empty and the tab
    // still separates two fields.
    char surface[ContourPiece::kTailleTexte] = {};
    char volume[ContourPiece::kTailleTexte] = {};
    room.GetTexteSurface(surface);
    room.GetTexteVolume(volume);
    std::string texte(surface);
    texte += '\t';
    texte += volume;
    return texte;
}

Texte* FoncCreaPiece::CalculNewTexte(FonctionHote* document, const XVecteur3& normal,
                                     const PntC& click, uint32_t room) {
    BaseDD* base = document ? document->GetBase() : nullptr;
    if (!base) return nullptr;
    // The label is copied here while the room is locked, because the base is unlocked before the
    // text is created. If the room is not found the label stays empty and the text is still built.
    char label[ContourPiece::kTailleTexte] = {};
    if (ContourPiece* piece = Piece(base, room)) piece->GenererTexte(label);
    base->Unlock();
    PreferenceDoc* prefs = document->GetPreferences();
    TexteParam* param = prefs ? prefs->GetTexteParam() : nullptr;
    TexteParam defaut;
    TexteParam& p = param ? *param : defaut;
    bool histoire = true;
    if (PrefSnap* snap = prefs ? prefs->GetPrefSnap() : nullptr)
        histoire = snap->fSwitch[PrefSnap::kHist] != 0;
    // Room for the text and a history of 3 points and 1 parameter; the same 3 and 1 must be passed
    // to GetNewHistorique below.
    const uint64_t taille = sizeof(Texte) + Historique::Taille(3, 1);
    void* place = base->GetNouveau(uint32_t(taille));
    if (!place) return nullptr;
    auto* t = ::new (place) Texte;
    t->SetTaille(uint32_t(taille));
    t->SetTailleMax(uint32_t(taille));
    XPoint3 origine(0, 0, 0);
    click.GetPt(&origine, base);
    const XVecteur3 haut(0, 1, 0), large(1, 0, 0);
    t->ITexte(base, param, origine, haut, large, uint32_t(p.fStyle), p.fHauteurPropre != 0, label);
    t->SetCouleur(uint32_t(p.fCouleur));
    t->FlagON(Texte::kAttachDonne);
    t->FlagON(Texte::kEncadrementDonne);
    t->SetAttachPt(int16_t(p.fAttache));
    t->SetEncadrement(int16_t(p.fEncadre));
    Historique* h = nullptr;
    if (t->GetNewHistorique(&h, Texte::kHistoPiece, 3, 1) != 0 || !h) {
        base->Unlock();
        return nullptr;
    }
    XVecteur3 n = normal;
    // History points are PntC values, so the normal is wrapped in one to be stored as point 1.
    PntC plan;
    plan.Init(&n);
    h->SetPntC(plan, 1);
    h->SetPntC(click, 2);
    const XPoint3 zero(0, 0, 0);
    PntC reference;
    // The zero point carries no position: this entry is there for the room's ID, which links the
    // label to its room.
    reference.Init(eReference, &zero, room, 0, 0, 0, nullptr, 0, 0);
    h->SetPntC(reference, 3);
    h->SetParam(double(p.fHauteur), 1);
    if (t->ExecuteHistos() != 0) {
        base->Unlock();
        return nullptr;
    }
    // The history is run first even when histories are switched off, since it regenerates the
    // text; dropping it afterwards leaves a plain text that no longer follows the room.
    if (!histoire) t->EffaceHistorique(uint32_t(sizeof(Texte)));
    return t;
}

int16_t FoncCreaPiece::Construite(Contour* room) {
    if (!room) {
        Recommencer();
        return -1;
    }
    fBase->AjouterElement(room, 1, 0);
    // Read after the room is added, so that the mark stands for the room's own undo step;
    // PlacerEtiquette compares it with the current one.
    fMarque = fBase->GetMarqueUndo();
    fPiece = room->GetID();
    if (TDessin* dessin = GetDessin()) room->TraceUneFamille(dessin);
    // Read before the unlock, while the room's address still holds; the clipboard then gets this
    // copy.
    const std::string scrap = TexteScrap(static_cast<ContourPiece&>(*room));
    fBase->Unlock();
    platform::system::PutScrapText(scrap);
    // The next click places the label.
    fSommets.clear();
    fNbClick = 2;
    fNbClickMax = 3;
    // Lets the label be clicked on the very spot of the last click.
    fPointIdem = 1;
    return 0;
}

int16_t FoncCreaPiece::PlacerEtiquette() {
    // The room is looked up again by ID, as it may have been deleted or undone since it was built.
    ContourPiece* room = Piece(fBase, fPiece);
    if (!room) {
        fBase->Unlock();
        Recommencer();
        return -1;
    }
    const XVecteur3 normal = NormaleEtiquette(*room);
    fBase->Unlock();
    Texte* t = CalculNewTexte(fDoc, normal, GetLastClickPntC(), fPiece);
    // Called before the result is tested, so the tool returns to its first step whether or not the
    // label could be made.
    Recommencer();
    if (!t) return -1;
    // The label belongs to the step that built its room, while that step is the last one; after
    // an undo, a redo or another step it takes a step of its own.
    fBase->AjouterElement(t, fBase->GetMarqueUndo() == fMarque ? 0 : 1, 0);
    if (TDessin* dessin = GetDessin()) t->TraceUneFamille(dessin);
    fBase->Unlock();
    return 0;
}

int16_t FoncCreaPiece::Do() {
    if (!fBase) return -1;
    if (fNbClickMax == 1) {
        Commencer();
        return 0;
    }
    if (fNbClickMax == 3) return PlacerEtiquette();
    if (Automatique()) {
        // Becomes fSommets[1], the extent point, which the builder reads next to the inside point
        // in fSommets[0].
        fSommets.push_back(GetLastClickPntC());
        Contour* room = CalculNewContourPieceAuto(NormalePlanTravail(GetDessin()));
        if (!room) {
            Recommencer();
            if (fDoc) fDoc->AfficheMessageSon(kMessageAucunePiece, kSonEchec);
            return 0;
        }
        return Construite(room);
    }
    // Points 1 and 2 are the previous corner and the new click: while they differ the click adds a
    // corner, and once they coincide the outline is finished.
    XPoint3 a(0, 0, 0), b(0, 0, 0);
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    if (!(a == b)) {
        AjouterSommet();
        return 0;
    }
    return Construite(CalculNewContour());
}

void FoncCreaPiece::DoBeforeDelete(int16_t) {
    // At step 3 the room is already in the base, so leaving the tool then builds nothing more.
    if (!Automatique() && fNbClickMax == 2 && fSommets.size() > 2 && fBase)
        Construite(CalculNewContour());
}

void FoncCreaPiece::TracerDetection(const XPoint3& p) {
    TDessin* dessin = GetDessin();
    if (!dessin || fSommets.empty()) return;
    XPoint3 c(0, 0, 0);
    fSommets[0].GetPt(&c, fBase);
    XPoint3 o(0, 0, 0);
    XVecteur3 n(0, 0, 1);
    dessin->GetPlanTravail(o, n);
    XVecteur3 u, v, w;
    // The work plane gives just its normal; the axes are taken in the parallel plane through the
    // inside point.
    XPlan(c, n).GetVecDirH(u, v, w);
    u.Normer(1);
    v.Normer(1);
    const XVecteur3 demi = p - c;
    // With unit axes these products are the half-sides. From c = (10, 10) to p = (13, 14), a is 3
    // and b is 4, and the corners run from (13, 14) to (7, 6). With p = (15, 10), b is 0, so both
    // become 5.
    double a = demi * u;
    double b = demi * v;
    // A flat rectangle becomes the square of the half-diagonal's length.
    if (std::fabs(a) < 1e-9 || std::fabs(b) < 1e-9) a = b = demi.Norme();
    const XVecteur3 du = u * a, dv = v * b;
    const XPoint3 coins[4] = {c + du + dv, c - du + dv, c - du - dv, c + du - dv};
    dessin->SelectPen(2, 0, ColorFromClut(0));
    TracerElastique(dessin, coins, 4, true);
    const XPoint3 ligne[2] = {p, c};
    TracerElastique(dessin, ligne, 2, false);
}

void FoncCreaPiece::Reticule(XPoint3& point) {
    if (fNbClickMax == 2 && !Automatique()) {
        FoncCrContour::Reticule(point);
        return;
    }
    FonctionT::Reticule(point);
    if (!fBase) return;
    if (fNbClickMax == 2) {
        TracerDetection(LastPt());
        return;
    }
    if (fNbClickMax != 3) return;
    TDessin* dessin = GetDessin();
    ContourPiece* room = Piece(fBase, fPiece);
    if (!room || !dessin) {
        fBase->Unlock();
        return;
    }
    // The template of the settings as they are now, so that the label shows their changes.
    Modele(*room, LireReglages(*this).contour);
    const XVecteur3 normal = NormaleEtiquette(*room);
    fBase->Unlock();
    if (Texte* t = CalculNewTexte(fDoc, normal, GetLastPntC(), fPiece)) TracerApercu(t, dessin);
    fBase->Unlock();
}
