/*
 * Collects clicked points in a vertex table and turns them into a contour, or into a leader with
 * its text. fNbClickMax tells the two states apart: 1 while the first vertex is awaited, 2 while
 * vertices are being added. Do grows the table until a click repeats the previous point; Finir
 * then adds any leader text, has CalculNewContour build the contour from the table, and resets the
 * tool. Reticule draws the pending path from the same table without changing it.
 */
#include "tools/contours/FoncCrContour.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/Texte.h"
#include "foundation/ClutColors.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/services/Questions.h"
#include "model/settings/ContourParam.h"
#include "model/settings/TexteParam.h"
#include "tools/commun/OutilsBloc.h"
#include "tools/commun/OutilsContour.h"

using namespace outils_contour;

FoncCrContour::FoncCrContour(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fNbPntCHisto = 0;
    fNbParamHisto = 3;
}

FoncCrContour::~FoncCrContour() = default;

int16_t FoncCrContour::IFonction(FonctionHote* document, uint32_t number) {
    const int16_t err = FonctionT::IFonction(document, number);
    if (err != 0) return err;
    // The text tool is made only once the base binding has succeeded, and its own binding error
    // becomes the result.
    fTexte = std::make_unique<FoncCrTexte>(int16_t(cmd::kTexte));
    return fTexte->IFonction(document, 0);
}

// fPointIdem keeps its 0 here, so a click at the same place is not yet accepted: a second,
// distinct vertex has to come before the finishing double click.
void FoncCrContour::Commencer() {
    fSommets.assign(1, GetLastClickPntC());
    fNbClickMax = 2;
    fPlanAccepte = false;
}

void FoncCrContour::AjouterSommet() {
    fSommets.push_back(GetLastClickPntC());
    fNbClick = 1;
    // The click just stored takes the place of click 1, so the next click is compared with it.
    // From now on a click at the same place is accepted, which is what lets a double click finish.
    RetireClick1();
    fPointIdem = 1;
}

void FoncCrContour::Recommencer() {
    fNbClick = 0;
    fNbClickMax = 1;
    fPointIdem = 0;
    fSommets.clear();
}

std::vector<XPoint3> FoncCrContour::Positions() const {
    std::vector<XPoint3> points(fSommets.size());
    for (size_t i = 0; i < fSommets.size(); ++i)
        fSommets[i].GetPt(&points[i], fBase);
    return points;
}

void FoncCrContour::ControlerPlan() {
    const std::vector<XPoint3> p = Positions();
    const size_t n = p.size();
    // The plane of the first vertex, the first vertex apart from it and the first vertex after
    // that one off their line; none yet: nothing to check.
    size_t deux = 1;
    while (deux < n && p[deux] == p[0])
        ++deux;
    XPlan plan;
    // Repeated and aligned points define no plane and are skipped. For (0,0,0), (0,0,0), (4,0,0),
    // (8,0,0), (0,3,0), deux stops at 2; index 3 gives an empty plane, so trois ends at 4.
    size_t trois = deux + 1;
    for (; trois < n; ++trois) {
        plan.Init(p[0], p[deux], p[trois]);
        if (!plan.EstVide()) break;
    }
    if (trois >= n) return;
    bool horsPlan = false;
    // The vertices before trois lie on the line through the first two distinct points, hence in
    // the plane, and need no test.
    for (size_t k = trois; k < n; ++k)
        if (!plan.Contient(p[k])) horsPlan = true;
    if (!horsPlan) return;
    if (Question2(kMessageHorsPlan, "") == kQuestionOK)
        fPlanAccepte = true;
    else
        fSommets.pop_back();
}

int16_t FoncCrContour::Do() {
    if (!fBase) return -1;
    if (fNbClickMax == 1) {
        Commencer();
        return 0;
    }
    XPoint3 a(0, 0, 0), b(0, 0, 0);
    GetPnt3(&a, 1);
    GetPnt3(&b, 2);
    if (!(a == b)) {
        AjouterSommet();
        if (!fPlanAccepte && VerifierPlan()) ControlerPlan();
        return 0;
    }
    return Finir(true);
}

void FoncCrContour::DoBeforeDelete(int16_t) {
    // The user is leaving the tool, so the leader text is not asked for: Finir(false) takes the
    // current input text as it stands.
    if (fNbClickMax == 2 && fSommets.size() > 2 && fBase) Finir(false);
}

int16_t FoncCrContour::Finir(bool ask) {
    TDessin* dessin = GetDessin();
    const Reglages r = LireReglages(*this);
    // Stays true until an element has been added. Only the first addition asks for the undo
    // snapshot, so a leader and its text are undone together.
    bool premier = true;
    if (fNumero == cmd::kLigneRappel && fTexte && !fSommets.empty()) {
        // The leader's text, typed at its last vertex; none when the user gives it up.
        XPoint3 ici = LastClickPt();
        std::string texte(gInputTexte.Text());
        const bool tape = !ask || !fDoc || fDoc->SaisirTexte(ici, texte);
        if (tape && !texte.empty()) {
            gInputTexte.SetStr(texte);
            if (Texte* t = fTexte->CalculNewTexte(GetLastClickPntC())) {
                fBase->AjouterElement(t, 1, 0);
                const uint32_t id = t->GetID();
                if (dessin) t->TraceUneFamille(dessin);
                fBase->Unlock();
                premier = false;
                // The leader ends on the text's attachment point, and follows it.
                XPoint3 garde(0, 0, 0);
                // The anchor's guard point is the vertex before the last: index 1 of three
                // vertices, or the only vertex when there is just one.
                fSommets[fSommets.size() >= 2 ? fSommets.size() - 2 : 0].GetPt(&garde, fBase);
                const int32_t attache = r.texte ? int16_t(r.texte->fAttache) : 0;
                PntC ancre;
                ancre.Init(eExtremite, &garde, id, attache, 0, 0, nullptr, 0, 0);
                // Replacing the last click here is how the anchor reaches the contour:
                // CalculNewContour reads the last click into the final vertex.
                fLastClickPntC = ancre;
            }
        }
    }
    int16_t code = -1;
    if (Contour* c = CalculNewContour()) {
        fBase->AjouterElement(c, premier ? 1 : 0, 0);
        if (dessin) c->TraceUneFamille(dessin);
        fBase->Unlock();
        code = 0;
    }
    Recommencer();
    return code;
}

Contour* FoncCrContour::CalculNewContour() {
    if (!fBase || fSommets.empty()) return nullptr;
    // The finishing click was not appended to the table by Do, so its constrained point overwrites
    // the last vertex instead of adding a duplicate.
    fSommets.back() = GetLastClickPntC();
    const uint32_t n = uint32_t(fSommets.size());
    const Reglages r = LireReglages(*this);
    const bool rappel = fNumero == cmd::kLigneRappel;
    Historique* h = nullptr;
    Contour* c = NouveauContour(fBase, false,
                                rappel ? static_cast<ElemParam*>(r.texte)
                                       : static_cast<ElemParam*>(r.contour),
                                n, cmd::kContour, n, 3, &h);
    if (!c) return nullptr;
    // A leader takes its colour and end symbols from the text settings, or from default ones when
    // there are none, and is forced to be an open, unfilled, drawn line.
    if (rappel) {
        TexteParam defaut;
        TexteParam& t = r.texte ? *r.texte : defaut;
        c->SetTexture(0);
        c->SetEpaisseur(0);
        c->SetBrosse(0);
        c->SetCouleur(uint32_t(t.fCouleur));
        c->SetCouleurInt(uint32_t(t.fCouleur));
        c->FlagOFF(Contour::kFerme);
        c->FlagOFF(Contour::kRempli);
        c->FlagOFF(Contour::kOption);
        c->FlagOFF(Contour::kRempliCouleur);
        c->FlagON(Contour::kTraceContour);
        c->SetExt0Type(int16_t(t.fExtremites[0]));
        c->SetExt1Type(int16_t(t.fExtremites[1]));
        c->SetExt2Type(int16_t(t.fExtremites[2]));
        c->SetExtVal(double(t.fExtension));
        XPoint3 o(0, 0, 0);
        // The vertical normal is the fallback without a drawing; otherwise the work plane supplies
        // it.
        XVecteur3 normale(0, 0, 1);
        if (TDessin* dessin = GetDessin()) dessin->GetPlanTravail(o, normale);
        c->SetNormal(normale.Normer(1));
    } else {
        AppliquerReglages(c, r.contour, fNumero == cmd::kContour);
    }
    // History slots count from 1, so vertex 0 goes to slot 1. Slot order is click order.
    for (uint32_t i = 0; i < n; ++i)
        h->SetPntC(fSommets[i], i + 1);
    if (!Regenere(c, fBase, GetDessin(), r.histoire)) return nullptr;
    return c;
}

void FoncCrContour::TracerChemin(const XPoint3& p) {
    TDessin* dessin = GetDessin();
    if (!dessin || fSommets.empty()) return;
    std::vector<XPoint3> chemin;
    chemin.reserve(fSommets.size() + 1);
    // The path starts at the cursor and goes back from the newest vertex: for vertices A, B, C it
    // is cursor, C, B, A.
    chemin.push_back(p);
    const std::vector<XPoint3> sommets = Positions();
    for (auto it = sommets.rbegin(); it != sommets.rend(); ++it)
        chemin.push_back(*it);
    // Dashed, thin, in colour 0; the pen in use before is put back afterwards.
    const int32_t type = dessin->typeTrait, epaisseur = dessin->epaisseur;
    const uint32_t couleur = dessin->couleur;
    dessin->SelectPen(2, 0, ColorFromClut(0));
    TracerElastique(dessin, chemin.data(), int32_t(chemin.size()), false);
    dessin->SelectPen(type, epaisseur, couleur);
}

void FoncCrContour::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (fNbClickMax != 2 || !fBase) return;
    XPoint3 curseur = LastPt();
    TracerChemin(curseur);
    TDessin* dessin = GetDessin();
    if (fNumero == cmd::kLigneRappel && fTexte && dessin) {
        if (Texte* t = fTexte->CalculNewTexte(GetLastPntC())) TracerApercu(t, dessin);
        fBase->Unlock();
    }
}
