/*
 * Copies the parameters of a picked element into the records that new elements start from.
 * Reticule keeps the ID of the element under the cursor in fElement, and Do takes that element or
 * searches again at the click when there is none. RecordOf gives the record and the palette for a
 * type, and both commands use it: one for the element's own type, the other for a list of types.
 * Do ends by clearing fElement and the click count.
 */
#include "tools/selection/FoncPipette.h"

#include "drawing/TDessin.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/Acc2Param.h"
#include "model/settings/Acc3Param.h"
#include "model/settings/BlocParam.h"
#include "model/settings/CercleParam.h"
#include "model/settings/ContourParam.h"
#include "model/settings/CotaParam.h"
#include "model/settings/ElemParam.h"
#include "model/settings/PntBParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SegParam.h"
#include "model/settings/SelectParam.h"
#include "model/settings/TexteParam.h"
#include "tools/commun/Chercher.h"
#include "tools/commun/FabriqueFonction.h"

namespace {

// The element types and their records.
constexpr uint32_t kBloc = 1, kPntB = 2, kSegment = 3, kAccessoire3D = 5, kGroupe = 7;
// The dimension types share the low byte 12, but RecordOf compares whole values, so each of them
// needs its own case there.
constexpr uint32_t kCercle = 10, kCotation = 12, kCotationAngle = 0x10C;
constexpr uint32_t kCotationArc = 0x1000020C, kTexte = 0x1000000D, kContour = 0x2000000B;
constexpr uint32_t kPiece = 0x1000010B, kAccessoire2D = 0x20000011;

} // namespace

FoncPipette::FoncPipette(int16_t number) {
    // Going through uint16_t avoids sign extension: -1 would become 65535 and not 4294967295.
    fNumero = uint32_t(uint16_t(number));
    fNbClickMax = 1;
}

// The mask is written without a test, so the caller must pass a valid pointer.
bool FoncPipette::AvecSnapSpecial(uint32_t* mask) {
    *mask = 514 | 1;
    return true;
}

ElemBase* FoncPipette::ElementPres(const XPoint3& p) {
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    TDessin* dessin = GetDessin();
    // Without selection settings or a drawing the search radius is 0.
    const double rayon = select && dessin ? select->GetRayonCalage(dessin) : 0.0;
    XPoint3 q = p;
    return fBase ? ChercherUn(*fBase, &q, rayon, chercher::kTrace) : nullptr;
}

void FoncPipette::Reticule(XPoint3& point) {
    FonctionT::Reticule(point);
    if (!fBase) return;
    // The element a click takes, drawn over the view: the one the snapped point names, else the
    // nearest shown one within the snap radius.
    const uint32_t nomme = GetLastPntC().GetId1();
    ElemBase* e = nomme ? fBase->GetElem(nomme) : nullptr;
    if (!e) e = ElementPres(point);
    // A dead element is dropped without a second search, so fElement becomes 0 and Do searches at
    // the click.
    if (e && e->Is(ElemBase::kMort)) e = nullptr;
    // The ID is stored and not the pointer, because the base is unlocked before Do runs.
    fElement = e ? e->GetID() : 0;
    if (TDessin* dessin = GetDessin(); e && dessin) e->Trace(dessin);
    fBase->Unlock();
}

// A null record is the sign of a type without parameters. Palette 0 is not, since a group has a
// record and yet no palette. The palette argument may be null.
ElemParam* FoncPipette::RecordOf(PreferenceDoc& prefs, uint32_t type, int16_t* palette) {
    int16_t p = 0;
    ElemParam* record = nullptr;
    switch (type) {
    case kBloc:
        record = prefs.GetBlocParam(), p = 1003;
        break;
    case kPntB:
        record = prefs.GetPntBParam(), p = 1047;
        break;
    case kSegment:
        record = prefs.GetSegParam(), p = 1012;
        break;
    case kAccessoire3D:
        record = prefs.GetAcc3Param(), p = 1021;
        break;
    case kGroupe:
        record = prefs.GetElemParam(), p = 0;
        break;
    case kCercle:
        record = prefs.GetCercleParam(), p = 1013;
        break;
    case kCotation:
    case kCotationAngle:
    case kCotationArc:
        record = prefs.GetCotaParam(), p = 1014;
        break;
    case kTexte:
        record = prefs.GetTexteParam(), p = 1023;
        break;
    case kContour:
    case kPiece:
        record = prefs.GetContourParam(), p = 1048;
        break;
    case kAccessoire2D:
        record = prefs.GetAcc2Param(), p = 1039;
        break;
    default:
        break;
    }
    if (palette) *palette = p;
    return record;
}

void FoncPipette::UpdatePal(int16_t palette) {
    if (fDoc && fDoc->PaletteOuverte(palette)) fDoc->UpdatePalKor(palette);
}

void FoncPipette::OpenOrSelectPal(int16_t palette) {
    if (!fDoc) return;
    if (fDoc->PaletteOuverte(palette))
        fDoc->UpdatePalKor(palette);
    else
        fDoc->OuvrirPaletteParametres(palette);
}

int16_t FoncPipette::Do() {
    PreferenceDoc* prefs = fDoc ? fDoc->GetPreferences() : nullptr;
    ElemBase* e = fBase && fElement ? fBase->GetElem(fElement) : nullptr;
    if (fBase && !e) {
        XPoint3 clic(0, 0, 0);
        GetPnt3(&clic, 1);
        e = ElementPres(clic);
    }
    // A non-null prefs can only have come from fDoc, which is why fDoc is used below without
    // another test.
    if (e && prefs) {
        if (fNumero == uint32_t(kTout)) {
            int16_t palette = 0;
            ElemParam* record = RecordOf(*prefs, e->GetType(), &palette);
            if (record) {
                e->GetVElemParam(record);
                // A group's palette number is 0, so there is no palette to open and the defaults
                // page is requested in its place.
                if (e->GetType() == kGroupe)
                    fDoc->PosterCommande(kPageDefauts);
                else
                    OpenOrSelectPal(palette);
            }
        } else {
            // The common attributes into every kind's record, each palette refreshed.
            constexpr uint32_t kTypes[] = {kAccessoire2D, kAccessoire3D, kBloc, kCercle,
                                           kContour,      kCotation,     kPntB, kSegment,
                                           kTexte,        kGroupe};
            // One dimension type and one contour type are enough in this list, because their
            // variants share the same record.
            for (uint32_t type : kTypes) {
                int16_t palette = 0;
                if (ElemParam* record = RecordOf(*prefs, type, &palette)) {
                    e->GetElemParam(record);
                    // The group entry comes back with palette 0: its record is filled, but there
                    // is no palette to refresh.
                    if (palette != 0) UpdatePal(palette);
                }
            }
            if (fDoc->PageFenetrePref1() == kPageDefauts) fDoc->PosterCommande(kPageDefauts);
        }
    }
    if (fBase) fBase->Unlock();
    // Forgetting the element makes the next click depend on a fresh cursor move or a new search.
    fElement = 0;
    fNbClick = 0;
    return 0;
}

void EnregistrerOutilPipette() {
    // One maker serves both commands: the number it receives becomes fNumero, which Do tests to
    // choose between them.
    for (int16_t command : {FoncPipette::kTout, FoncPipette::kAttributs})
        EnregistreFonction(command, [](int16_t c) { return std::make_unique<FoncPipette>(c); });
}
