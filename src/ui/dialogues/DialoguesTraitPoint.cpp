/*
 * Runs the two dialogs that edit an existing line element or construction point. Each function
 * copies the element's values into local edit values, binds the window's controls to those copies
 * and shows the window. The element is written only after PoseDialogue answers true, so a
 * cancelled dialog leaves it as it was. Reserve comes before the first setter, so whatever it
 * keeps is the state before the edit. For a point built from others, the construction's parameters
 * are edited too and the construction is run again.
 */
#include "ui/dialogues/DialoguesTraitPoint.h"

#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"

#include "elements/drafting/PntB.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/Messages.h"
#include "model/elements/ElemBase.h"
#include "model/elements/Historique.h"
#include "platform/framework/TWindow.h"

#include <cmath>

EmplacementFenetre gElementTEBEditLocation;
EmplacementFenetre gPntBEditLocation;

namespace {

using framework::FourChar;
using namespace cadre;

// The labels of the construction's parameter: a distance, a percentage, a divisor.
constexpr int16_t kMessageDistance = 210;
constexpr int16_t kMessagePourcentage = 211;
constexpr int16_t kMessageDiviseur = 212;

} // namespace

uint8_t EditElementTEB(ElemBase& elem, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialogueElementTEB, doc, gElementTEBEditLocation);
    if (!window) return 0;
    Attributs a(elem);
    EULong brosse(elem.GetBrosse());
    EShort epaisseur(elem.GetEpaisseur());
    EShort texture(elem.GetTexture());
    a.Lier(*window, BaseDe(doc), true);
    ISelBr(window.get(), FourChar("bros"), &brosse, nullptr, nullptr);
    ISelTx(window.get(), FourChar("txtr"), &texture, nullptr, nullptr);
    ISelEp(window.get(), FourChar("epai"), &epaisseur, nullptr, nullptr);
    if (!PoseDialogue(*window, gElementTEBEditLocation)) return 0;
    Reserve(doc);
    elem.SetCouleur(a.couleur);
    elem.SetBrosse(brosse);
    elem.SetCalque(a.calque);
    // The cast through uint32_t keeps all 32 bits of the reference: 4294967295 in the field is
    // stored as -1.
    elem.SetReference(int32_t(uint32_t(a.reference)));
    elem.SetDrawingFlags(a.dessins);
    elem.SetEpaisseur(int16_t(epaisseur));
    elem.SetTexture(int16_t(texture));
    return 1;
}

uint8_t EditPntB(PntB& point, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialoguePntB, doc, gPntBEditLocation);
    if (!window) return 0;
    Attributs a(point);
    // The force is the half-size of the point's mark: never negative.
    EULBDD force(point.GetForce());
    ELBDD longueur;
    // Limits on both sides of zero: a construction distance may be negative, unlike the force.
    longueur.SetLimits(-ELBDD::kMaxLongueur, ELBDD::kMaxLongueur);
    EULong nombre;
    Historique* histo = nullptr;
    uint32_t fonction = 0;
    if (point.HasHistorique() && point.GetHistorique(&histo) == 0 && histo) {
        fonction = histo->GetNumFonction();
        double p1 = 0;
        // The force held by the construction wins over the point's own when it can be read.
        if (histo->GetParam(&p1, 1) == 0) force.Set(p1);
        double p2 = 0;
        histo->GetParam(&p2, 2);
        const int16_t message = fonction == PntB::kHistoDistance   ? kMessageDistance
                                : fonction == PntB::kHistoPourcent ? kMessagePourcentage
                                : fonction == PntB::kHistoDiviseur ? kMessageDiviseur
                                                                   : 0;
        if (message)
            if (auto* t = dynamic_cast<TStaticText*>(window->FindSubView(FourChar("spos"))))
                t->SetText(GetKorMessage(message), false);
        if (fonction == PntB::kHistoDistance) {
            longueur.Set(p2);
            IEdit(window.get(), FourChar("posi"), &longueur, nullptr);
        } else if (fonction == PntB::kHistoPourcent || fonction == PntB::kHistoDiviseur) {
            // A divisor of 0 would put the point at infinity.
            nombre.SetLimits(fonction == PntB::kHistoDiviseur ? 1 : 0, 4294967295.0);
            // Clamped before the cast, because converting a double outside the range of uint32_t
            // is undefined. The fraction is dropped: -3 gives 0 and 33.7 gives 33.
            nombre.Set(uint32_t(std::fmin(std::fmax(p2, 0), 4294967295.0)));
            IEdit(window.get(), FourChar("posi"), &nombre, nullptr);
        }
    } else {
        // GetHistorique may have filled the pointer before the condition failed. It is reset
        // because the test after the dialog takes a non-null pointer to mean that the construction
        // was shown.
        histo = nullptr;
        Cache(*window, FourChar("DISH"));
        Cache(*window, FourChar("DISI"));
    }
    a.Lier(*window, BaseDe(doc), false);
    IEdit(window.get(), FourChar("forc"), &force, nullptr);
    if (!PoseDialogue(*window, gPntBEditLocation)) return 0;
    Reserve(doc);
    // The earlier pointer only tells that there was a construction; the one written to is fetched
    // again after Reserve.
    if (histo && point.GetHistorique(&histo) == 0 && histo) {
        histo->SetParam(force.Get(), 1);
        if (fonction == PntB::kHistoDistance)
            histo->SetParam(longueur.Get(), 2);
        else if (fonction == PntB::kHistoPourcent || fonction == PntB::kHistoDiviseur)
            histo->SetParam(double(uint32_t(nombre)), 2);
        // Run once both parameters are set, so that the point is computed from the new values.
        point.ExecuteHisto(histo);
    }
    point.SetCalque(a.calque);
    point.SetReference(int32_t(uint32_t(a.reference)));
    point.SetDrawingFlags(a.dessins);
    point.SetForce(force.Get());
    point.Modified();
    return 1;
}
