/*
 * Turns pairs of clicks into wall joins. With fNbClickMax at 1, Do handles one click per call, and
 * a non-zero fBloc1 tells it that the first block is already picked. A click is reduced to a block
 * ID and a face code; the one that completes the pair erases both blocks, runs the join builder
 * inside an undo step and draws them again. Only IDs and codes are kept between clicks, because
 * block pointers are not used past Unlock.
 */
#include "tools/murs/FoncRaccord.h"

#include "drawing/TDessin.h"
#include "elements/building/Bloc.h"
#include "model/database/BaseDD.h"
#include "model/database/EtapeAnnulable.h"
#include "model/services/Questions.h"
#include "model/settings/RaccordParam.h"
#include "platform/events/KeyMap.h"
#include "tools/commun/OutilsBloc.h"

namespace {

// Gives null for ID 0, for an ID the base does not find and for an element of another type, so
// callers need one test; they call Unlock once done with the pointer.
Bloc* BlocDe(BaseDD* base, uint32_t id) {
    ElemBase* e = id ? base->GetElem(id) : nullptr;
    return e && e->GetType() == Bloc::kType ? static_cast<Bloc*>(e) : nullptr;
}

} // namespace

// ---- The tools

FoncRaccord::FoncRaccord(int16_t number) {
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
    fWantsMouseUp = 0;
}

bool FoncRaccord::AvecSnapSpecial(uint32_t* mask) {
    if (mask) *mask = 0;
    return true;
}

uint32_t FoncRaccord::ChoisirBloc(XPoint3* click) {
    GetPnt3(click, 1);
    const ReglagesBloc r = LireReglagesBloc(*this);
    return BlocProche(fBase, *click, r.rayon);
}

int16_t FoncRaccord::AucunMur() {
    fNbClick = 0;
    if (fDoc) fDoc->AfficheMessageSon(kMessageAucunMur, kSonEchec);
    return 0;
}

void FoncRaccord::DessinerBlocs(bool effacer) {
    TDessin* dessin = GetDessin();
    // An OpenGL device redraws the view from its display lists: nothing to erase.
    if (!dessin || (effacer && dessin->UseOpenGL())) return;
    dessin->BeginDrawing(0);
    for (uint32_t id : {fBloc1, fBloc2}) {
        ElemBase* e = fBase->GetElem(id);
        if (e && effacer)
            e->EffaceFamille(dessin);
        else if (e)
            e->TraceFamille(dessin);
    }
    dessin->EndDrawing(fBase);
    fBase->Unlock();
}

int16_t FoncRaccordL::Do() {
    fNbClick = 0;
    if (!fBase) return -1;
    XPoint3 click;
    const uint32_t bloc = ChoisirBloc(&click);
    if (bloc == 0) return AucunMur();
    Bloc* b = BlocDe(fBase, bloc);
    if (!b) {
        fBase->Unlock();
        return -1;
    }
    int16_t code;
    if (fNumero == cmd::kRaccordLFaces) {
        // The clicked face fills the low byte and the side face found from it the high byte: face
        // 1 with side 2 gives 1 + 512 = 0x201.
        const int16_t f = int16_t(b->FaceProche(&click, GetDessin(), 0));
        const int16_t lat = int16_t(b->Face2LatProche(f, &click, GetDessin(), 0));
        code = int16_t(f + 256 * lat);
    } else {
        // The same end takes opposite sides on the two blocks. Two walls meeting at their ends 1
        // get 0x001 and 0x201 (side 0 against side 2), while end 1 against end 3 gives 0x001 and
        // 0x003, side 0 on both.
        const bool fin = CoinDeFace1(b->CoinProche8(&click));
        code = fBloc1 == 0 ? (fin ? 0x001 : 0x203) : (fin ? 0x201 : 0x003);
    }
    fBase->Unlock();
    if (fBloc1 == 0) {
        fBloc1 = bloc;
        fFace1 = code;
        return 0;
    }
    fBloc2 = bloc;
    fFace2 = code;
    if (fBloc1 == fBloc2) {
        fBloc1 = fBloc2 = 0;
        return -1;
    }
    // Erasing comes before the builder, while the blocks still have the shape that is on screen.
    DessinerBlocs(true);
    fBase->Unlock();
    EtapeAnnulable etape(fBase, NomEtape());
    ReglagesBloc r = LireReglagesBloc(*this);
    uint8_t removed = 0;
    const uint8_t keep = r.raccord ? r.raccord->fSwitch : 1;
    const int16_t result =
        FaireRaccordL(fBase, r.raccord, fBloc1, fFace1, fBloc2, fFace2, keep, &removed, 1, fDoc);
    // Blocks that the join removed leave nothing to draw.
    const bool vivants = BlocDe(fBase, fBloc1) && BlocDe(fBase, fBloc2);
    fBase->Unlock();
    if (vivants) DessinerBlocs(false);
    if (removed) fBase->Compacter();
    fBloc1 = fBloc2 = 0;
    return result;
}

int16_t FoncRaccord::DoFace() {
    fNbClick = 0;
    if (!fBase) return -1;
    // With Shift held the receiving block of the last join stays chosen.
    if (!platform::events::IsKeyDown(platform::events::kKeyShift)) fBloc2 = 0;
    XPoint3 click;
    const uint32_t bloc = ChoisirBloc(&click);
    if (bloc == 0) return AucunMur();
    Bloc* b = BlocDe(fBase, bloc);
    if (!b) {
        fBase->Unlock();
        return -1;
    }
    // When Shift has kept a receiving block this test fails, so the click picks a new block 1 and
    // the join follows at once.
    if (fBloc1 != 0 && fBloc2 == 0) {
        fBloc2 = bloc;
        fFace2 = int16_t(b->FaceProche(&click, GetDessin(), 0));
        fBase->Unlock();
        if (fNumero != cmd::kRaccordTFace && (fFace2 == 4 || fFace2 == 5))
            Question1(kMessageFaceHorizontale, "");
    } else {
        fBloc1 = bloc;
        if (fNumero == cmd::kRaccordT)
            fFace1 = CoinDeFace1(b->CoinProche8(&click)) ? 1 : 3;
        else
            fFace1 = int16_t(b->FaceProche(&click, GetDessin(), 0));
        fBase->Unlock();
        if (fBloc2 == 0) return 0;
    }
    if (fBloc1 == fBloc2) {
        fBloc1 = fBloc2 = 0;
        return 0;
    }
    if (fNumero != cmd::kRaccordTFace) {
        // The end goes onto the face of block 2 that looks towards block 1.
        Bloc* b1 = BlocDe(fBase, fBloc1);
        if (b1) {
            // For an end face the two corners lie on one long side: fFace1 = 1 gives corners 1 and
            // 0, fFace1 = 3 gives corners 3 and 2.
            const XPoint3 a = b1->GetPtBas(fFace1 & 3);
            const XPoint3 bb = b1->GetPtBas((fFace1 + 3) & 3);
            fFace2 = FaceVersLigne(fBase, fBloc2, fFace2, a, bb, fNumero == cmd::kRaccordSimple);
        }
        fBase->Unlock();
    }
    DessinerBlocs(true);
    fBase->Unlock();
    EtapeAnnulable etape(fBase, NomEtape());
    ReglagesBloc r = LireReglagesBloc(*this);
    const uint8_t keep = r.raccord ? r.raccord->fSwitch : 1;
    const int16_t result =
        fNumero == cmd::kRaccordSimple
            ? FaireRaccord0(fBase, r.raccord, fBloc1, fFace1, fBloc2, fFace2, keep, fDoc)
            : FaireRaccordT(fBase, r.raccord, fBloc1, fFace1, fBloc2, fFace2, keep, fDoc);
    DessinerBlocs(false);
    // fBloc2 stays set for a following click with Shift held; without Shift the next call clears
    // it.
    fBloc1 = 0;
    return result;
}

int16_t FoncRaccordT::Do() {
    return DoFace();
}

int16_t FoncRaccord0::Do() {
    return DoFace();
}
