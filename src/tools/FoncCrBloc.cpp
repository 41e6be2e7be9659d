/*
 * Creates walls from pairs of clicks and joins them to walls already there. Do regenerates a wall
 * from its history, adds it to the base, then makes the joins at its start, its end and with the
 * previous wall of the chain. fPrecedent carries that previous wall's id from one Do to the next,
 * 0 meaning no chain. FinSaisie closes the input, and Reticule builds a preview wall from the same
 * settings and history helpers.
 */
#include "tools/FoncCrBloc.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/BaseDD.h"
#include "model/BlocParam.h"
#include "model/Historique.h"
#include "tools/FoncRaccord.h"
#include "tools/OutilsBloc.h"

// Cycles left, centre, right and back to left; a value outside the three comes back unchanged.
int32_t ReferenceSuivante(int32_t reference) {
    switch (reference) {
    case BlocParam::kGauche:
        return BlocParam::kCentre;
    case BlocParam::kCentre:
        return BlocParam::kDroite;
    case BlocParam::kDroite:
        return BlocParam::kGauche;
    default:
        return reference;
    }
}

namespace {

// Gives null for id 0, an unknown element or one of another type. It does not unlock the base,
// which is left to the caller.
Bloc* BlocDe(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    return e && e->GetType() == Bloc::kType ? static_cast<Bloc*>(e) : nullptr;
}

// Unlocks even when there is no drawing and nothing was fetched, so callers may use it as their
// release of the base.
void Effacer(BaseDD* base, TDessin* dessin, uint32_t id) {
    if (ElemBase* e = dessin ? base->GetElem(id) : nullptr) e->EffaceFamille(dessin);
    base->Unlock();
}

void Tracer(BaseDD* base, TDessin* dessin, uint32_t id) {
    if (ElemBase* e = dessin ? base->GetElem(id) : nullptr) e->TraceFamille(dessin);
    base->Unlock();
}

} // namespace

FoncCrBloc::FoncCrBloc(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 2;
    fPointIdem = 1;
    fWantsMouseUp = 0;
    fNbPntCHisto = 3;
    fNbParamHisto = 7;
}

// Compacting waits until the input ends, and happens only if a join made since the last end
// reported removals through fRaccordsRetires.
void FoncCrBloc::FinSaisie() {
    fNbClick = 0;
    fPrecedent = 0;
    if (fRaccordsRetires && fBase) fBase->Compacter();
    fRaccordsRetires = 0;
}

int16_t FoncCrBloc::Do() {
    if (!fBase) return -1;
    XPoint3 p1, p2;
    GetPnt3(&p1, 1);
    GetPnt3(&p2, 2);
    // A double click ends the input without a wall.
    if (IsSameClick()) {
        FinSaisie();
        return 0;
    }
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return -1;
    TDessin* dessin = GetDessin();

    // The walls at the two ends; in a chain the start is the previous wall's.
    const uint32_t debut = fPrecedent == 0 ? BlocProche(fBase, p1, r.rayon) : 0;
    // Both ends are looked up before the new wall is created, so the search cannot find that wall
    // itself.
    const uint32_t fin = BlocProche(fBase, p2, r.rayon);
    fBase->Unlock();

    const PntC normale = NormalePlanTravail(dessin);
    Historique* h = nullptr;
    Bloc* mur = NouveauBloc(fBase, r.bloc, fNumero, 3, 7, &h);
    if (!mur) return -1;
    RemplirHistoireMur(h, fPntC[0], fPntC[1], normale, r.bloc);

    int16_t code = 0;
    bool joinFin = false;
    if (!RegenereBloc(mur, fBase, r.histoire)) {
        // Breaks the chain: with fPrecedent at 0, the next segment looks for a wall near its start
        // again instead of joining to this one.
        fPrecedent = 0;
        code = -1;
    } else {
        if (dessin) dessin->BeginDrawing(0);
        fBase->AjouterElement(mur, 1, 0);
        // The id is read before the unlock; from here on the new wall is reached through it and
        // fetched anew when needed.
        const uint32_t n = mur->GetID();
        fBase->Unlock();
        const uint8_t keep = r.bloc->fActiveRaccords;
        uint8_t retires = 0;

        // The join at the start.
        if (Bloc* s = BlocDe(fBase, debut)) {
            if (r.bloc->fRaccordDebut == BlocParam::kRaccordL) {
                // The corner of the existing wall nearest to the click selects the code handed to
                // the join.
                const int16_t codeS = CoinDeFace1(s->CoinProche8(&p1)) ? 0x001 : 0x203;
                Effacer(fBase, dessin, debut);
                code = FoncRaccordL::FaireRaccordL(fBase, r.raccord, debut, codeS, n, 3, keep,
                                                   &retires, 0, fDoc);
                if (retires) fRaccordsRetires = 1;
                Tracer(fBase, dessin, debut);
            } else if (r.bloc->fRaccordDebut == BlocParam::kRaccordT) {
                int16_t f = int16_t(s->FaceProche(&p1, dessin, 0));
                Bloc* nouveau = BlocDe(fBase, n);
                // Bottom points 3 and 2 give the line at the new wall's start; the end join uses
                // points 1 and 0 in the same way.
                const XPoint3 a = nouveau->GetPtBas(3);
                const XPoint3 b = nouveau->GetPtBas(2);
                f = FaceVersLigne(fBase, debut, f, a, b, false);
                Effacer(fBase, dessin, debut);
                code = FoncRaccordT::FaireRaccordT(fBase, r.raccord, n, 3, debut, f, keep, fDoc);
                Tracer(fBase, dessin, debut);
            } else {
                fBase->Unlock();
            }
        }
        fBase->Unlock();

        // The join at the end, which ends the input.
        if (Bloc* e = BlocDe(fBase, fin)) {
            if (r.bloc->fRaccordFin == BlocParam::kRaccordL) {
                const int16_t codeE = CoinDeFace1(e->CoinProche8(&p2)) ? 0x201 : 0x003;
                Effacer(fBase, dessin, fin);
                code = FoncRaccordL::FaireRaccordL(fBase, r.raccord, n, 1, fin, codeE, keep,
                                                   &retires, 0, fDoc);
                // Only ever raised here, so a later join without removals does not cancel the
                // compacting due in FinSaisie.
                if (retires) fRaccordsRetires = 1;
                Tracer(fBase, dessin, fin);
                joinFin = true;
            } else if (r.bloc->fRaccordFin == BlocParam::kRaccordT) {
                int16_t f = int16_t(e->FaceProche(&p2, dessin, 0));
                Bloc* nouveau = BlocDe(fBase, n);
                const XPoint3 a = nouveau->GetPtBas(1);
                const XPoint3 b = nouveau->GetPtBas(0);
                f = FaceVersLigne(fBase, fin, f, a, b, false);
                Effacer(fBase, dessin, fin);
                code = FoncRaccordT::FaireRaccordT(fBase, r.raccord, n, 1, fin, f, keep, fDoc);
                Tracer(fBase, dessin, fin);
                joinFin = true;
            } else {
                fBase->Unlock();
            }
        }
        fBase->Unlock();

        // The previous wall of the chain: its end onto the new wall's start.
        if (fPrecedent != 0) {
            // Excludes the start join above, since debut is 0 whenever fPrecedent is set. The
            // codes match the other L joins: 1 for a wall's end, 3 for the new wall's start.
            Effacer(fBase, dessin, fPrecedent);
            code = FoncRaccordL::FaireRaccordL(fBase, r.raccord, fPrecedent, 1, n, 3, keep,
                                               &retires, 0, fDoc);
            if (retires) fRaccordsRetires = 1;
            Tracer(fBase, dessin, fPrecedent);
        }
        Tracer(fBase, dessin, n);
        fPrecedent = n;
        if (dessin) dessin->EndDrawing(fBase);
    }
    fBase->Unlock();

    // Tool 1000 stops after one wall; the other numbers go on until an end join or a double click.
    if (fNumero == 1000 || joinFin) {
        FinSaisie();
        return 0;
    }
    // The chain goes on from the second click.
    fNbClick = 1;
    RetireClick1();
    DecalePntC();
    return code;
}

void FoncCrBloc::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    TDessin* dessin = GetDessin();
    if (fNbClick < 1 || !fBase || !dessin) return;
    ReglagesBloc r = LireReglagesBloc(*this);
    if (!r.bloc) return;
    Historique* h = nullptr;
    // The preview is built as number 1000 whatever the tool's own number. Unlike in Do, the wall
    // is not passed to AjouterElement and no joins are made.
    Bloc* mur = NouveauBloc(fBase, r.bloc, 1000, 3, 7, &h);
    if (!mur) return;
    RemplirHistoireMur(h, fPntC[0], GetLastPntC(), NormalePlanTravail(dessin), r.bloc);
    if (RegenereBloc(mur, fBase, r.histoire)) {
        mur->FlagON(ElemBase::kApercu);
        mur->TraceFamille(dessin);
    }
    fBase->Unlock();
}

void FoncCrBloc::SwapParam1() {
    ReglagesBloc r = LireReglagesBloc(*this);
    // Written through the pointer into the settings themselves. Do and Reticule read the settings
    // on every call, so the change can take effect in the middle of an input.
    if (r.bloc) r.bloc->fAlignement = ReferenceSuivante(r.bloc->fAlignement);
}
