#include "ui/dialogues/DialogueUnite.h"

#include "ui/controles/BButton.h"
#include "ui/controles/BEditVal.h"
#include "ui/controles/BValeurLiee.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/dialogues/CadreDialogue.h"

#include "app/KorGlobals.h"
#include "foundation/ELBDD.h"
#include "foundation/EValue.h"
#include "foundation/Hooks.h"
#include "foundation/Unite.h"
#include "model/lists/UniteListe.h"
#include "platform/framework/TWindow.h"

namespace {

using framework::FourChar;

// The unit being edited and the copies the controls write into while the dialog is open: the
// numbers are checked against limits of their own, so that the unit's stored limits stay as
// they are.
struct Edition {
    Unite* unite = nullptr;
    ELong sousParUnite;
    ELong unitesParGrande;
    EReel taille;
    ELong denominateur;
    unsigned char remplis[2] = {};
    unsigned char affiches[4] = {};
    ELBDD essai;
};
Edition* gTemp = nullptr;

const TView::ViewId kRemplis[2] = {FourChar("czr0"), FourChar("czr1")};
const Unite::Flag kFlagsRemplis[2] = {Unite::kZeroFillSub, Unite::kZeroFillUnit};
const TView::ViewId kAffiches[4] = {FourChar("azr0"), FourChar("azr1"), FourChar("azr2"),
                                    FourChar("azr3")};
const Unite::Flag kFlagsAffiches[4] = {Unite::kShowSub, Unite::kShowZeroSub, Unite::kShowZeroUnit,
                                       Unite::kShowZeroLarge};

// The copies into the unit.
void Reporte(Edition& e) {
    Unite& u = *e.unite;
    u.SubPerUnit().Set(int32_t(e.sousParUnite));
    u.UnitPerLarge().Set(int32_t(e.unitesParGrande));
    u.SubSize().Set(e.taille.Get());
    u.Denominator().Set(int32_t(e.denominateur));
    for (int i = 0; i < 2; ++i)
        u.SetFlag(kFlagsRemplis[i], e.remplis[i] ? 1 : 0);
    for (int i = 0; i < 4; ++i)
        u.SetFlag(kFlagsAffiches[i], e.affiches[i] ? 1 : 0);
}

// Every control of the unit stores what it shows (the sample's field apart).
void Stocke(TView& view) {
    if (view.GetIdentifier() != FourChar("valr"))
        if (auto* lie = dynamic_cast<BValeurLiee*>(&view)) lie->StoreValue();
    for (const auto& sub : view.GetSubViews())
        Stocke(*sub);
}

} // namespace

void ActionFraction(void* field) {
    auto* champ = static_cast<BEditVal*>(field);
    TWindow* window = champ ? champ->GetWindow() : nullptr;
    if (!window || !gTemp) return;
    if (TView* azr0 = window->FindSubView(FourChar("azr0"))) {
        azr0->Show(int32_t(gTemp->denominateur) == 0);
        azr0->Invalidate();
    }
}

void ActionUpdate(void* button) {
    auto* bouton = static_cast<TView*>(static_cast<BButton*>(button));
    TWindow* window = bouton ? bouton->GetWindow() : nullptr;
    if (!window || !gTemp) return;
    Stocke(*window);
    Reporte(*gTemp);
    ELBDD::SetUnit(gTemp->unite);
    if (auto* valeur = dynamic_cast<BEditVal*>(window->FindSubView(FourChar("valr")))) {
        valeur->StoreValue();
        valeur->RestoreValue();
        valeur->Invalidate();
    }
}

bool EditUnite(TKorDoc* doc, Unite& unit) {
    // Where the unit dialog was last left: the application's gEditLocation.
    EmplacementFenetre location{gEditLocation.v, gEditLocation.h};
    auto window = cadre::OuvreDialogue(kDialogueUnite, doc, location);
    if (!window) return false;
    Edition e;
    e.unite = &unit;
    // 0 sub-units per unit: lengths in sub-units alone; 0 units per large unit: no large unit.
    e.sousParUnite.SetLimits(0, 1000000);
    e.sousParUnite.Set(int32_t(unit.SubPerUnit()));
    e.unitesParGrande.SetLimits(0, 1000000);
    e.unitesParGrande.Set(int32_t(unit.UnitPerLarge()));
    e.taille.SetLimits(1e-9, 1e12);
    e.taille.Set(unit.SubSize().Get());
    e.denominateur.SetLimits(0, 10000);
    e.denominateur.Set(int32_t(unit.Denominator()));
    for (int i = 0; i < 2; ++i)
        e.remplis[i] = unit.GetFlag(kFlagsRemplis[i]);
    for (int i = 0; i < 4; ++i)
        e.affiches[i] = unit.GetFlag(kFlagsAffiches[i]);
    e.essai.SetLimits(-ELBDD::kMaxLongueur, ELBDD::kMaxLongueur);
    e.essai.Set(100000);
    gTemp = &e;
    // The unit of lengths is the one being edited while the dialog is open.
    ELBDD::SetUnit(&unit);

    TWindow* w = window.get();
    IEdit(w, FourChar("name"), &unit.Pattern(), nullptr);
    // The texts in the order the unit keeps them: at the end, after the sub-units, after the
    // units, after the large units.
    IEdit(w, FourChar("fun0"), &unit.EndText(), nullptr);
    IEdit(w, FourChar("fun1"), &unit.SubText(), nullptr);
    IEdit(w, FourChar("fun2"), &unit.UnitText(), nullptr);
    IEdit(w, FourChar("fun3"), &unit.LargeText(), nullptr);
    IEdit(w, FourChar("rp21"), &e.sousParUnite, nullptr);
    IEdit(w, FourChar("rp32"), &e.unitesParGrande, nullptr);
    IEdit(w, FourChar("rpcu"), &e.taille, nullptr);
    IEdit(w, FourChar("frac"), &e.denominateur, ActionFraction);
    for (int i = 0; i < 2; ++i)
        IBCheckBox(w, kRemplis[i], &e.remplis[i], nullptr);
    for (int i = 0; i < 4; ++i)
        IBCheckBox(w, kAffiches[i], &e.affiches[i], nullptr);
    IEdit(w, FourChar("valr"), &e.essai, nullptr);
    IButton(w, FourChar("tstv"), ActionUpdate);
    if (int32_t(e.denominateur) != 0) cadre::Cache(*w, FourChar("azr0"));

    const bool ok = cadre::PoseDialogue(*w, location);
    gEditLocation = {location.v, location.h};
    gTemp = nullptr;
    if (!ok) return false;
    Reporte(e);
    return true;
}

void LaunchDialogueUnite() {
    ElemUnite::gUniteDialog = EditUnite;
    MarkHook(Hook::kUniteDialogue, true);
}
