/*
 * Divides the element under one click and makes a construction point at each division. Do first
 * reads what it needs from the element and unlocks the base, then settles the number of parts,
 * then builds, regenerates and adds the points one by one. Each point's history holds the same
 * click with its own percentage, so the element itself is not needed in the loop.
 */
#include "tools/dessin/FoncCrNCerPntB.h"

#include "drawing/TDessin.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/settings/PntBParam.h"
#include "tools/commun/OutilsTrace.h"
#include "tools/dessin/FoncCrDPntB.h"

FoncCrNCerPntB::FoncCrNCerPntB(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fPointIdem = 0;
    fWantsMouseUp = 0;
    fNbPntCHisto = 1;
    fNbParamHisto = 2;
    fFiltre = [](ElemBase* e) -> unsigned char { return BaseDD::SegmentOuCercle(e) ? 1 : 0; };
}

bool FoncCrNCerPntB::AvecSnapSpecial(uint32_t* mask) {
    *mask = 34;
    return true;
}

int16_t FoncCrNCerPntB::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    ReglagesTrace r = LireReglagesTrace(*this);
    // A copy of the click, which names the element by its identifier; every point's history is
    // given this same constrained point.
    const PntC clic = fPntC[0];
    int32_t n = r.point ? int32_t(uint32_t(r.point->fNombre)) : 4;

    // The element the click lies on: its length, and whether it is a whole circle.
    bool plein = false;
    bool trouve = false;
    double longueur = 0;
    if (ElemBase* e = clic.GetId1() ? fBase->GetElem(clic.GetId1()) : nullptr) {
        if (auto* s = dynamic_cast<Segment3*>(e); s && e->GetType() == Segment3::kType) {
            trouve = true;
            longueur = Distance(s->GetPt1(), s->GetPt2());
        } else if (auto* c = dynamic_cast<Cercle*>(e); c && e->GetType() == Cercle::kType) {
            trouve = true;
            plein = c->EstPlein();
            double debut = 0, fin = 0, pas = 0;
            uint32_t nombre = 0;
            XPoint3 centre;
            XVecteur3 u, v;
            c->GetParam(&debut, &fin, &pas, &nombre, &centre, &u, &v);
            longueur = double(nombre) * pas * c->GetRayon() * (plein ? 2 : 1);
        }
    }
    // The element's pointer is not used past this Unlock; only the length and the two flags are
    // kept.
    fBase->Unlock();
    if (fNumero == cmd::kPointsSurElementEspacement) {
        // Only the spacing command needs the length, so only it stops here when no segment or
        // circle was found.
        if (!trouve) return -1;
        n = FoncCrDPntB::Parties(longueur, r.point ? double(r.point->fPosition) : 100000);
    }
    if (n < 1) return -1;

    const double pas = 100.0 / n;
    const double taille = r.point ? double(r.point->fForce) : 20000;
    // A whole circle's last division is its first.
    const int32_t dernier = plein ? n - 1 : n;
    TDessin* dessin = GetDessin();
    if (dessin) dessin->BeginDrawing(0);
    bool premier = true;
    int16_t code = -1;
    for (int32_t i = 0; i <= dernier; ++i) {
        // Each turn starts with the base released, before the new point takes its free room.
        fBase->Unlock();
        Historique* h = nullptr;
        PntB* point = NouveauPntB(fBase, r.point, PntB::kHistoSurElement, 1, 2, &h);
        if (!point) {
            code = -1;
            break;
        }
        h->SetPntC(clic, 1);
        h->SetParam(taille, 1);
        h->SetParam(i * pas, 2);
        if (!RegenereElement(point, uint32_t(sizeof(PntB)), fBase, r.histoire)) {
            code = -1;
            // A point that fails is passed over and the next ones are still tried, whereas a lack
            // of room ends the loop.
            continue;
        }
        // The flag falls only after a point is added, so the operation opens with the first point
        // that succeeds, even when earlier ones failed.
        fBase->AjouterElement(point, premier ? 1 : 0, 0);
        premier = false;
        code = 0;
        if (dessin) point->TraceFamille(dessin);
        fBase->Unlock();
    }
    if (dessin) dessin->EndDrawing(fBase);
    fBase->Unlock();
    return code;
}
