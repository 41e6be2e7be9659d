// The point input: a mouse position in a drawing view becomes the model point the active tool
// works with. The position is lifted onto the work plane, the snap search looks for an element's
// characteristic point near it, the grid snaps it when none is found, and with the constraint
// (Shift, or a tool that forces it) the direction from the last click is rounded to 15-degree
// steps relative to the grid's rotation. The result is recorded in the tool as its current
// snapped point and last point.

#include "app/OutilsDocument.h"

#include "app/FenetresDocument.h"
#include "app/TKorDoc.h"

#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"

#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/PlanProj.h"
#include "foundation/Unite.h"
#include "model/database/BaseDD.h"
#include "model/settings/PrefSnap.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/SelectParam.h"
#include "model/settings/Trame.h"
#include "platform/events/KeyMap.h"
#include "platform/framework/Controls.h"
#include "platform/framework/TWindow.h"
#include "tools/commun/ChercherPntC.h"
#include "tools/commun/Fonction.h"
#include "tools/commun/SaisiePoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

// The elements that take part in the snap search: those drawn (the six display bits).
constexpr uint32_t kDrawnFlags = 0x7E0;

} // namespace

XPoint3 OutilsDocument::Saisie(TKorView* view, const FonctionViewPoint& position, bool moving) {
    Fonction* tool = FonctionActive();
    TDessin* dessin = view ? view->GetDessin() : fDoc.GetDessin();
    Projection* proj = dessin ? dessin->GetProj() : nullptr;
    if (!tool || !dessin || !proj) return XPoint3(0, 0, 0);
    BaseDD* base = fDoc.GetBase();
    PreferenceDoc* prefs = fDoc.GetPreferences();

    tool->SetViewPoint(position);
    XPoint2 q(position.h, position.v);
    if (view) q = view->ViewToUserCoord(position.h, position.v);

    const bool shift = platform::events::IsKeyDown(platform::events::kKeyShift);
    const bool constrained = tool->ForceContrainte() != shift && tool->AvecContrainte(q);
    const bool calage = tool->AvecCalage();

    PrefSnap switches;
    if (prefs && prefs->GetPrefSnap()) switches = *prefs->GetPrefSnap();
    uint32_t mask = 0;
    if (tool->AvecSnapSpecial(&mask)) switches.IPrefSnap(mask);
    if (moving && !switches.fSwitch[PrefSnap::kSnapMouvement]) switches.IPrefSnap(0);

    SelectParam* select = prefs ? prefs->GetSelectParam() : nullptr;
    const double r = select ? select->GetRayonCalage(dessin) : 0;
    Trame* trame = prefs ? prefs->GetTrame() : nullptr;

    // The tool's own work plane, for this call only: the drawing's plane and the grid's origin
    // come back on every way out.
    std::optional<PlanOutilTemporaire> planOutil;
    XPoint3 g3 = proj->DeProjette(q);
    XVecteur3 n(0, 0, 1);
    if (tool->UseAutreGreen(g3, n)) planOutil.emplace(dessin, trame, g3, n, false);

    // A view that sees the work plane edge on (an elevation with the plan's horizontal plane)
    // has no point of it under the cursor: the click's point is taken on the plane through the
    // work plane's origin that faces the view, and the grid, seen edge on, is not snapped to.
    const bool deChant = proj->TravailVuDeChant();
    const bool gridAllowed = calage && !deChant;
    XPoint3 R = deChant ? proj->SaisieDeChant(q) : proj->Saisie(q);
    PntC K;
    K.Init(&R);
    FonctionT* toolT = dynamic_cast<FonctionT*>(tool);
    const FiltrePick filtre = toolT ? FiltrePick(toolT->GetFiltre()) : FiltrePick();
    uint8_t found = 0;
    if (base)
        found = ChercherPntC(*base, dessin, &R, &K, &switches, r, kDrawnFlags,
                             IsKorOptionKeyDown() ? 1 : 0, filtre);
    tool->SetLastPntS(q, K, base, proj);
    if (base) K.GetPt(&R, base);

    if (!found && gridAllowed && trame) {
        PlanProj plan;
        proj->GetPlanTravail(plan);
        trame->Caler(&R, plan, r);
        tool->SetLastPntS(q, R, base, proj);
    }

    if (constrained) {
        const XPoint3 last = tool->LastClickPt();
        const double gamma = trame ? trame->fAngle.Get() : 0;
        R = ArrondiDirection15(*proj, last, R, gamma);
        tool->SetLastPntS(q, R, base, proj);
    }

    planOutil.reset();
    tool->SetLastPt(R);
    return R;
}

// ---- The tool's feedback in the document

std::string OutilsDocument::NomUnite(const Unite* unite) {
    if (!unite) return {};
    const std::string pattern(unite->GetNamePtr());
    const size_t fin = pattern.find_last_not_of(' ');
    if (fin == std::string::npos) return {};
    const size_t espace = pattern.rfind(' ', fin);
    const size_t debut = espace == std::string::npos ? 0 : espace + 1;
    const std::string mot = pattern.substr(debut, fin + 1 - debut);
    const bool lettres = std::all_of(mot.begin(), mot.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return lettres ? mot : pattern.substr(0, fin + 1);
}

void OutilsDocument::AfficheCoord(const CoordTextes& textes) {
    fCoordTextes = textes;
    BaseDD* base = fDoc.GetBase();
    const std::string unite = NomUnite(base ? base->GetUniteLongeur() : nullptr);
    TWindow* palette = fDoc.Fenetres().GetPal(FenetresDocument::kPalCoord);
    if (!palette || !palette->IsShown()) {
        // Without the coordinates palette on the screen the texts go to the message line.
        std::string ligne = "X " + textes.x + "  Y " + textes.y + "  Z " + textes.z + "  D " +
                            textes.dist + "  A " + textes.angle;
        if (!unite.empty()) ligne += "  (" + unite + ")";
        fDoc.AfficheMessage(ligne);
        return;
    }
    const std::pair<int32_t, const std::string*> fields[] = {
        {FourCC("3xxx"), &textes.x}, {FourCC("3yyy"), &textes.y}, {FourCC("3zzz"), &textes.z},
        {FourCC("zoom"), &textes.zoom}, {FourCC("2xxx"), &textes.u}, {FourCC("2yyy"), &textes.v},
        {FourCC("2zzz"), &textes.h}, {FourCC("dddd"), &textes.dist}, {FourCC("aaaa"), &textes.angle}};
    // The unit the lengths are written in.
    if (auto* champ = dynamic_cast<TControl*>(palette->FindSubView(FourCC("unit"))))
        champ->SetText(unite.empty() ? std::string() : "Lengths in " + unite, true);
    for (const auto& [id, text] : fields)
        if (auto* field = dynamic_cast<TControl*>(palette->FindSubView(id)))
            field->SetText(*text, true);
}

void OutilsDocument::AfficheEchelle() {
    TDessin* dessin = fDoc.GetDessin();
    if (!dessin) return;
    char zoom[64];
    std::snprintf(zoom, sizeof zoom, "%ld / %ld", static_cast<long>(dessin->numerateur),
                  static_cast<long>(dessin->denominateur));
    fCoordTextes.zoom = zoom;
    // Written whenever the palette shows something else, so that a palette opened after the
    // scale was set (a new document's) shows the scale and the unit before the mouse moves.
    TWindow* palette = fDoc.Fenetres().GetPal(FenetresDocument::kPalCoord);
    if (!palette || !palette->IsShown()) return;
    if (auto* field = dynamic_cast<TControl*>(palette->FindSubView(FourCC("zoom"))))
        if (field->GetText() != fCoordTextes.zoom) field->SetText(fCoordTextes.zoom, true);
    if (auto* champ = dynamic_cast<TControl*>(palette->FindSubView(FourCC("unit")))) {
        BaseDD* base = fDoc.GetBase();
        const std::string unite = NomUnite(base ? base->GetUniteLongeur() : nullptr);
        const std::string texte = unite.empty() ? std::string() : "Lengths in " + unite;
        if (champ->GetText() != texte) champ->SetText(texte, true);
    }
}

bool OutilsDocument::GetCoordAbsolues() {
    if (TWindow* palette = fDoc.Fenetres().GetPal(FenetresDocument::kPalCoord))
        if (auto* box = dynamic_cast<TControl*>(palette->FindSubView(FourCC("abs-"))))
            return box->GetValue() != 0;
    return fCoordAbsolues;
}

void OutilsDocument::EffaceReticule() {
    if (TKorWin* win = fDoc.Fenetres().GetKorWin())
        if (TKorView* view = win->GetKorView()) view->KillOverlayWindow();
}
