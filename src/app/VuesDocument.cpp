// The document's commands that change what the drawing shows: the work plane, the zoom and the
// stored views with their cameras.

#include "app/TKorDoc.h"

#include "app/KorMessages.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TCommandKor.h"
#include "drawing/Photo.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "foundation/Rect2.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/ProjParam.h"
#include "model/settings/Trame.h"
#include "tools/FoncGreen.h"
#include "tools/FoncPers.h"
#include "tools/FoncZoom.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/TEventLoop.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int16_t kNiveauVue = 3;
// The main drawing view alone, redrawn now.
constexpr int16_t kVuePrincipale = 0;
constexpr int16_t kNiveauPlan = 4;
// The length of the normals the step commands give.
constexpr double kLongueurNormale = 1000000;
constexpr double kDefautPasCamera = 50000;
constexpr double kDefautAngleCamera = 15 * M_PI / 180;

// Whether n is too small beside the length it came from to carry a direction.
bool SansDirection(const XVecteur3& n, double reference) {
    return n.EstVide() || !(n.Norme() > 1e-9 * reference);
}

XVecteur3 Longueur(XVecteur3 v, double longueur) {
    if (v.EstVide()) return v;
    return v.Normer(longueur);
}

// The camera step of the projection settings.
double PasCamera(const PreferenceDoc* prefs) {
    const ProjParam* proj = prefs ? prefs->GetProjParam() : nullptr;
    return proj ? proj->fPas.Get() : kDefautPasCamera;
}

// The target and the observer of the current view moved together by d.
void DeplacerCamera(TDessin& dessin, const XVecteur3& d) {
    XPoint3 t;
    XVecteur3 n;
    dessin.GetPlanProj(t, n);
    const XPoint3 o = dessin.GetObsClic();
    dessin.ResetPhoto(t + d, o + d);
}

// Initialises a tool and makes it active: 0, or the tool's error.
int16_t Activer(TKorDoc& doc, std::unique_ptr<Fonction> tool, uint32_t number) {
    const int16_t err = tool->IFonction(&doc, number);
    if (err != 0) return err;
    doc.SetNewActiveFonction(std::move(tool));
    return TKorDoc::kCmdFait;
}

} // namespace


// ---- The road to the main view

void TKorDoc::RedessinerVue(int16_t level) {
    ++fNbRedessins;
    // 0 is the main drawing view now; the levels choose among all the views of the document.
    if (level == 0)
        Retracer();
    else
        Tracer(long(level));
}

void TKorDoc::UpdateScrolls() {
    if (TKorView* view = fKorWin ? fKorWin->GetKorView() : nullptr) view->UpdateScrolls();
}

void TKorDoc::PosterCommande(int16_t command) {
    if (gDispatcher) gDispatcher->PostCommand(new TCommandKor(command, this));
}

bool TKorDoc::IsOptionDown() {
    return IsKorOptionKeyDown();
}

// ---- Work plane

int16_t TKorDoc::DoCmdGreen(int16_t command) {
    const bool mien = command == 32007 || (command >= 32010 && command <= 32019) ||
                      (command >= 32220 && command <= 32223) ||
                      (command >= 32238 && command <= 32241) || command == 32251;
    if (!mien || IsLayout()) return kCmdPasAMoi;
    TDessin* dessin = fDessin;
    if (!dessin || !dessin->GetProj()) return kCmdFait;
    switch (command) {
    case 32007:
        dessin->PermuteGreen();
        RedessinerVue(kNiveauPlan);
        return kCmdFait;
    case 32010:
    case 32011:
    case 32016:
    case 32019:
        return Activer(*this, std::make_unique<FoncChoixGreen>(uint32_t(command)), 0);
    case 32012:
        return Activer(*this, std::make_unique<FoncChoixGreenPer>(32012), 0);
    case 32013: {
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanTravail(o, n);
        const Photo camera(o, o + n, dessin->numerateur, dessin->denominateur, dessin->centre);
        dessin->InitProjectionPhoto(3, camera);
        PosterCommande(31022);
        return kCmdFait;
    }
    case 32014:
        return Activer(*this, std::make_unique<FoncGreen3Pt>(), 0);
    case 32015: {
        dessin->ChangeOldGreen();
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanTravail(o, n);
        if (Trame* trame = fPrefs ? fPrefs->GetTrame() : nullptr) {
            trame->fOrigineX.Set(-trame->fOrigineX.Get());
            trame->fAngle.Set(-trame->fAngle.Get());
        }
        dessin->SetPlanTravail(o, -n);
        RedessinerVue(kNiveauPlan);
        return kCmdFait;
    }
    case 32017: {
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanProj(o, n);
        dessin->SetPlanTravail(o, n);
        RedessinerVue(kNiveauVue);
        return kCmdFait;
    }
    case 32018:
        return Activer(*this, std::make_unique<FoncChoixSensGreen>(), 0);
    case 32239:
    case 32251:
        return Activer(*this, std::make_unique<FoncChoixGreenH>(uint32_t(command)), 0);
    default:
        break;
    }
    // 32220-32223, 32238, 32240, 32241.
    if (ChangePlanTrv(command, dessin) == kCmdFaitMessage) return kCmdFaitMessage;
    RedessinerVue(kNiveauPlan);
    return kCmdFait;
}

int16_t TKorDoc::ChangePlanTrv(int16_t command, TDessin* dessin) {
    if (!dessin) return 0;
    const GreenParam* green = fPrefs ? fPrefs->GetGreenParam() : nullptr;
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    XVecteur3 axe(0, 0, 0);
    switch (command) {
    case 32220:
        o = XPoint3(0, 0, 0);
        n = XVecteur3(0, 0, 10);
        break;
    case 32221:
        axe = XVecteur3(0, 1, 0);
        break;
    case 32222:
        axe = XVecteur3(1, 0, 0);
        break;
    case 32240:
        axe = XVecteur3(0, -1, 0);
        break;
    case 32241:
        axe = XVecteur3(-1, 0, 0);
        break;
    case 32223:
    case 32238: {
        const double d = green ? green->fPas.Get() : 10000;
        if (d == 0 || n.EstVide()) {
            // Nothing moves; the previous plane is nevertheless the current one now.
            dessin->ChangeOldGreen();
            return 0;
        }
        const XVecteur3 pas = n * (d / n.Norme());
        o = command == 32223 ? o + pas : o - pas;
        break;
    }
    default:
        return 0;
    }
    const double theta = green ? green->fPasAngle.Get() : 15 * M_PI / 180;
    const XVecteur3 tourne = n * std::cos(theta) + (n ^ axe) * std::sin(theta);
    // A turn of 90 degrees about an axis along the normal leaves no normal: refused, the plane
    // stays as it was.
    if (SansDirection(tourne, n.Norme())) {
        AfficheMessageSon(FoncChoixGreen::kMessagePlanDegenere, Fonction::kSonEchec);
        return kCmdFaitMessage;
    }
    dessin->ChangeOldGreen();
    dessin->SetPlanTravail(o, Longueur(tourne, kLongueurNormale));
    return 0;
}

// ---- Zoom

int16_t TKorDoc::AppliquerEchelle(int16_t command, const XPoint2& centre, int64_t num,
                                  int64_t den) {
    if (num < 1 || den < 1 || num > INT32_MAX || den > INT32_MAX) {
        AfficheMessageSon(kMessageZoomImpossible, Fonction::kSonEchec);
        return kCmdFaitMessage;
    }
    if (command == 31009) {
        // The animation toward the visible rectangle halved about the new centre.
        const double w = fDessin->rectVisible.xMax - fDessin->rectVisible.xMin;
        const double h = fDessin->rectVisible.yMax - fDessin->rectVisible.yMin;
        Rect2 cible;
        cible.xMin = centre.x - w / 4;
        cible.xMax = centre.x + w / 4;
        cible.yMin = centre.y - h / 4;
        cible.yMax = centre.y + h / 4;
        const Rect2 visible = fDessin->rectVisible;
        fDessin->ZoomRect(&cible, &visible, 1);
    }
    // A scale the drawing refuses leaves it as it was; the view is stored and shown anyway.
    fDessin->SetScale(&centre, int32_t(num), int32_t(den), 1);
    return kCmdFait;
}

int16_t TKorDoc::DoCmdZoom(int16_t command) {
    if (!((command >= 31007 && command <= 31020) || command == 31022 || command == 31044))
        return kCmdPasAMoi;
    TDessin* dessin = fDessin;
    if (!dessin) return kCmdFait;
    XPoint2 c = dessin->centre;
    const int64_t n = dessin->numerateur, d = dessin->denominateur;
    // The cursor commands: the point under the cursor, or with Option and Control the main
    // tool's last click; with only one of them the centre stays.
    if (command >= 31008 && command <= 31010) {
        const bool option = IsKorOptionKeyDown();
        const bool control = platform::events::IsKeyDown(platform::events::kKeyControl);
        if (!option && !control && fFonctionActive)
            c = dessin->Projette(fFonctionActive->LastPt());
        else if (option && control && fFonctionPrincipale)
            c = dessin->Projette(fFonctionPrincipale->LastClickPt());
    }
    int16_t r = kCmdFait;
    switch (command) {
    case 31007:
        dessin->SetOldScale();
        break;
    case 31008:
    case 31013:
        r = AppliquerEchelle(command, c, n, d);
        break;
    case 31009:
        r = (d % 2 != 0) ? AppliquerEchelle(command, c, 2 * n, d)
                         : AppliquerEchelle(command, c, n, d / 2);
        break;
    case 31010:
        r = (n % 2 != 0) ? AppliquerEchelle(command, c, n, 2 * d)
                         : AppliquerEchelle(command, c, n / 2, d);
        break;
    case 31011: {
        const int64_t pn = fPrefs ? fPrefs->GetEchelleNumerateur() : 1;
        const int64_t pd = fPrefs ? fPrefs->GetEchelleDenominateur()
                                  : PreferenceDoc::kDenominateurDessin;
        r = AppliquerEchelle(command, XPoint2(0, 0), pn, pd);
        break;
    }
    case 31012:
        return Activer(*this, std::make_unique<FoncZoom>(), 0);
    case 31014:
    case 31015:
    case 31016:
    case 31017: {
        static constexpr uint32_t kFacteurs[] = {0, 5, 2, 1};
        auto tool = std::make_unique<FoncZoomP>(uint32_t(command));
        const int16_t err =
            tool->IFoncZoomP(this, uint32_t(command), kFacteurs[command - 31014]);
        if (err != 0) return err;
        SetNewActiveFonction(std::move(tool));
        return kCmdFait;
    }
    case 31018:
        r = (n % 2 != 0) ? AppliquerEchelle(command, c, n, 2 * d)
                         : AppliquerEchelle(command, c, n / 2, d);
        break;
    case 31019:
        r = (n % 5 != 0) ? AppliquerEchelle(command, c, n, 5 * d)
                         : AppliquerEchelle(command, c, n / 5, d);
        break;
    case 31020: {
        // The whole model space at one pixel per (range / pixels) units; with the model space of
        // +-1e20 that denominator does not fit and the command is refused.
        const double w = dessin->zoneDevice.right - dessin->zoneDevice.left;
        const double h = dessin->zoneDevice.bottom - dessin->zoneDevice.top;
        const double pixels = std::fmin(w, h);
        const double q = pixels > 0 ? std::trunc(2 * TDessin2D::kLimiteModele / pixels) : 0;
        r = AppliquerEchelle(command, c, 1, q > double(INT32_MAX) ? int64_t(INT32_MAX) + 1
                                                                   : int64_t(q));
        break;
    }
    case 31022:
        dessin->SetAutoScale(fBase.get());
        break;
    case 31044:
        return Activer(*this, std::make_unique<FoncZoomD>(), 31044);
    default:
        return kCmdPasAMoi;
    }
    if (r != kCmdFait) return r;
    if (command != 31022) dessin->SetPhotoScale();
    UpdateScrolls();
    RedessinerVue(kVuePrincipale);
    return kCmdFait;
}

// ---- Views

void TKorDoc::ChoisirVue(uint32_t index) {
    fDessin->SelectPhoto(index);
    RedessinerVue(kVuePrincipale);
}

int16_t TKorDoc::DoCmdPlan(int16_t command) {
    // The view buttons of the palettes.
    if (command >= 3000 && command <= 3022) {
        int16_t renvoi = 0;
        switch (command) {
        case 3004: renvoi = 32211; break;
        case 3002: renvoi = 32212; break;
        case 3001: renvoi = 32213; break;
        case 3003: renvoi = 32214; break;
        case 3022: renvoi = 32215; break;
        case 3021: renvoi = 32216; break;
        case 3014: renvoi = 32231; break;
        case 3012: renvoi = 32232; break;
        case 3011: renvoi = 32233; break;
        case 3013: renvoi = 32234; break;
        case 3000:
        case 3010:
        case 3020: return kCmdFait;
        default: return kCmdPasAMoi;
        }
        DoCmdPlan(renvoi);
        return kCmdFait;
    }
    const bool mien = (command >= 32200 && command <= 32207) ||
                      (command >= 32211 && command <= 32217) || command == 32219 ||
                      (command >= 32231 && command <= 32234) || command == 32243 ||
                      command == 32244 || command == 32252 || command == 32253 ||
                      (command >= 32336 && command <= 32345);
    if (!mien) return kCmdPasAMoi;
    if (command == 32243) return kCmdFait; // the clip controls come with the palettes
    if (IsLayout() || !fDessin) return kCmdPasAMoi;
    TDessin* dessin = fDessin;

    struct Preset {
        int16_t command;
        uint32_t view;
        double x, y;
    };
    static constexpr Preset kPresets[] = {
        {32205, 5, -1000, 0}, {32338, 5, -1000, 0},  {32252, 5, 1000, 0},
        {32342, 5, 1000, 0},  {32206, 6, 0, -1000},  {32340, 6, 0, -1000},
        {32253, 6, 0, 1000},  {32336, 6, 0, 1000},   {32337, 1, -1000, 1000},
        {32339, 1, -1000, -1000}, {32341, 1, 1000, -1000}, {32343, 1, 1000, 1000},
    };
    for (const Preset& p : kPresets) {
        if (p.command != command) continue;
        Photo camera;
        dessin->GetPhoto(p.view, &camera);
        camera.SetCible(XPoint3(0, 0, Photo::kHauteurPlan));
        camera.SetObs(XPoint3(p.x, p.y, Photo::kHauteurPlan));
        dessin->SetPhoto(p.view, camera);
        ChoisirVue(p.view);
        return kCmdFait;
    }
    switch (command) {
    case 32200:
    case 32344:
        ChoisirVue(0);
        return kCmdFait;
    case 32201:
        ChoisirVue(1);
        return kCmdFait;
    case 32202:
    case 32203:
        ChoisirVue(2);
        return kCmdFait;
    case 32204:
    case 32207:
        return Activer(*this, std::make_unique<FoncCoup>(uint32_t(command)), uint32_t(command));
    case 32211:
    case 32212:
    case 32213:
    case 32214:
        if (ChangeDirObs(command, dessin) && !fRepetitionTouche) RedessinerVue(kVuePrincipale);
        return kCmdFait;
    case 32215:
    case 32216:
        ChangeObs(command, dessin);
        RedessinerVue(kVuePrincipale);
        return kCmdFait;
    case 32231:
    case 32232:
    case 32233:
    case 32234:
        ChangeObsCible(command, dessin);
        if (!fRepetitionTouche) RedessinerVue(kVuePrincipale);
        return kCmdFait;
    case 32217: {
        if (!dessin->GetProj()) return kCmdFait;
        const Rect2& r = dessin->rectVisible;
        const XPoint2 c((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        const XPoint3 o = dessin->GetObsClic();
        XPoint3 t;
        XVecteur3 n;
        dessin->GetPlanProj(t, n);
        const XVecteur3 d = o - t;
        const Projection* proj = dessin->GetProj();
        const XPoint3 cible = proj->Proj3ToTrav3(proj->Proj2ToProj3(c));
        dessin->ResetPhoto(cible, cible + d);
        const XPoint2 centre = dessin->Projette(cible);
        dessin->SetScale(&centre, dessin->numerateur, dessin->denominateur, 0);
        RedessinerVue(kVuePrincipale);
        return kCmdFait;
    }
    case 32219:
        return Activer(*this, std::make_unique<FoncChoixProj>(32219), 0);
    case 32244: {
        if (dessin->GetIndexPhoto() == 0) return DoCmdZoom(31008);
        if (!fFonctionPrincipale) return kCmdFait;
        const XPoint3 p = fFonctionPrincipale->LastClickPt();
        XPoint3 t;
        XVecteur3 n;
        dessin->GetPlanProj(t, n);
        const XVecteur3 d = p - t;
        const Photo camera(p, dessin->GetObsClic() + d, dessin->numerateur,
                           dessin->denominateur, XPoint2(0, 0));
        dessin->SelectPhoto(dessin->GetIndexPhoto(), camera);
        RedessinerVue(kVuePrincipale);
        return kCmdFait;
    }
    case 32345:
        // Palette 1077 opens with the palettes.
        return kCmdFait;
    default:
        return kCmdPasAMoi;
    }
}

bool TKorDoc::ChangeDirObs(int16_t command, TDessin* dessin) {
    if (!dessin || !dessin->GetProj()) return false;
    const ProjParam* proj = fPrefs ? fPrefs->GetProjParam() : nullptr;
    const double theta = proj ? proj->fAngle.Get() : kDefautAngleCamera;
    const XPoint3 o = dessin->GetObsClic();
    XPoint3 t;
    XVecteur3 n;
    dessin->GetPlanProj(t, n);
    const XVecteur3 v = o - t;
    const XVecteur3 z(0, 0, 1);
    XVecteur3 axe;
    switch (command) {
    case 32211:
        axe = XVecteur3(0, 0, -1);
        break;
    case 32212:
        axe = z;
        break;
    case 32213:
        axe = (-z) ^ v;
        if (axe.EstPresqueVide()) axe = XVecteur3(0, 1, 0) ^ v;
        break;
    case 32214:
        axe = z ^ v;
        if (axe.EstPresqueVide()) axe = XVecteur3(0, -1, 0) ^ v;
        break;
    default:
        return false;
    }
    if (axe.EstVide()) return false;
    axe.Normer(1);
    TMatrice4 rotation;
    rotation.SetRot(t, axe, theta);
    const XPoint3 o2 = rotation.Transforme(o);
    const XVecteur3 v2 = o2 - t;
    // The observer may not pass over the vertical through the target, nor stop on it (from
    // there the next tilt would have no horizontal direction to keep).
    const XVecteur3 h = z ^ v, h2 = z ^ v2;
    if (h * h2 < 0) return false;
    if (!(h2.Norme() > 1e-9 * v2.Norme()) && h.Norme() > 1e-9 * v.Norme()) return false;
    if (command == 32213 || command == 32214) {
        const XPlan plan(t, v);
        if (plan.Sens(o) != plan.Sens(o2)) return false;
    }
    dessin->ResetPhoto(t, o2);
    return true;
}

int16_t TKorDoc::ChangeObs(int16_t command, TDessin* dessin) {
    if (!dessin || !dessin->GetProj()) return 0;
    XPoint3 t;
    XVecteur3 n;
    dessin->GetPlanProj(t, n);
    const XVecteur3 v = Longueur(dessin->GetObsClic() - t, PasCamera(fPrefs));
    DeplacerCamera(*dessin, command == 32215 ? -v : v);
    return 0;
}

int16_t TKorDoc::ChangeObsCible(int16_t command, TDessin* dessin) {
    if (!dessin || !dessin->GetProj()) return 0;
    XPoint3 t;
    XVecteur3 n;
    dessin->GetPlanProj(t, n);
    const XVecteur3 z(0, 0, 1);
    XVecteur3 d;
    switch (command) {
    case 32231:
        d = n ^ z;
        break;
    case 32232:
        d = z ^ n;
        break;
    case 32233:
        d = (n ^ z) ^ n;
        break;
    case 32234:
        d = (z ^ n) ^ n;
        break;
    default:
        return 0;
    }
    DeplacerCamera(*dessin, Longueur(d, PasCamera(fPrefs)));
    return 0;
}
