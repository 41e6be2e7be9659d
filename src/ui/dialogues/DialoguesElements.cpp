/*
 * Opens the edit dialog that suits an element and writes the confirmed values back.
 * LaunchDialogues installs two service objects: DialoguesElements picks a dialog from the
 * element's dynamic type, and DialoguesBatimentUI handles meshes, openings, frames and the corner
 * heights of a block. The dialogs written here share one path: OuvreDialogue makes the window,
 * controls are bound to local copies, PoseDialogue runs it, and after OK Reserve precedes the
 * setters. Edit3Z departs from it by trying its result before Reserve. Colour, layer, reference
 * and drawings pass through an Attributs object in the dialogs that offer them.
 */
#include "ui/dialogues/DialoguesElements.h"

#include "ui/dialogues/CadreDialogue.h"
#include "ui/dialogues/DialogueBibliotheque.h"
#include "ui/dialogues/DialogueHuisserie.h"
#include "ui/dialogues/DialoguePerspective.h"
#include "ui/dialogues/DialogueUnite.h"
#include "ui/dialogues/DialoguesAccessoires.h"
#include "ui/dialogues/DialoguesCoupes.h"
#include "ui/dialogues/DialoguesDessin.h"
#include "ui/dialogues/DialoguesDessins.h"
#include "ui/dialogues/DialoguesTraitPoint.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorDisclosureTriangle.h"

#include "app/TKorDoc.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "elements/building/Bloc.h"
#include "elements/building/DialoguesBatiment.h"
#include "elements/building/MultiFace.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/Cercle.h"
#include "elements/drafting/Contour.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/PntB.h"
#include "elements/drafting/Segment3.h"
#include "elements/drafting/Texte.h"
#include "foundation/Commandes.h"
#include "foundation/DFlag.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/Messages.h"
#include "foundation/XPlan.h"
#include "model/database/BaseDD.h"
#include "model/elements/Element3D.h"
#include "model/elements/Historique.h"
#include "model/services/DialogueServices.h"
#include "platform/framework/TViewServer.h"
#include "platform/framework/TWindow.h"
#include "platform/system/Locale.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

EmplacementFenetre gElement3DEditLocation;
EmplacementFenetre gBlocEditLocation;
EmplacementFenetre gOuvEditLocation;
EmplacementFenetre gSegment3EditLocation;
EmplacementFenetre gElementCercleEditLocation;
EmplacementFenetre gElementTEEditLocation;
EmplacementFenetre gElementMLTEditLocation;

namespace {

using framework::FourChar;
using namespace cadre;

// The attribute dialog of an element: colour, layer, reference, drawings.
uint8_t EditElement3D(ElemBase& elem, TKorDoc* doc) {
    // The fallback for elements that match no other type in DialoguesElements::Edit. It returns 1
    // once values have been written, and 0 when the window could not be opened or was cancelled.
    auto window = OuvreDialogue(kDialogueElement3D, doc, gElement3DEditLocation);
    if (!window) return 0;
    Attributs a(elem);
    a.Lier(*window, BaseDe(doc), true);
    if (!PoseDialogue(*window, gElement3DEditLocation)) return 0;
    // Reserve has to come before the first setter, so that the undo snapshot holds the old values.
    Reserve(doc);
    elem.SetCouleur(a.couleur);
    elem.SetCalque(a.calque);
    elem.SetReference(int32_t(uint32_t(a.reference)));
    elem.SetDrawingFlags(a.dessins);
    return 1;
}

// The dialog's title names what the block was made as: the template names a wall; a slab or
// another block says so (known from its history; without one the title stays).
int16_t TitreBloc(Bloc& bloc) {
    Historique* histo = nullptr;
    // Returning 0 means that the template's title stays; it covers a missing history as well as
    // one that could not be fetched.
    if (!bloc.HasHistorique() || bloc.GetHistorique(&histo) != 0 || !histo) return 0;
    switch (int32_t(histo->GetNumFonction())) {
        case cmd::kMur:
        case cmd::kChaineMurs:
            return 0;
        case cmd::kDalle4Points:
        case cmd::kDalleTriangulaire:
        case cmd::kBandeDalles:
            return kMessageTitreDalle;
        default:
            return kMessageTitreBloc;
    }
}

// A wall or slab: the attributes, transparency and hidden edges.
uint8_t EditBloc(Bloc& bloc, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialogueBloc, doc, gBlocEditLocation);
    if (!window) return 0;
    if (const int16_t titre = TitreBloc(bloc)) window->SetTitle(GetKorMessage(titre));
    Attributs a(bloc);
    unsigned char transparent = bloc.Is(ElemBase::kTransparent) ? 1 : 0;
    // The low twelve bits of the visibility stand for the block's twelve edges. The box starts
    // ticked when all of them are off; a single visible edge, 0x001, leaves it unticked.
    const unsigned char sansAretesAvant = (bloc.GetVisibilite() & 0xFFF) == 0 ? 1 : 0;
    unsigned char sansAretes = sansAretesAvant;
    a.Lier(*window, BaseDe(doc), true);
    IBCheckBox(window.get(), FourChar("tran"), &transparent, nullptr);
    IBCheckBox(window.get(), FourChar("nseg"), &sansAretes, nullptr);
    // A block has no brush: neither the chooser nor its label.
    Cache(*window, FourChar("bros"));
    Cache(*window, FourChar("brol"));
    AfficheInfo(*window, AvecUnite(DeuxLongueurs(bloc.GetLargeur(), bloc.GetLongeur())));
    if (!PoseDialogue(*window, gBlocEditLocation)) return 0;
    Reserve(doc);
    bloc.SetCouleur(a.couleur);
    bloc.SetCalqueFamille(a.calque);
    bloc.SetReference(int32_t(uint32_t(a.reference)));
    bloc.SetDrawingFlags(a.dessins);
    bloc.SetFlag(ElemBase::kTransparent, transparent != 0);
    // Edges are touched only if the box changed. A block showing some of its edges, say 0x0F0,
    // opens unticked and keeps exactly 0x0F0 after OK; writing the box unconditionally would turn
    // on all twelve.
    if (sansAretes != sansAretesAvant) {
        if (sansAretes) {
            bloc.VisibiliteOFF(0xFFF);
        } else {
            bloc.VisibiliteON(0xFFF);
            // The edges shown again are cut anew by the histories of the base: every history runs
            // again once the dialog is gone.
            if (doc) doc->PosterCommande(int16_t(cmd::kRegenererTout));
        }
    }
    return 1;
}

// A line element (a segment, a circle or an arc): the attributes with the line type and pen
// thickness, and a line of measurements.
uint8_t EditTrait(ElemBase& elem, TKorDoc* doc, int32_t templateId, EmplacementFenetre& location,
                  const std::string& info) {
    auto window = OuvreDialogue(templateId, doc, location);
    if (!window) return 0;
    Attributs a(elem);
    EShort epaisseur(elem.GetEpaisseur());
    EShort texture(elem.GetTexture());
    a.Lier(*window, BaseDe(doc), true);
    ISelTx(window.get(), FourChar("txtr"), &texture, nullptr, nullptr);
    ISelEp(window.get(), FourChar("epai"), &epaisseur, nullptr, nullptr);
    AfficheInfo(*window, info);
    if (!PoseDialogue(*window, location)) return 0;
    Reserve(doc);
    elem.SetCouleur(a.couleur);
    elem.SetCalque(a.calque);
    elem.SetReference(int32_t(uint32_t(a.reference)));
    elem.SetDrawingFlags(a.dessins);
    elem.SetEpaisseur(int16_t(epaisseur));
    elem.SetTexture(int16_t(texture));
    return 1;
}

// "( radius )" for a full circle; "( radius / start / end )" for an arc, the angles in radians
// with one decimal.
std::string InfoCercle(const Cercle& c) {
    std::string rayon;
    ELBDD::GetUnit()->NumToPouce(c.GetRayon(), rayon);
    // A full circle has no start or end worth showing, so the parameters are not even read.
    if (c.Is(Cercle::kPlein)) return "( " + rayon + " )";
    double debut = 0;
    double fin = 0;
    double pas = 0;
    uint32_t nombre = 0;
    XPoint3 centre;
    XVecteur3 u;
    XVecteur3 v;
    c.GetParam(&debut, &fin, &pas, &nombre, &centre, &u, &v);
    char angles[96];
    // For an arc from 0 to 1.5708 this writes " / 0.0 / 1.6 )", closing the parenthesis opened in
    // front of the radius; WithDecimalShown then adapts the decimal mark.
    platform::system::SnprintfC(angles, sizeof angles, " / %.1f / %.1f )", debut, fin);
    return "( " + rayon + EValue::WithDecimalShown(angles);
}

class DialoguesElements : public DialogueServices {
public:
    // The first match wins, and a dynamic_cast also succeeds for classes derived from the one
    // tested, so a more specific type must be tested before its base. Types without a test of
    // their own end in EditElement3D.
    uint8_t Edit(ElemBase& elem, TKorDoc* doc) override {
        if (auto* bloc = dynamic_cast<Bloc*>(&elem)) return EditBloc(*bloc, doc);
        // A door or window frame is refused here and goes on to the later tests; its own dialog is
        // reached through EditHuisserie or as a part of EditOuv.
        if (auto* acc = dynamic_cast<Accessoire3D*>(&elem); acc && !acc->IsHuisserie())
            return EditAccessoire3D(*acc, doc);
        if (auto* acc2 = dynamic_cast<Accessoire2D*>(&elem)) return EditAccessoire2D(*acc2, doc);
        if (auto* s = dynamic_cast<Segment3*>(&elem))
            return EditTrait(elem, doc, kDialogueSegment3, gSegment3EditLocation,
                             UneLongueur(Distance(s->GetPt1(), s->GetPt2())));
        if (auto* c = dynamic_cast<Cercle*>(&elem))
            return EditTrait(elem, doc, kDialogueCercle, gElementCercleEditLocation,
                             InfoCercle(*c));
        if (auto* piece = dynamic_cast<ContourPiece*>(&elem)) return EditContourPiece(*piece, doc);
        if (auto* contour = dynamic_cast<Contour*>(&elem)) return EditContour(*contour, doc);
        if (auto* cotation = dynamic_cast<CotationL*>(&elem)) return EditCotationL(*cotation, doc);
        if (auto* cotation = dynamic_cast<CotationA*>(&elem)) return EditCotationA(*cotation, doc);
        if (auto* texte = dynamic_cast<Texte*>(&elem)) return EditTexte(*texte, doc);
        if (auto* p = dynamic_cast<PntB*>(&elem)) return EditPntB(*p, doc);
        if (dynamic_cast<ElementTEB*>(&elem)) return EditElementTEB(elem, doc);
        if (dynamic_cast<ElementTE*>(&elem))
            return EditTrait(elem, doc, kDialogueElementTE, gElementTEEditLocation, {});
        return EditElement3D(elem, doc);
    }

    // One element selected: its own dialog; several: their common dialog.
    uint8_t EditAll(BaseDD& base, TKorDoc* doc) override {
        if (base.GetNbSelection() > 1) return EditSelection(base, doc);
        if (base.GetNbSelection() != 1) return 0;
        // Identifiers run from 1 to GetNbElem inclusive, and an identifier without an element is
        // skipped.
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            ElemBase* e = base.GetElem(id);
            if (!e) continue;
            const bool selected = e->Is(ElemBase::kSelection);
            const uint8_t change = selected ? e->Edit(doc) : 0;
            // Each element obtained is matched by one Unlock, placed after Edit because the dialog
            // still uses the element. The flag and the result are kept in locals, so nothing is
            // read through the pointer afterwards.
            base.Unlock();
            if (selected) return change;
        }
        return 0;
    }
};

// The three new top corners on the block: each at the entered height above its bottom corner
// along its edge, then the top face fitted onto the plane through them (the fourth top corner
// slides along its edge onto it). False, with the block as it was, when an edge has no length,
// the three corners make no plane or the block would not be coherent.
bool PoseHauteurs(Bloc& bloc, const int16_t* coins, const double* hauteurs) {
    XPoint3 bas[4];
    XPoint3 haut[4];
    bloc.GetPtBasHaut(bas, haut);
    XPoint3 nouveaux[3];
    for (int i = 0; i < 3; ++i) {
        XVecteur3 arete = haut[coins[i]] - bas[coins[i]];
        // Written as a negation so that a height that is not a number is refused along with zero
        // and negative ones. An edge of no length gives no direction to move along.
        if (!(hauteurs[i] > 0) || arete.Norme() <= 0) return false;
        // Normer gives the edge the entered length: with the bottom corner at z = 0 and the top at
        // z = 2.5, a height of 3 puts the new top at z = 3. A slanted edge keeps its slant.
        arete.Normer(hauteurs[i]);
        nouveaux[i] = bas[coins[i]] + arete;
    }
    // The cross product is null when the three new corners lie on one line, and no plane can then
    // be drawn through them. So far nothing has been written to the block, so the early returns
    // have nothing to undo.
    const XVecteur3 normale = (nouveaux[1] - nouveaux[0]) ^ (nouveaux[2] - nouveaux[0]);
    if (normale.Norme() <= 0) return false;
    const XPlan plan(nouveaux[0], nouveaux[1], nouveaux[2]);
    for (int i = 0; i < 3; ++i)
        bloc.SetPtHaut(nouveaux[i], coins[i]);
    if (bloc.AjusteSurPlan(&plan, 5, 1) && bloc.IsCoherent()) return true;
    // From the first SetPtHaut on the block is altered, so a failure has to put back all eight
    // corners.
    bloc.SetPtBasHaut(bas, haut);
    return false;
}

class DialoguesBatimentUI : public DialoguesBatiment {
public:
    // A mesh: the dialog of the line elements.
    uint8_t EditMultiFace(MultiFace& mesh, TKorDoc* doc) override {
        return EditTrait(mesh, doc, kDialogueElementTE, gElementMLTEditLocation, {});
    }

    // Takes three corner numbers from 0 to 3. True means that the dialog was confirmed, not that
    // the block changed: heights refused by PoseHauteurs also return true.
    bool Edit3Z(Bloc& bloc, TKorDoc* doc, int16_t corner1, int16_t corner2,
                int16_t corner3) override {
        const int16_t coins[3] = {corner1, corner2, corner3};
        for (int16_t c : coins)
            if (c < 0 || c > 3) return false;
        // Uses the same stored location as the ordinary block dialog.
        auto window = OuvreDialogue(kDialogueBloc3Z, doc, gBlocEditLocation);
        if (!window) return false;
        ELBDD hauteurs[3];
        const TView::ViewId ids[3] = {FourChar("zzz1"), FourChar("zzz2"), FourChar("zzz3")};
        for (int i = 0; i < 3; ++i) {
            hauteurs[i].SetLimits(0, 2e20);
            // Heights are measured along the edge, not vertically, which matches how PoseHauteurs
            // applies them.
            hauteurs[i].Set(Distance(bloc.GetPtBas(coins[i]), bloc.GetPtHaut(coins[i])));
            IEdit(window.get(), ids[i], &hauteurs[i], nullptr);
        }
        if (!PoseDialogue(*window, gBlocEditLocation)) return false;
        // The limits let 0 through, but PoseHauteurs refuses it.
        const double h[3] = {hauteurs[0].Get(), hauteurs[1].Get(), hauteurs[2].Get()};
        // Tried first: an incoherent result takes no undo snapshot and changes nothing.
        XPoint3 bas[4];
        XPoint3 haut[4];
        bloc.GetPtBasHaut(bas, haut);
        if (!PoseHauteurs(bloc, coins, h)) return true;
        // The successful trial is taken back before Reserve, or the undo snapshot would hold the
        // new shape. The second call starts from the same corners and heights as the first, so its
        // result is not tested again.
        bloc.SetPtBasHaut(bas, haut);
        Reserve(doc);
        PoseHauteurs(bloc, coins, h);
        bloc.Modified();
        return true;
    }

    uint8_t EditHuisserie(Accessoire3D& frame, TKorDoc* doc) override {
        // The leading :: is needed: without it the name would resolve to this member, which would
        // call itself without end.
        return ::EditHuisserie(frame, doc);
    }

    uint8_t EditOuv(Ouv& ouv, TKorDoc* doc) override {
        auto window = OuvreDialogue(kDialogueOuv, doc, gOuvEditLocation);
        if (!window) return 0;
        Attributs a(ouv);
        unsigned char sansTableau = ouv.IsOuvSansTab() ? 1 : 0;
        // Starts ticked, so the history is kept unless the user unticks the box; without a history
        // the control is hidden and the value stays 1.
        unsigned char garde = 1;
        a.Lier(*window, BaseDe(doc), false);
        IBCheckBox(window.get(), FourChar("stab"), &sansTableau, nullptr);
        if (ouv.HasHistorique())
            IBCheckBox(window.get(), FourChar("keep"), &garde, nullptr);
        else
            Cache(*window, FourChar("keep"));
        // Filled when the opening has a frame. It stays empty otherwise, the two frame controls
        // are hidden, and nothing is applied to a frame after OK.
        std::optional<PartieHuisserie> huisserie;
        if (Accessoire3D* cadre = HuisserieDe(ouv)) {
            huisserie.emplace(*cadre);
            huisserie->Lier(*window, BaseDe(doc));
        } else {
            Cache(*window, FourChar("DISA"));
            Cache(*window, FourChar("DISB"));
        }
        // The door frame's part starts folded.
        if (auto* triangle =
                dynamic_cast<TKorDisclosureTriangle*>(window->FindSubView(FourChar("DISB")))) {
            triangle->SetDisclosed(false, false);
            triangle->ChangeSize(false);
        }
        AfficheInfo(*window, AvecUnite(DeuxLongueurs(ouv.GetLongeur(), ouv.GetHauteur())));
        if (!PoseDialogue(*window, gOuvEditLocation)) return 0;
        Reserve(doc);
        ouv.SetOuvSansTab(sansTableau);
        // The history goes before the other values are written, and just when the box was
        // unticked; EffaceHist needs the base's current function number, so without a base it is
        // not called.
        if (!garde && ouv.HasHistorique())
            if (BaseDD* base = BaseDe(doc)) ouv.EffaceHist(base->GetNOFonc());
        ouv.SetCalqueFamille(a.calque);
        ouv.SetReference(int32_t(uint32_t(a.reference)));
        ouv.SetDrawingFlags(a.dessins);
        // The frame is looked up again instead of keeping the pointer from before the dialog, and
        // is left out if it can no longer be found.
        if (Accessoire3D* cadre = huisserie ? HuisserieDe(ouv) : nullptr)
            huisserie->Appliquer(*cadre);
        return 1;
    }
};

// The services are given the addresses of these two objects, which therefore live at namespace
// scope for the whole run of the program.
DialoguesElements gDialoguesElements;
DialoguesBatimentUI gDialoguesBatimentUI;

} // namespace

// Installs the two objects above, then lets each of the other dialog groups install its own.
void LaunchDialogues() {
    gDialogueServices.Install(&gDialoguesElements);
    gDialoguesBatiment.Install(&gDialoguesBatimentUI);
    LaunchDialoguesDessins();
    LaunchDialoguesCoupes();
    LaunchDialoguePerspective();
    LaunchDialoguesAccessoires();
    LaunchDialoguesStyles();
    LaunchDialogueUnite();
    LaunchDialogueBibliotheque();
}
