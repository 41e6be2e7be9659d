/*
 * Edits a door frame through copies: the constructor takes the values from the frame, Lier gives
 * the controls pointers to them and Appliquer writes them back, so the frame is unchanged until
 * Appliquer runs. The PartieHuisserie object must therefore stay alive while the window is in use.
 * A click on a fit box goes to CalculDilatationAuto, which shows or hides that axis's scale field.
 */
#include "ui/dialogues/DialogueHuisserie.h"

#include "ui/controles/BCheckBox.h"
#include "ui/controles/BPopMenu.h"
#include "ui/controles/LiaisonControles.h"
#include "ui/controles/TKorCalqueList.h"

#include "elements/building/Accessoire3D.h"
#include "elements/building/Ouv.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "platform/framework/TWindow.h"

namespace {

using framework::FourChar;

// These tables run in the same X, Y, Z order: index i gives one axis's flag, box and scale field,
// so a change of order must be made in all of them.
constexpr uint32_t kAjustes[3] = {Accessoire3D::kAjusteX, Accessoire3D::kAjusteY,
                                  Accessoire3D::kAjusteZ};
const TView::ViewId kBoites[3] = {FourChar("xaut"), FourChar("yaut"), FourChar("zaut")};
const TView::ViewId kEchelles[3] = {FourChar("dilx"), FourChar("dily"), FourChar("dilz")};

// A scale between these: a frame too small to see or too large to place is refused.
constexpr double kEchelleMin = 0.001;
constexpr double kEchelleMax = 1000;

} // namespace

Accessoire3D* HuisserieDe(Ouv& ouv) {
    // A damaged chain of children is not followed for ever.
    uint32_t pas = 100000;
    for (ElemBase* e = ouv.GetFirstEnfant(Ouv::kTypeHuisserie); e && pas > 0;
         e = ouv.GetNextEnfant(e, Ouv::kTypeHuisserie), --pas) {
        auto* cadre = dynamic_cast<Accessoire3D*>(e);
        if (cadre && cadre->IsHuisserie() && !cadre->Is(ElemBase::kMort)) return cadre;
    }
    return nullptr;
}

PartieHuisserie::PartieHuisserie(const Accessoire3D& cadre) {
    fBibliotheque.Set(cadre.GetBibID());
    const XVecteur3 axes[3] = {cadre.GetVecteurX(), cadre.GetVecteurY(), cadre.GetVecteurZ()};
    for (int i = 0; i < 3; ++i) {
        fEchelle[i].SetLimits(kEchelleMin, kEchelleMax);
        // An axis 1500 long gives a scale of 1.5.
        fEchelle[i].Set(axes[i].Norme() / 1000);
        fAjuste[i] = cadre.Is(kAjustes[i]) ? 1 : 0;
    }
    fAngle.Set(cadre.GetOrientation());
    fPointInsertion.Set(cadre.GetInsertPtType());
}

void PartieHuisserie::Lier(TWindow& window, BaseDD* base) {
    IPopMenu(&window, FourChar("popd"), &fBibliotheque, base ? base->GetHuiListe() : nullptr, 0,
             kNoFirtsItem, nullptr, nullptr);
    for (int i = 0; i < 3; ++i) {
        IEdit(&window, kEchelles[i], &fEchelle[i], nullptr);
        IBCheckBox(&window, kBoites[i], &fAjuste[i], CalculDilatationAuto);
        // The callback answers later clicks; the state the window opens with is set here.
        if (fAjuste[i])
            if (TView* champ = window.FindSubView(kEchelles[i])) champ->Show(false);
    }
    IEdit(&window, FourChar("angl"), &fAngle, nullptr);
    IInsertPt(&window, FourChar("inpt"), &fPointInsertion, nullptr, nullptr);
}

void PartieHuisserie::Appliquer(Accessoire3D& cadre) {
    cadre.SetInsertPtType(int16_t(fPointInsertion));
    for (int i = 0; i < 3; ++i)
        cadre.SetFlag(kAjustes[i], fAjuste[i] != 0);
    cadre.SetOrientation(fAngle.Get());
    cadre.SetBibID(uint32_t(fBibliotheque));
    // Read after the setters above, so that anything they change in the axes is kept. A scale of 2
    // then makes an axis 2000 long in its present direction; a zero axis has no direction to scale
    // and is left alone.
    XVecteur3 axes[3] = {cadre.GetVecteurX(), cadre.GetVecteurY(), cadre.GetVecteurZ()};
    for (int i = 0; i < 3; ++i)
        if (!fAjuste[i] && axes[i].Norme() > 0) axes[i].Normer(fEchelle[i].Get() * 1000);
    cadre.SetAxes(axes[0], axes[1], axes[2]);
    // Must follow SetAxes, which would otherwise put the lengths read earlier back over the fitted
    // axes.
    cadre.CalculVecteurDirAuto();
    cadre.Modified();
}

void CalculDilatationAuto(void* box) {
    auto* boite = static_cast<BCheckBox*>(box);
    if (!boite || !boite->GetBound()) return;
    TWindow* window = boite->GetWindow();
    if (!window) return;
    for (int i = 0; i < 3; ++i) {
        if (boite->GetIdentifier() != kBoites[i]) continue;
        if (TView* champ = window->FindSubView(kEchelles[i])) {
            champ->Show(*boite->GetBound() == 0);
            champ->Invalidate();
        }
        return;
    }
}
