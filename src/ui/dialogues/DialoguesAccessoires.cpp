/*
 * Edits a placed accessory or door frame through local copies of its values. Each edit function
 * opens its window, copies the element's fields into locals, binds the controls to those locals
 * and waits in PoseDialogue. A refusal returns 0 before the element is touched, while acceptance
 * calls Reserve first and then the setters, so the snapshot holds the old state. The order after
 * that matters: flags and library go in before axes, histories or drawings are recomputed from
 * them. Callbacks receive only a control, so they find their window through it, and the 2D ones
 * share the kind of the chosen entry through two file-level flags.
 */
#include "ui/dialogues/DialoguesAccessoires.h"

#include "ui/controles/BEditVal.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/BValeurLiee.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"
#include "ui/palettes/ActionsPalettes.h"

#include "app/KorGlobals.h"
#include "app/TKorDoc.h"
#include "drawing/TDessin2D.h"
#include "elements/building/Accessoire2D.h"
#include "elements/building/Accessoire3D.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/Messages.h"
#include "model/database/BaseDD.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/lists/BddListe.h"
#include "model/lists/DListe.h"
#include "model/lists/LReglageCalque.h"
#include "platform/framework/TWindow.h"

#include <cstdlib>
#include <numbers>
#include <string>

// Each position is handed to both OuvreDialogue and PoseDialogue of its own dialog, so the three
// windows keep separate places.
EmplacementFenetre gAccessoire3DEditLocation;
EmplacementFenetre gHuiEditLocation;
EmplacementFenetre gAccessoire2DEditLocation;

namespace {

using framework::FourChar;
using namespace cadre;

// A scale is the length of an axis / 1000; a scale field refuses 0 and negatives, which would
// flatten or turn the object inside out.
constexpr double kEchelleMin = 1e-6;
constexpr double kEchelleMax = 1e6;

// The identifier of a four-character code held in a string.
TView::ViewId Ident(const char* code) {
    // Packs the characters with the first one in the highest byte, the form FindSubView is given:
    // "dilx" becomes 0x64696C78. A shorter string stops at its terminator and gives a smaller
    // number.
    TView::ViewId id = 0;
    for (int i = 0; i < 4 && code[i]; ++i)
        id = (id << 8) | uint8_t(code[i]);
    // The uint8_t cast in the loop keeps a character above 127 from being sign-extended over the
    // bytes already packed.
    return id;
}

// Binds a scale field to an axis: a length of 2500 shows as 2.5. The control is given the address
// of the caller's EReel, which must therefore live until the dialog has closed; the axis itself is
// only read.
void LieEchelle(TWindow& w, TView::ViewId id, EReel& echelle, const XVecteur3& axe) {
    echelle.SetLimits(kEchelleMin, kEchelleMax);
    echelle.Set(axe.Norme() / 1000);
    IEdit(&w, id, &echelle, nullptr);
}

// The axis with its direction and the length of the scale; an axis of no length stays.
XVecteur3 Echelonne(XVecteur3 axe, double echelle) {
    // Works on a copy, so the caller must store the result: an axis of length 2000 with a scale of
    // 1.5 comes back with length 1500. A null axis has no direction to stretch, hence the test.
    if (axe.Norme() > 0) axe.Normer(echelle * 1000);
    return axe;
}

// A fitted axis follows the opening: its scale field is hidden while its box is set.
void MontreEchelles(TWindow& w) {
    const std::pair<const char*, const char*> paires[] = {
        {"xaut", "dilx"}, {"yaut", "dily"}, {"zaut", "dilz"}};
    for (const auto& [boite, champ] : paires) {
        // A box that is not found counts as unticked, so its scale field stays visible.
        auto* c = dynamic_cast<TControl*>(w.FindSubView(Ident(boite)));
        if (TView* v = w.FindSubView(Ident(champ))) v->Show(!(c && c->GetValue()));
    }
}

// Shared by the three fitting boxes: whichever one changes, the three scale fields are brought up
// to date together.
void CalculDilatationAuto(void* control) {
    if (TWindow* w = static_cast<TView*>(control)->GetWindow()) MontreEchelles(*w);
}

} // namespace

// ---- The door frame

uint8_t EditHuisserie(Accessoire3D& hui, TKorDoc* doc) {
    // Every value is edited in a local copy; hui is written only once PoseDialogue has accepted.
    auto window = OuvreDialogue(kDialogueHuisserie, doc, gHuiEditLocation);
    if (!window) return 0;
    TWindow& w = *window;
    BaseDD* base = BaseDe(doc);
    Attributs a(hui);
    // The last argument is false here and true for the two accessories; this dialog also writes no
    // colour back from the attributes.
    a.Lier(w, base, false);
    // Starts at 1 so that a frame without history, whose box is hidden, never asks for an erasure.
    unsigned char garde = 1;
    const bool historique = hui.HasHistorique();
    if (historique)
        IBCheckBox(&w, FourChar("keep"), &garde, nullptr);
    else
        Cache(w, FourChar("keep"));
    EULong bib;
    bib.Set(hui.GetBibID());
    IPopMenu(&w, FourChar("popd"), &bib, base ? base->GetHuiListe() : nullptr, 0, kNoFirtsItem,
             nullptr, nullptr);
    EReel echelles[3];
    LieEchelle(w, FourChar("dilx"), echelles[0], hui.GetVecteurX());
    LieEchelle(w, FourChar("dily"), echelles[1], hui.GetVecteurY());
    LieEchelle(w, FourChar("dilz"), echelles[2], hui.GetVecteurZ());
    EReel angle(hui.GetOrientation());
    IEdit(&w, FourChar("angl"), &angle, nullptr);
    EShort insertion(hui.GetInsertPtType());
    IInsertPt(&w, FourChar("inpt"), &insertion, nullptr, nullptr);
    // The boxes are bound to unsigned char, so the flags are brought to exactly 0 or 1 and turned
    // back into booleans on OK.
    unsigned char ajuste[3] = {uint8_t(hui.Is(Accessoire3D::kAjusteX) ? 1 : 0),
                               uint8_t(hui.Is(Accessoire3D::kAjusteY) ? 1 : 0),
                               uint8_t(hui.Is(Accessoire3D::kAjusteZ) ? 1 : 0)};
    unsigned char couleur = hui.Is(Accessoire3D::kCouleurMur) ? 1 : 0;
    IBCheckBox(&w, FourChar("xaut"), &ajuste[0], CalculDilatationAuto);
    IBCheckBox(&w, FourChar("yaut"), &ajuste[1], CalculDilatationAuto);
    IBCheckBox(&w, FourChar("zaut"), &ajuste[2], CalculDilatationAuto);
    IBCheckBox(&w, FourChar("bcol"), &couleur, nullptr);
    // The callbacks answer only to a change of a box, so the fields hidden at opening have to be
    // set once here, after the boxes are bound.
    MontreEchelles(w);
    if (!PoseDialogue(w, gHuiEditLocation)) return 0;

    // Has to come before the first setter, or the undo snapshot would already hold part of the
    // edit.
    Reserve(doc);
    hui.SetCalque(a.calque);
    hui.SetReference(int32_t(uint32_t(a.reference)));
    hui.SetDrawingFlags(a.dessins);
    // A door frame on its opening keeps its history whatever is asked (Accessoire3D::EffaceHist).
    if (!garde && historique && base) hui.EffaceHist(base->GetNOFonc());
    hui.SetInsertPtType(int16_t(insertion));
    // The fitting flags, like the insertion point, orientation and library, are stored before the
    // axes are fitted by CalculVecteurDirAuto below.
    hui.SetFlag(Accessoire3D::kAjusteX, ajuste[0] != 0);
    hui.SetFlag(Accessoire3D::kAjusteY, ajuste[1] != 0);
    hui.SetFlag(Accessoire3D::kAjusteZ, ajuste[2] != 0);
    hui.SetFlag(Accessoire3D::kCouleurMur, couleur != 0);
    hui.SetOrientation(angle.Get());
    hui.SetBibID(uint32_t(bib));
    // A fitted axis is passed through as it is, because its hidden scale field says nothing
    // useful; only the free axes take the length typed.
    hui.SetAxes(ajuste[0] ? hui.GetVecteurX() : Echelonne(hui.GetVecteurX(), echelles[0].Get()),
                ajuste[1] ? hui.GetVecteurY() : Echelonne(hui.GetVecteurY(), echelles[1].Get()),
                ajuste[2] ? hui.GetVecteurZ() : Echelonne(hui.GetVecteurZ(), echelles[2].Get()));
    // The fitted axes span the opening again (a new library may have another box).
    hui.CalculVecteurDirAuto();
    // The frame's parent is the opening and the opening's parent is the wall. It is the wall's
    // display list that is marked stale, so that the wall is drawn again with the changed frame;
    // either parent may be null.
    if (HasOpenGL())
        if (ElemBase* ouv = hui.GetPere())
            if (ElemBase* mur = ouv->GetPere()) mur->FlagON(ElemBase::kListeGLPerimee);
    hui.Modified();
    return 1;
}

// ---- The 3D accessory

namespace {

// The repetition controls of the accessory's case, hidden where the case has none.
void CacheRepetitions(TWindow& w, Accessoire3D& acc, uint32_t fonction) {
    const auto cache = [&w](std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            Cache(w, Ident(id));
    };
    // With a history, the counts cannot be edited whatever the construction. The spacings stay
    // only where the construction keeps them as parameters: none for kHistoAcces, X alone for the
    // two line cases, both for kHistoPlan.
    if (acc.HasHistorique()) {
        cache({"repx", "repy", "stac"});
        if (fonction == Accessoire3D::kHistoAcces)
            cache({"pasx", "pasy", "stax", "stay", "stas"});
        else if (fonction == Accessoire3D::kHistoLigne ||
                 fonction == Accessoire3D::kHistoLigneRepartie)
            cache({"pasy", "stay"});
        return;
    }
    // Without history, a null repetition vector means no repetition in that direction, and a
    // spacing would have no direction to apply to. The two controls common to both directions go
    // only when neither repeats.
    const bool sansX = acc.GetRepX().Norme() == 0;
    const bool sansY = acc.GetRepY().Norme() == 0;
    if (sansX) cache({"repx", "pasx", "stax"});
    if (sansY) cache({"repy", "pasy", "stay"});
    if (sansX && sansY) cache({"stas", "stac"});
}

// Constrained point i of the history becomes the vector v.
void PoseVecteur(Historique& h, uint32_t i, const XVecteur3& v) {
    PntC p;
    // p is a local copy: the change reaches the history only through SetPntC at the same index.
    h.GetPntC(&p, i);
    p.Init(&v);
    h.SetPntC(p, i);
}

} // namespace

// Acceptance ends in one of two ways. An accessory with a history gets its axes, angle and
// spacings written into that history, which is then run; one without gets its repetition vectors
// and counts set directly.
uint8_t EditAccessoire3D(Accessoire3D& acc, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialogueAccessoire3D, doc, gAccessoire3DEditLocation);
    if (!window) return 0;
    TWindow& w = *window;
    BaseDD* base = BaseDe(doc);
    Attributs a(acc);
    a.Lier(w, base, true);
    unsigned char fixes[3] = {uint8_t(acc.Is(Accessoire3D::kEchelleHoteX) ? 1 : 0),
                              uint8_t(acc.Is(Accessoire3D::kEchelleHoteY) ? 1 : 0),
                              uint8_t(acc.Is(Accessoire3D::kEchelleHoteZ) ? 1 : 0)};
    unsigned char mono = acc.Is(Accessoire3D::kCouleurMur) ? 1 : 0;
    IBCheckBox(&w, FourChar("fixx"), &fixes[0], nullptr);
    IBCheckBox(&w, FourChar("fixy"), &fixes[1], nullptr);
    IBCheckBox(&w, FourChar("fixz"), &fixes[2], nullptr);
    IBCheckBox(&w, FourChar("mono"), &mono, nullptr);
    EReel angle(acc.GetOrientation());
    IEdit(&w, FourChar("angl"), &angle, nullptr);
    EReel echelles[3];
    LieEchelle(w, FourChar("prox"), echelles[0], acc.GetVecteurX());
    LieEchelle(w, FourChar("proy"), echelles[1], acc.GetVecteurY());
    LieEchelle(w, FourChar("proz"), echelles[2], acc.GetVecteurZ());
    EULong bib;
    bib.Set(acc.GetBibID());
    IPopMenu(&w, FourChar("popd"), &bib, base ? base->GetAcc3Liste() : nullptr, 0, kNoFirtsItem,
             nullptr, nullptr);
    EShort insertion(acc.GetInsertPtType());
    IEdit(&w, FourChar("inse"), &insertion, nullptr);
    EULong nombres[2];
    // Count 1 is the single object, so 0 is refused.
    nombres[0].SetLimits(1, 1000);
    nombres[1].SetLimits(1, 1000);
    nombres[0].Set(acc.GetNbRepX());
    nombres[1].Set(acc.GetNbRepY());
    IEdit(&w, FourChar("repx"), &nombres[0], nullptr);
    IEdit(&w, FourChar("repy"), &nombres[1], nullptr);
    // The spacings: the history's parameters for the constructions that keep them, else the
    // lengths of the repetition vectors.
    Historique* h = nullptr;
    // The history counts only if the accessory declares one, the call returns 0 and the pointer is
    // set; h is dereferenced on the strength of this test.
    const bool historique = acc.HasHistorique() && acc.GetHistorique(&h) == 0 && h;
    const uint32_t fonction = historique ? h->GetNumFonction() : 0;
    // The default spacing is the length of the repetition vector: (0, 1200, 0) gives 1200.
    // Parameter 4 of the history then replaces X for the line and plan cases, and parameter 5
    // replaces Y for the plan.
    double pas[2] = {acc.GetRepX().Norme(), acc.GetRepY().Norme()};
    if (historique && fonction != Accessoire3D::kHistoAcces) {
        const bool ligne =
            fonction == Accessoire3D::kHistoLigne || fonction == Accessoire3D::kHistoLigneRepartie;
        if (ligne || fonction == Accessoire3D::kHistoPlan) h->GetParam(&pas[0], 4);
        if (fonction == Accessoire3D::kHistoPlan) h->GetParam(&pas[1], 5);
    }
    ELBDD espacements[2];
    espacements[0].Set(pas[0]);
    espacements[1].Set(pas[1]);
    IEdit(&w, FourChar("pasx"), &espacements[0], nullptr);
    IEdit(&w, FourChar("pasy"), &espacements[1], nullptr);
    CacheRepetitions(w, acc, fonction);
    if (!PoseDialogue(w, gAccessoire3DEditLocation)) return 0;

    Reserve(doc);
    acc.SetCouleur(a.couleur);
    acc.SetCalque(a.calque);
    acc.SetReference(int32_t(uint32_t(a.reference)));
    acc.SetDrawingFlags(a.dessins);
    acc.SetBibID(uint32_t(bib));
    acc.SetInsertPtType(int16_t(insertion));
    acc.SetOrientation(angle.Get());
    acc.SetFlag(Accessoire3D::kEchelleHoteX, fixes[0] != 0);
    acc.SetFlag(Accessoire3D::kEchelleHoteY, fixes[1] != 0);
    acc.SetFlag(Accessoire3D::kEchelleHoteZ, fixes[2] != 0);
    acc.SetFlag(Accessoire3D::kCouleurMur, mono != 0);
    // The three axes are kept in locals because they serve twice: for SetAxes, and again as points
    // of the history when there is one.
    const XVecteur3 x = Echelonne(acc.GetVecteurX(), echelles[0].Get());
    const XVecteur3 y = Echelonne(acc.GetVecteurY(), echelles[1].Get());
    const XVecteur3 z = Echelonne(acc.GetVecteurZ(), echelles[2].Get());
    acc.SetAxes(x, y, z);
    const double espX = espacements[0].Get();
    const double espY = espacements[1].Get();
    if (historique) {
        // The history is rewritten with the new values and run again: the axes, the orientation
        // and the repetitions come back from it at every regeneration. The snapshot taken above
        // covers it, so that one undo gives the accessory back as it was.
        Historique* hh = nullptr;
        if (acc.GetHistorique(&hh) != 0 || !hh) return 1;
        // Index of the history point that holds the X axis, with Y and Z in the two that follow:
        // points 2 to 4 for kHistoAcces, 3 to 5 for the lines, 4 to 6 for the plan. A wrong index
        // would overwrite a point of the construction itself.
        uint32_t premier = 0;
        switch (fonction) {
        case Accessoire3D::kHistoAcces:
            premier = 2;
            break;
        case Accessoire3D::kHistoLigne:
        case Accessoire3D::kHistoLigneRepartie:
            // Same parameter numbers as those read before the dialog opened: 4 for X, 5 for Y. The
            // two places must change together.
            hh->SetParam(espX, 4);
            premier = 3;
            break;
        case Accessoire3D::kHistoPlan:
            hh->SetParam(espY, 5);
            hh->SetParam(espX, 4);
            premier = 4;
            break;
        default:
            break;
        }
        // Still 0 for a construction not listed above: where it keeps its axes is not known here,
        // so its points are left alone.
        if (premier == 0) return 1;
        PoseVecteur(*hh, premier, x);
        PoseVecteur(*hh, premier + 1, y);
        PoseVecteur(*hh, premier + 2, z);
        // The history keeps the orientation in thousandths: an angle of 45 is stored as 45000.
        hh->SetParam(angle.Get() * 1000, 1);
        // Runs only after the points and parameters are in place, since it rebuilds the accessory
        // from them.
        acc.ExecuteHistos();
        acc.Modified();
        return 1;
    }
    // Only the length of a repetition vector changes: (600, 0, 0) with a spacing of 900 becomes
    // (900, 0, 0). A spacing of 0 or a null vector leaves it as it was, which keeps the direction
    // from being lost.
    XVecteur3 repX = acc.GetRepX();
    XVecteur3 repY = acc.GetRepY();
    if (espX > 0 && repX.Norme() > 0) repX.Normer(espX);
    if (espY > 0 && repY.Norme() > 0) repY.Normer(espY);
    acc.SetRepetition(repX, uint32_t(nombres[0]), repY, uint32_t(nombres[1]));
    acc.Modified();
    return 1;
}

// ---- The 2D accessory

namespace {

// What the entry being edited is: a PDF page, or an image file (a PDF, JPEG or PNG file). The
// library pop-up's callback changes them with the entry chosen.
bool gEditedAccIsPdf = false;
// Both are set from the element when the dialog opens and read again after OK, so the values
// written back follow the entry chosen last and not the one the element came with.
bool gEditedAccIsExt = false;

// The print scale chosen in 'scal' (its item), kept from one dialog to the next.
EShort gScalePrintIndex;

constexpr int16_t kMessageReglageCalque = 204;

// Identifiers with no matching view in the window are skipped.
void Montre(TWindow& w, std::initializer_list<const char*> ids, bool montre) {
    for (const char* id : ids)
        if (TView* v = w.FindSubView(Ident(id))) v->Show(montre);
}

// The controls of the entry's kind: a PDF's page and rendering boxes, a drawing's saved drawing,
// layer set and rendering boxes, nothing of either for a picture.
void ControlesGenre(TWindow& w, bool pdf, bool image) {
    // With both arguments false the entry is a library drawing; a picture fails both tests and
    // hides both groups.
    Montre(w, {"mdia", "bmml", "sta1", "nump"}, pdf);
    Montre(w, {"popr", "lset", "notx", "fnbc", "aclc", "calc"}, !pdf && !image);
}

// Callback of the library pop-up: works out the kind of the chosen entry from its name and shows
// the matching controls. Both ways out unlock the list.
void ActionAddDocAcc2Dbis(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    Liste* liste = popup->GetListe();
    const int16_t item = popup->GetValue();
    // The first item adds a library to the list, which becomes the choice.
    if (item == 1) {
        popup->Add();
        popup->Invalidate();
    }
    // The value is read again because Add may have changed it. List ranks start at 1: with a first
    // list position of 2, item 5 is rank 3, while items 1 and 2 give -1 and 0 and are refused.
    const int32_t rang = popup->GetValue() - popup->GetFirstListPosition();
    // The test for rang < 1 comes first, so a negative rank is never converted to a huge unsigned
    // one.
    if (!liste || rang < 1 || uint32_t(rang) > liste->GetNbElemTrier()) {
        if (liste) liste->Unlock();
        return;
    }
    std::string nom;
    // The name is copied out while the list is still locked; the element is not used after Unlock.
    if (ElemListe* e = liste->GetElementTrier(uint32_t(rang))) e->GetName(nom);
    liste->Unlock();
    gEditedAccIsPdf = nom.find(".pdf") != std::string::npos;
    // The PDF test takes precedence, so the two flags are never both true.
    gEditedAccIsExt = !gEditedAccIsPdf && nom.find(".jpg") != std::string::npos;
    if (TWindow* w = popup->GetWindow()) ControlesGenre(*w, gEditedAccIsPdf, gEditedAccIsExt);
}

void ActionShowFrame(void* control) {
    auto* boite = static_cast<TControl*>(control);
    if (TWindow* w = boite->GetWindow()) Montre(*w, {"vfrm"}, boite->GetValue() != 0);
}

// The reverse of ActionShowFrame: 'fitv' is shown while the box is clear and hidden once it is
// ticked.
void ActionFit(void* control) {
    auto* boite = static_cast<TControl*>(control);
    if (TWindow* w = boite->GetWindow()) Montre(*w, {"fitv"}, boite->GetValue() == 0);
}

// An item "a/b" puts b / a into the scale field 'echl'.
void ActionPrintScaleSelection(void* control) {
    auto* popup = static_cast<BPopMenu*>(control);
    // The ratio is read from the item's text: "1/50" puts 50 in the field and "2/1" puts 0.5. An
    // item without a slash leaves the field alone.
    const std::string texte = popup->ButtonText(popup->GetValue());
    const size_t barre = texte.find('/');
    if (barre == std::string::npos) return;
    const long a = std::strtol(texte.substr(0, barre).c_str(), nullptr, 10);
    const long b = std::strtol(texte.substr(barre + 1).c_str(), nullptr, 10);
    // strtol returns 0 when it finds no digits, so this also drops items that are not numbers; a
    // zero on the left would divide by zero below.
    if (a == 0 || b == 0) return;
    TWindow* w = popup->GetWindow();
    auto* champ = w ? dynamic_cast<BEditVal*>(w->FindSubView(FourChar("echl"))) : nullptr;
    auto* reel = champ ? dynamic_cast<EReel*>(champ->GetEValue()) : nullptr;
    if (!reel) return;
    // Changes the value bound to the field, which is the local scale of EditAccessoire2D;
    // RestoreValue then makes the field show it.
    reel->Set(double(b) / double(a));
    champ->RestoreValue();
}

// Items 1 and 2 of a layer-set pop-up (all layers, the separator) mean no layer set.
void ActionSelectReglageCalque(void* control) {
    auto* popup = dynamic_cast<BPopMenu*>(static_cast<TView*>(control));
    // The callback is also handed to the palette, so it checks the kind of control before using
    // it.
    if (!popup || popup->GetStandardSignature() != FourChar("bpop")) return;
    if (popup->GetValue() == 1 || popup->GetValue() == 2) popup->SetVal(0);
}

} // namespace

// The kind of entry decides which controls are offered and which values are written back. After
// the setters, the drawing is recomputed if needed, and only then is it fitted or rescaled.
uint8_t EditAccessoire2D(Accessoire2D& acc, TKorDoc* doc) {
    auto window = OuvreDialogue(kDialogueAccessoire2D, doc, gAccessoire2DEditLocation);
    if (!window) return 0;
    TWindow& w = *window;
    BaseDD* base = BaseDe(doc);
    BddListe* bibliotheques = base ? base->GetAcc2Liste() : nullptr;
    // Set before the binding below, which chooses its boxes and pop-ups by these flags.
    gEditedAccIsPdf = acc.IsImagePDF();
    gEditedAccIsExt = acc.IsImageExt();
    Attributs a(acc);
    a.Lier(w, base, true);
    EShort epaisseur(acc.GetEpaisseur());
    EShort texture(acc.GetTexture());
    ISelTx(&w, FourChar("txtr"), &texture, nullptr, nullptr);
    ISelEp(&w, FourChar("epai"), &epaisseur, nullptr, nullptr);
    EULong bib;
    bib.Set(acc.GetBibID());
    IPopMenu(&w, FourChar("popd"), &bib, bibliotheques, 0, gNewAsFirtsItem.c_str(),
             ActionAddDocAcc2Dbis, nullptr);
    // One stored number serves as the page of a PDF and as the saved drawing of a library, so
    // 'nump' and 'popr' start from the same value; after OK only the one that suits the kind is
    // stored.
    EShort page(acc.GetNumDessin());
    IEdit(&w, FourChar("nump"), &page, nullptr);
    // The library document of the entry, when it is one and can be read: its saved drawings and
    // its layer sets.
    BaseDD* document =
        (!gEditedAccIsExt && bibliotheques) ? bibliotheques->GetAccBase(acc.GetBibID()) : nullptr;
    EShort dessin(acc.GetNumDessin());
    IPopMenu(&w, FourChar("popr"), &dessin, document ? document->GetDrawingListe() : nullptr, 0,
             kNoFirtsItem, nullptr, nullptr);
    EShort reglage(acc.GetCalqueDessin());
    const std::string tousCalques = GetKorMessage(kMessageReglageCalque);
    if (document)
        IPopMenu(&w, FourChar("lset"), &reglage, document->GetReglageCalque(), 0,
                 tousCalques.c_str(), ActionSelectReglageCalque, nullptr);
    else
        IPopMenu(&w, FourChar("lset"), &reglage, nullptr, 0, kNoFirtsItem, nullptr, nullptr);
    unsigned char multiplier = acc.Is(Accessoire2D::kMultiplier) ? 1 : 0;
    unsigned char media = acc.Is(Accessoire2D::kMediaBox) ? 1 : 0;
    // The switches are shared between kinds: kMediaBox stands behind 'mdia' for a PDF and 'fnbc'
    // for a drawing. Separate copies let each box be bound on its own.
    unsigned char sansTextes = multiplier;
    unsigned char uneCouleur = media;
    unsigned char recalculAuto = acc.Is(Accessoire2D::kRecalcul) ? 1 : 0;
    // A request for this one time, never stored: it starts clear and only forces a recomputation
    // on OK, while 'aclc' is kept in the kRecalcul flag.
    unsigned char recalcul = 0;
    unsigned char cadre = acc.Is(Accessoire2D::kTraceContour) ? 1 : 0;
    unsigned char ajuste = 0;
    if (gEditedAccIsPdf) {
        IBCheckBox(&w, FourChar("bmml"), &multiplier, nullptr);
        IBCheckBox(&w, FourChar("mdia"), &media, nullptr);
    } else if (!gEditedAccIsExt) {
        IBCheckBox(&w, FourChar("notx"), &sansTextes, nullptr);
        IBCheckBox(&w, FourChar("fnbc"), &uneCouleur, nullptr);
        IBCheckBox(&w, FourChar("aclc"), &recalculAuto, nullptr);
        IBCheckBox(&w, FourChar("calc"), &recalcul, nullptr);
    }
    ControlesGenre(w, gEditedAccIsPdf, gEditedAccIsExt);
    IBCheckBox(&w, FourChar("sfrm"), &cadre, ActionShowFrame);
    Montre(w, {"vfrm"}, cadre != 0);
    IBCheckBox(&w, FourChar("fitc"), &ajuste, ActionFit);
    // The field shows the inverse of the stored scale: 0.02 appears as 50. A stored 0 is shown as
    // 0 to avoid the division.
    EReel echelle(acc.GetEchelle() != 0 ? 1 / acc.GetEchelle() : 0);
    IEdit(&w, FourChar("echl"), &echelle, nullptr);
    IPopMenu(&w, FourChar("scal"), &gScalePrintIndex, nullptr, 0, kNoFirtsItem,
             ActionPrintScaleSelection, nullptr);
    // Stored in radians, edited in degrees; the setter after OK converts back.
    EReel angle(acc.GetAngle() * 180 / std::numbers::pi);
    IEdit(&w, FourChar("angl"), &angle, nullptr);
    if (!PoseDialogue(w, gAccessoire2DEditLocation)) return 0;

    Reserve(doc);
    // Gathers the reasons to recompute. Each comparison below has to precede its setter, otherwise
    // the new value would be compared with itself.
    bool recalculer = recalcul != 0;
    acc.SetCalque(a.calque);
    acc.SetReference(int32_t(uint32_t(a.reference)));
    acc.SetDrawingFlags(a.dessins);
    if (uint32_t(bib) != acc.GetBibID()) {
        acc.SetBibID(uint32_t(bib));
        recalculer = true;
    }
    acc.SetAngle(angle.Get() * std::numbers::pi / 180);
    if (gEditedAccIsPdf) {
        acc.SetFlag(Accessoire2D::kMediaBox, media != 0);
        acc.SetFlag(Accessoire2D::kMultiplier, multiplier != 0);
        if (int16_t(page) != acc.GetNumDessin()) recalculer = true;
        acc.SetNumDessin(int16_t(page));
    } else {
        // Both switches change what the drawing's computation makes of the library.
        if (acc.Is(Accessoire2D::kSansTextes) != (sansTextes != 0) ||
            acc.Is(Accessoire2D::kMediaBox) != (uneCouleur != 0))
            recalculer = true;
        acc.SetFlag(Accessoire2D::kSansTextes, sansTextes != 0);
        acc.SetFlag(Accessoire2D::kMediaBox, uneCouleur != 0);
        acc.SetFlag(Accessoire2D::kRecalcul, recalculAuto != 0);
        if (int16_t(dessin) != acc.GetNumDessin()) recalculer = true;
        acc.SetNumDessin(int16_t(dessin));
        if (int16_t(reglage) != acc.GetCalqueDessin()) recalculer = true;
        acc.SetCalqueDessin(int16_t(reglage));
    }
    acc.SetCouleur(a.couleur);
    acc.SetEpaisseur(int16_t(epaisseur));
    acc.SetTexture(int16_t(texture));
    acc.Modified();
    // Done once, after the setters that affect the content and before the box is measured, so that
    // the fit or the centring below works on the new drawing.
    if (recalculer) acc.RecalculPers();
    // Fitting decides the scale itself, so the value of the scale field is ignored in this case.
    if (ajuste) {
        acc.FitToClip();
    } else {
        // The new scale about the middle of the box: the drawing keeps its centre.
        XPoint3 min;
        XPoint3 max;
        // Measured while the old scale is still in force; the centre found here is the point that
        // must not move.
        acc.CalculEncombrement();
        acc.GetEncombrement(&min, &max);
        const XPoint3 milieu((min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2);
        const XPoint3 origine = acc.GetOrigineStockee();
        XVecteur3 v = milieu - origine;
        const double ancienne = acc.GetEchelle();
        // v runs from the origin to the centre; it is divided by the old scale and multiplied by
        // the new. With origin (0, 0), centre (100, 50) and a scale going from 0.02 to 0.01, v
        // becomes (5000, 2500), then (50, 25), and the origin moves to (50, 25). An old scale of 0
        // leaves scale and origin unchanged.
        if (ancienne != 0) {
            v.x /= ancienne;
            v.y /= ancienne;
            // A field of 0 has no inverse: the old scale is kept, v returns to its first value and
            // the origin does not move.
            if (echelle.Get() != 0) acc.SetEchelle(1 / echelle.Get());
            v.x *= acc.GetEchelle();
            v.y *= acc.GetEchelle();
            acc.SetOrigine(milieu - v);
        }
    }
    acc.SetFlag(Accessoire2D::kTraceContour, cadre != 0);
    // The earlier call came before the fit or the rescaling, so the changed origin, scale and
    // frame flag are reported here.
    acc.Modified();
    return 1;
}

void LaunchDialoguesAccessoires() {
    // The callback is local to this file's unnamed namespace, so the palette can reach it only
    // through this pointer.
    gActionSelectReglageCalque = ActionSelectReglageCalque;
}
