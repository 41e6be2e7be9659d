// The document's commands that change what the drawing shows: the work plane, the zoom and the
// stored views with their cameras.

#include "app/VuesDocument.h"

#include "app/ClavierDocument.h"
#include "app/FenetresDocument.h"
#include "app/ImpressionDocument.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"

#include "app/KorMessages.h"
#include "app/KorPrint.h"
#include "app/KorView.h"
#include "app/KorWindow.h"
#include "app/TCommandKor.h"
#include "drawing/Photo.h"
#include "drawing/ProcDessin.h"
#include "drawing/Projection.h"
#include "drawing/TDessin.h"
#include "drawing/TraceBase.h"
#include "drawing/TraceGL.h"
#include "foundation/Rect2.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/GreenParam.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/ProjParam.h"
#include "model/settings/Trame.h"
#include "tools/vues/FoncGreen.h"
#include "tools/vues/FoncPers.h"
#include "tools/vues/FoncZoom.h"

#include "platform/events/KeyMap.h"
#include "platform/events/LongWork.h"
#include "platform/framework/TEventLoop.h"
#include "platform/framework/TWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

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

} // namespace


// ---- The road to the main view

void VuesDocument::Redessiner(int16_t level) {
    ++fNbRedessins;
    // 0 is the main drawing view now; the levels choose among all the views of the document.
    if (level == 0)
        Retracer();
    else
        Tracer(long(level));
}

void VuesDocument::UpdateScrolls() {
    TKorWin* win = fDoc.Fenetres().GetKorWin();
    if (TKorView* view = win ? win->GetKorView() : nullptr) view->UpdateScrolls();
}

// ---- Work plane

int16_t VuesDocument::DoCmdGreen(int16_t command) {
    const bool mien =
        command == cmd::kPlanPrecedent ||
        (command >= cmd::kPlanFaceElement && command <= cmd::kPlanMilieuBlocSousPoint) ||
        (command >= cmd::kPlanHorizontalOrigine && command <= cmd::kPlanAvancer) ||
        (command >= cmd::kPlanReculer && command <= cmd::kPlanTournerMoinsX) ||
        command == cmd::kPlanParallelePoint;
    if (!mien || fDoc.IsLayout()) return TKorDoc::kCmdPasAMoi;
    TDessin* dessin = fDessin;
    if (!dessin || !dessin->GetProj()) return TKorDoc::kCmdFait;
    switch (command) {
    case cmd::kPlanPrecedent:
        dessin->PermuteGreen();
        fDoc.RedessinerVue(kNiveauPlan);
        return TKorDoc::kCmdFait;
    case cmd::kPlanFaceElement:
    case cmd::kPlanMilieuBloc:
    case cmd::kPlanFaceSousPoint:
    case cmd::kPlanMilieuBlocSousPoint:
        return fDoc.Outils().Activer(std::make_unique<FoncChoixGreen>(uint32_t(command)), 0);
    case cmd::kPlanPerpendiculaire:
        return fDoc.Outils().Activer(std::make_unique<FoncChoixGreenPer>(cmd::kPlanPerpendiculaire),
                                     0);
    case cmd::kPlanDeFace: {
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanTravail(o, n);
        const Photo camera(o, o + n, dessin->numerateur, dessin->denominateur, dessin->centre);
        dessin->InitProjectionPhoto(3, camera);
        fDoc.PosterCommande(cmd::kZoomAjuster);
        return TKorDoc::kCmdFait;
    }
    case cmd::kPlan3Points:
        return fDoc.Outils().Activer(std::make_unique<FoncGreen3Pt>(), 0);
    case cmd::kPlanInverser: {
        dessin->ChangeOldGreen();
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanTravail(o, n);
        if (Trame* trame = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetTrame() : nullptr) {
            trame->fOrigineX.Set(-trame->fOrigineX.Get());
            trame->fAngle.Set(-trame->fAngle.Get());
        }
        dessin->SetPlanTravail(o, -n);
        fDoc.RedessinerVue(kNiveauPlan);
        return TKorDoc::kCmdFait;
    }
    case cmd::kPlanDeLaVue: {
        XPoint3 o;
        XVecteur3 n;
        dessin->GetPlanProj(o, n);
        dessin->SetPlanTravail(o, n);
        fDoc.RedessinerVue(kNiveauVue);
        return TKorDoc::kCmdFait;
    }
    case cmd::kPlanOrienterNormale:
        return fDoc.Outils().Activer(std::make_unique<FoncChoixSensGreen>(), 0);
    case cmd::kPlanHorizontalPoint:
    case cmd::kPlanParallelePoint:
        return fDoc.Outils().Activer(std::make_unique<FoncChoixGreenH>(uint32_t(command)), 0);
    default:
        break;
    }
    // 32220-32223, 32238, 32240, 32241.
    if (ChangePlanTrv(command, dessin) == TKorDoc::kCmdFaitMessage) return TKorDoc::kCmdFaitMessage;
    fDoc.RedessinerVue(kNiveauPlan);
    return TKorDoc::kCmdFait;
}

int16_t VuesDocument::ChangePlanTrv(int16_t command, TDessin* dessin) {
    if (!dessin) return 0;
    const GreenParam* green =
        fDoc.GetPreferences() ? fDoc.GetPreferences()->GetGreenParam() : nullptr;
    XPoint3 o;
    XVecteur3 n;
    dessin->GetPlanTravail(o, n);
    XVecteur3 axe(0, 0, 0);
    switch (command) {
    case cmd::kPlanHorizontalOrigine:
        o = XPoint3(0, 0, 0);
        n = XVecteur3(0, 0, 10);
        break;
    case cmd::kPlanTournerY:
        axe = XVecteur3(0, 1, 0);
        break;
    case cmd::kPlanTournerX:
        axe = XVecteur3(1, 0, 0);
        break;
    case cmd::kPlanTournerMoinsY:
        axe = XVecteur3(0, -1, 0);
        break;
    case cmd::kPlanTournerMoinsX:
        axe = XVecteur3(-1, 0, 0);
        break;
    case cmd::kPlanAvancer:
    case cmd::kPlanReculer: {
        const double d = green ? green->fPas.Get() : 10000;
        if (d == 0 || n.EstVide()) {
            // Nothing moves; the previous plane is nevertheless the current one now.
            dessin->ChangeOldGreen();
            return 0;
        }
        const XVecteur3 pas = n * (d / n.Norme());
        o = command == cmd::kPlanAvancer ? o + pas : o - pas;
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
        fDoc.AfficheMessageSon(FoncChoixGreen::kMessagePlanDegenere, Fonction::kSonEchec);
        return TKorDoc::kCmdFaitMessage;
    }
    dessin->ChangeOldGreen();
    dessin->SetPlanTravail(o, Longueur(tourne, kLongueurNormale));
    return 0;
}

// ---- Zoom

int16_t VuesDocument::AppliquerEchelle(int16_t command, const XPoint2& centre, int64_t num,
                                       int64_t den) {
    if (num < 1 || den < 1 || num > INT32_MAX || den > INT32_MAX) {
        fDoc.AfficheMessageSon(kMessageZoomImpossible, Fonction::kSonEchec);
        return TKorDoc::kCmdFaitMessage;
    }
    if (command == cmd::kZoomAvantCurseur) {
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
    return TKorDoc::kCmdFait;
}

int16_t VuesDocument::DoCmdZoom(int16_t command) {
    if (!((command >= cmd::kEchellePrecedente && command <= cmd::kEspaceModele) ||
          command == cmd::kZoomAjuster || command == cmd::kZoomDynamique))
        return TKorDoc::kCmdPasAMoi;
    TDessin* dessin = fDessin;
    if (!dessin) return TKorDoc::kCmdFait;
    XPoint2 c = dessin->centre;
    const int64_t n = dessin->numerateur, d = dessin->denominateur;
    // The cursor commands: the point under the cursor, or with Option and Control the main
    // tool's last click; with only one of them the centre stays.
    if (command >= cmd::kRecentrerCurseur && command <= cmd::kZoomArriereCurseur) {
        const bool option = IsKorOptionKeyDown();
        const bool control = platform::events::IsKeyDown(platform::events::kKeyControl);
        if (!option && !control && fDoc.Outils().FonctionActive())
            c = dessin->Projette(fDoc.Outils().FonctionActive()->LastPt());
        else if (option && control && fDoc.Outils().FonctionPrincipale())
            c = dessin->Projette(fDoc.Outils().FonctionPrincipale()->LastClickPt());
    }
    int16_t r = TKorDoc::kCmdFait;
    switch (command) {
    case cmd::kEchellePrecedente:
        dessin->SetOldScale();
        break;
    case cmd::kRecentrerCurseur:
    case cmd::kRedessinerEchelle:
        r = AppliquerEchelle(command, c, n, d);
        break;
    case cmd::kZoomAvantCurseur:
        r = (d % 2 != 0) ? AppliquerEchelle(command, c, 2 * n, d)
                         : AppliquerEchelle(command, c, n, d / 2);
        break;
    case cmd::kZoomArriereCurseur:
        r = (n % 2 != 0) ? AppliquerEchelle(command, c, n, 2 * d)
                         : AppliquerEchelle(command, c, n / 2, d);
        break;
    case cmd::kEchellePreferee: {
        const int64_t pn =
            fDoc.GetPreferences() ? fDoc.GetPreferences()->GetEchelleNumerateur() : 1;
        const int64_t pd = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetEchelleDenominateur()
                                                 : PreferenceDoc::kDenominateurDessin;
        r = AppliquerEchelle(command, XPoint2(0, 0), pn, pd);
        break;
    }
    case cmd::kZoomRectangle:
        return fDoc.Outils().Activer(std::make_unique<FoncZoom>(), 0);
    case cmd::kEchelleUnClic:
    case cmd::kZoomAvant5Clic:
    case cmd::kZoomAvant2Clic:
    case cmd::kRecentrerClic: {
        static constexpr uint32_t kFacteurs[] = {0, 5, 2, 1};
        auto tool = std::make_unique<FoncZoomP>(uint32_t(command));
        const int16_t err =
            tool->IFoncZoomP(&fDoc, uint32_t(command), kFacteurs[command - cmd::kEchelleUnClic]);
        if (err != 0) return err;
        fDoc.Outils().SetNewActiveFonction(std::move(tool));
        return TKorDoc::kCmdFait;
    }
    case cmd::kZoomArriere2:
        r = (n % 2 != 0) ? AppliquerEchelle(command, c, n, 2 * d)
                         : AppliquerEchelle(command, c, n / 2, d);
        break;
    case cmd::kZoomArriere5:
        r = (n % 5 != 0) ? AppliquerEchelle(command, c, n, 5 * d)
                         : AppliquerEchelle(command, c, n / 5, d);
        break;
    case cmd::kEspaceModele: {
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
    case cmd::kZoomAjuster: {
        // A page layout with nothing drawn fits its sheet: the block of printed pages.
        Rect2 page;
        Rect2 dessine;
        TKorPrintHandler* impression = fDoc.Impression().GetPrintHandler();
        if (fDoc.IsLayout() && !dessin->EncombrementProjete(fDoc.GetBase(), dessine) &&
            impression && impression->RectanglePages(page)) {
            page.InsetRect2(-0.05 * (page.xMax - page.xMin), -0.05 * (page.yMax - page.yMin));
            const XPoint2 a(page.xMin, page.yMin), b(page.xMax, page.yMax);
            dessin->TDessin2D::SetScale(&a, &b, 1);
            dessin->SetPhotoScale();
        } else {
            dessin->SetAutoScale(fDoc.GetBase());
        }
        break;
    }
    case cmd::kZoomDynamique:
        return fDoc.Outils().Activer(std::make_unique<FoncZoomD>(), cmd::kZoomDynamique);
    default:
        return TKorDoc::kCmdPasAMoi;
    }
    if (r != TKorDoc::kCmdFait) return r;
    if (command != cmd::kZoomAjuster) dessin->SetPhotoScale();
    fDoc.UpdateScrolls();
    fDoc.RedessinerVue(kVuePrincipale);
    return TKorDoc::kCmdFait;
}

// ---- Views

// A stored view shown for the first time would open at its initial camera's 1/5000, whatever the
// scale the user works at: it takes the scale of the view on screen instead, and is centred on
// the point at the middle of that view (a plan's middle, at the target's height, becomes the
// middle of the elevation). A view shown before keeps its own scale and centre.
void VuesDocument::OuvrirCommeVueCourante(const TDessin& dessin, uint32_t index, Photo& camera) {
    const Projection* courante = dessin.GetProj();
    if (!courante) return;
    const XPoint3 milieu = courante->DeProjette(dessin.centre);
    std::unique_ptr<Projection> vue =
        camera.InitProjection(index, XPlan(milieu, XVecteur3(0, 0, 1)));
    if (!vue) return;
    vue->NProj(camera.GetObs(), camera.GetCible());
    camera.SetEchelle(dessin.numerateur, dessin.denominateur);
    camera.SetCentre(vue->Projette(milieu));
}

void VuesDocument::ChoisirVue(uint32_t index) {
    fDessin->SelectPhoto(index);
    fDoc.RedessinerVue(kVuePrincipale);
}

int16_t VuesDocument::DoCmdPlan(int16_t command) {
    // The view buttons of the palettes.
    if (command >= cmd::kBoutonVueCentre && command <= cmd::kBoutonAvancer) {
        int16_t renvoi = 0;
        switch (command) {
        case cmd::kBoutonTournerGauche: renvoi = cmd::kTournerGauche; break;
        case cmd::kBoutonTournerDroite: renvoi = cmd::kTournerDroite; break;
        case cmd::kBoutonLever: renvoi = cmd::kLever; break;
        case cmd::kBoutonBaisser: renvoi = cmd::kBaisser; break;
        case cmd::kBoutonAvancer: renvoi = cmd::kAvancer; break;
        case cmd::kBoutonReculer: renvoi = cmd::kReculer; break;
        case cmd::kBoutonDeplacerGauche: renvoi = cmd::kDeplacerGauche; break;
        case cmd::kBoutonDeplacerDroite: renvoi = cmd::kDeplacerDroite; break;
        case cmd::kBoutonDeplacerHaut: renvoi = cmd::kDeplacerHaut; break;
        case cmd::kBoutonDeplacerBas: renvoi = cmd::kDeplacerBas; break;
        case cmd::kBoutonVueCentre:
        case cmd::kBoutonDeplacerCentre:
        case cmd::kBoutonAvancerCentre:
            return TKorDoc::kCmdFait;
        default:
            return TKorDoc::kCmdPasAMoi;
        }
        fDoc.DoCmdPlan(renvoi);
        return TKorDoc::kCmdFait;
    }
    const bool mien = (command >= cmd::kVuePlan && command <= cmd::kVueCoupePlan) ||
                      (command >= cmd::kTournerGauche && command <= cmd::kRecentrerCamera) ||
                      command == cmd::kOutilMarche ||
                      (command >= cmd::kDeplacerGauche && command <= cmd::kDeplacerBas) ||
                      command == cmd::kControlesBoite || command == cmd::kCentrerDernierPoint ||
                      command == cmd::kElevationPlusX || command == cmd::kElevationPlusY ||
                      (command >= cmd::kElevationPlusYBis && command <= cmd::kPaletteVues);
    if (!mien) return TKorDoc::kCmdPasAMoi;
    if (command == cmd::kControlesBoite)
        return TKorDoc::kCmdFait; // the clip controls come with the palettes
    if (fDoc.IsLayout() || !fDessin) return TKorDoc::kCmdPasAMoi;
    TDessin* dessin = fDessin;

    // The elevations look horizontally at the target; the axonometric presets look down at it
    // along a diagonal of the cube (the isometric view, 35.26 degrees below the horizontal), so
    // that the plan and two sides of the model show.
    struct Preset {
        int16_t command;
        uint32_t view;
        double x, y;
    };
    static constexpr Preset kPresets[] = {
        {cmd::kElevationMoinsX, 5, -1000, 0},   {cmd::kElevationMoinsXBis, 5, -1000, 0},
        {cmd::kElevationPlusX, 5, 1000, 0},     {cmd::kElevationPlusXBis, 5, 1000, 0},
        {cmd::kElevationMoinsY, 6, 0, -1000},   {cmd::kElevationMoinsYBis, 6, 0, -1000},
        {cmd::kElevationPlusY, 6, 0, 1000},     {cmd::kElevationPlusYBis, 6, 0, 1000},
        {cmd::kAxoMoinsXPlusY, 1, -1000, 1000}, {cmd::kAxoMoinsXMoinsY, 1, -1000, -1000},
        {cmd::kAxoPlusXMoinsY, 1, 1000, -1000}, {cmd::kAxoPlusXPlusY, 1, 1000, 1000},
    };
    for (const Preset& p : kPresets) {
        if (p.command != command) continue;
        Photo camera;
        dessin->GetPhoto(p.view, &camera);
        camera.SetCible(XPoint3(0, 0, Photo::kHauteurPlan));
        const double dessus = p.view == 1 ? cmd::kMur : 0;
        camera.SetObs(XPoint3(p.x, p.y, Photo::kHauteurPlan + dessus));
        if (!dessin->VueMontree(p.view)) OuvrirCommeVueCourante(*dessin, p.view, camera);
        dessin->SetPhoto(p.view, camera);
        ChoisirVue(p.view);
        return TKorDoc::kCmdFait;
    }
    switch (command) {
    case cmd::kVuePlan:
    case cmd::kVuePlanBis:
        ChoisirVue(0);
        return TKorDoc::kCmdFait;
    case cmd::kVueAxonometrique:
        if (!dessin->VueMontree(1)) {
            Photo camera;
            dessin->GetPhoto(1, &camera);
            OuvrirCommeVueCourante(*dessin, 1, camera);
            dessin->SetPhoto(1, camera);
        }
        ChoisirVue(1);
        return TKorDoc::kCmdFait;
    case cmd::kVuePerspective:
    case cmd::kVuePerspectiveBis:
        ChoisirVue(2);
        return TKorDoc::kCmdFait;
    case cmd::kVueCoupe:
    case cmd::kVueCoupePlan:
        return fDoc.Outils().Activer(std::make_unique<FoncCoup>(uint32_t(command)),
                                     uint32_t(command));
    case cmd::kTournerGauche:
    case cmd::kTournerDroite:
    case cmd::kLever:
    case cmd::kBaisser:
        if (ChangeDirObs(command, dessin) && !fDoc.Clavier().GetRepetitionTouche())
            fDoc.RedessinerVue(kVuePrincipale);
        return TKorDoc::kCmdFait;
    case cmd::kAvancer:
    case cmd::kReculer:
        ChangeObs(command, dessin);
        fDoc.RedessinerVue(kVuePrincipale);
        return TKorDoc::kCmdFait;
    case cmd::kDeplacerGauche:
    case cmd::kDeplacerDroite:
    case cmd::kDeplacerHaut:
    case cmd::kDeplacerBas:
        ChangeObsCible(command, dessin);
        if (!fDoc.Clavier().GetRepetitionTouche()) fDoc.RedessinerVue(kVuePrincipale);
        return TKorDoc::kCmdFait;
    case cmd::kRecentrerCamera: {
        if (!dessin->GetProj()) return TKorDoc::kCmdFait;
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
        fDoc.RedessinerVue(kVuePrincipale);
        return TKorDoc::kCmdFait;
    }
    case cmd::kOutilMarche:
        return fDoc.Outils().Activer(std::make_unique<FoncChoixProj>(cmd::kOutilMarche), 0);
    case cmd::kCentrerDernierPoint: {
        if (dessin->GetIndexPhoto() == 0) return fDoc.DoCmdZoom(cmd::kRecentrerCurseur);
        if (!fDoc.Outils().FonctionPrincipale()) return TKorDoc::kCmdFait;
        const XPoint3 p = fDoc.Outils().FonctionPrincipale()->LastClickPt();
        XPoint3 t;
        XVecteur3 n;
        dessin->GetPlanProj(t, n);
        const XVecteur3 d = p - t;
        const Photo camera(p, dessin->GetObsClic() + d, dessin->numerateur,
                           dessin->denominateur, XPoint2(0, 0));
        dessin->SelectPhoto(dessin->GetIndexPhoto(), camera);
        fDoc.RedessinerVue(kVuePrincipale);
        return TKorDoc::kCmdFait;
    }
    case cmd::kPaletteVues: {
        // The views palette 1077 opens under the mouse, expanded when Option is held. It stays
        // within the drawing view, its title bar (kTitrePalette high) included: with the mouse
        // near the view's top it would cover the window's menu bar and message line.
        constexpr int32_t kTitrePalette = 24;
        TKorView* vue = fDoc.Fenetres().GetKorView();
        if (vue && vue->IsMouseInside()) {
            const int32_t v = int32_t(vue->GetLastV()), h = int32_t(vue->GetLastH());
            const LongRect ecran = vue->LocalToGlobal({v, h, v, h});
            const LongRect coin = vue->LocalToGlobal({0, 0, 0, 0});
            const ViewPoint ou{std::max(ecran.top - 43, coin.top + kTitrePalette),
                               std::max(ecran.left - 54, coin.left)};
            gPalettesDocument->PosterOuverturePalette(&fDoc, 1077, ou, 2);
            return TKorDoc::kCmdFait;
        }
        // Chosen from the menu bar (the mouse is not over the drawing): no place under the
        // mouse, so the palette goes beside the palettes shown, from the screen's top-right
        // corner where the tool palette stands, leaving the window's menu bar and message line
        // uncovered.
        TWindow* fenetre = fDoc.Fenetres().GetKorWin();
        const LongRect ecran =
            framework::ScreenRectFor(fenetre ? fenetre->GetFrame() : framework::DesktopRect());
        std::vector<LongRect> eviter;
        if (fenetre)
            if (TView* message = fenetre->FindSubView(framework::FourChar("mess"))) {
                LongRect bandeau =
                    message->LocalToGlobal({0, 0, message->Height(), message->Width()});
                bandeau.top = std::min(bandeau.top, fenetre->GetStructureFrame().top);
                eviter.push_back(bandeau);
            }
        gPalettesDocument->PosterOuverturePalette(
            &fDoc, 1077, {ecran.top + kTitrePalette, ecran.right}, 2, true, eviter);
        return TKorDoc::kCmdFait;
    }
    default:
        return TKorDoc::kCmdPasAMoi;
    }
}

bool VuesDocument::ChangeDirObs(int16_t command, TDessin* dessin) {
    if (!dessin || !dessin->GetProj()) return false;
    const ProjParam* proj = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetProjParam() : nullptr;
    const double theta = proj ? proj->fAngle.Get() : kDefautAngleCamera;
    const XPoint3 o = dessin->GetObsClic();
    XPoint3 t;
    XVecteur3 n;
    dessin->GetPlanProj(t, n);
    const XVecteur3 v = o - t;
    const XVecteur3 z(0, 0, 1);
    XVecteur3 axe;
    switch (command) {
    case cmd::kTournerGauche:
        axe = XVecteur3(0, 0, -1);
        break;
    case cmd::kTournerDroite:
        axe = z;
        break;
    case cmd::kLever:
        axe = (-z) ^ v;
        if (axe.EstPresqueVide()) axe = XVecteur3(0, 1, 0) ^ v;
        break;
    case cmd::kBaisser:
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
    if (command == cmd::kLever || command == cmd::kBaisser) {
        const XPlan plan(t, v);
        if (plan.Sens(o) != plan.Sens(o2)) return false;
    }
    dessin->ResetPhoto(t, o2);
    return true;
}

int16_t VuesDocument::ChangeObs(int16_t command, TDessin* dessin) {
    if (!dessin || !dessin->GetProj()) return 0;
    XPoint3 t;
    XVecteur3 n;
    dessin->GetPlanProj(t, n);
    const XVecteur3 v = Longueur(dessin->GetObsClic() - t, PasCamera(fDoc.GetPreferences()));
    DeplacerCamera(*dessin, command == cmd::kAvancer ? -v : v);
    return 0;
}

int16_t VuesDocument::ChangeObsCible(int16_t command, TDessin* dessin) {
    if (!dessin || !dessin->GetProj()) return 0;
    XPoint3 t;
    XVecteur3 n;
    dessin->GetPlanProj(t, n);
    const XVecteur3 z(0, 0, 1);
    XVecteur3 d;
    switch (command) {
    case cmd::kDeplacerGauche:
        d = n ^ z;
        break;
    case cmd::kDeplacerDroite:
        d = z ^ n;
        break;
    case cmd::kDeplacerHaut:
        d = (n ^ z) ^ n;
        break;
    case cmd::kDeplacerBas:
        d = (z ^ n) ^ n;
        break;
    default:
        return 0;
    }
    DeplacerCamera(*dessin, Longueur(d, PasCamera(fDoc.GetPreferences())));
    return 0;
}

// ---- OpenGL display modes

void VuesDocument::ActiveOpenGL(int32_t mode) {
    if (!HasOpenGL() || !fDessin) return;
    if (mode == GreenParam::kSansOpenGL) fDessin->CleanupOpenGL();
    if (PreferenceDoc* prefs = fDoc.GetPreferences(); prefs && prefs->GetGreenParam())
        prefs->GetGreenParam()->fModeOpenGL = mode;
    fDessin->modeRendu = mode;
    if (fDoc.GetBase()) {
        fDoc.GetBase()->SetReconstruireModele(1);
        const uint32_t n = fDoc.GetBase()->GetNbElem();
        for (uint32_t id = 1; id <= n; ++id)
            if (ElemBase* e = fDoc.GetBase()->GetElem(id)) e->FlagON(ElemBase::kListeGLPerimee);
        fDoc.GetBase()->Unlock();
    }
    TKorWin* win = fDoc.Fenetres().GetKorWin();
    if (win && win->GetKorView()) win->GetKorView()->InvalidateAll(true, true);
}

// ---- Redraws

void VuesDocument::TraceTrame(TDessin* dessin) {
    Trame* trame = fDoc.GetPreferences() ? fDoc.GetPreferences()->GetTrame() : nullptr;
    if (!dessin || !trame) return;
    // An OpenGL device replays the grid's own display list when it flushes: compiled again
    // then, so that it follows the grid's settings.
    if (dessin->UseOpenGL()) {
        if (BaseDD* base = fDoc.GetBase()) base->SetReconstruireGL(0, 1);
        return;
    }
    if (!trame->fAffiche) return;
    ProcDessin* visitor = dessin->GetProcDessin();
    if (!visitor) return;
    PlanProj plan;
    dessin->GetPlanTravail(plan);
    trame->DoExplosion(*visitor, plan,
                       [dessin](ProcAction& v, const XPoint3& from, const XVecteur3& along) {
                           dessin->DoExplosionVecteur(v, from, along);
                       });
}

void VuesDocument::Tracer(TKorView* view) {
    if (!view) return;
    TDessin* dessin = view->GetDessin();
    if (!dessin) return;
    // With the automatic perspective on, a plain view's redraw is a hidden-line run.
    const PersParam* reglages =
        fDoc.GetPreferences() ? fDoc.GetPreferences()->GetPersParam() : nullptr;
    if (reglages && reglages->fVuePersActive && !dessin->UseOpenGL() &&
        dessin == fDoc.GetDessin()) {
        fDoc.Perspective().CalculPers();
        return;
    }
    BaseDD* base = fDoc.GetBase();
    if (base && base->IsModified()) dessin->MakeNewClip();
    dessin->BeginDrawing(dessin->UseOpenGL() ? 0 : 1);
    dessin->SetWrMode(1);
    dessin->MiseAJourClipVol();
    // The outlines of the printed pages, when the print settings show them.
    if (fDoc.Impression().GetPrintHandler())
        fDoc.Impression().GetPrintHandler()->DrawCadreImpression(dessin, nullptr);
    // The square of the model's limits.
    constexpr double kMin = -1e20, kMax = 1e20;
    dessin->MoveTo2(kMax, kMax, 0);
    dessin->LineTo2(kMin, kMax);
    dessin->LineTo2(kMin, kMin);
    dessin->LineTo2(kMax, kMin);
    dessin->LineTo2(kMax, kMax);
    TraceTrame(dessin);
    // The display box, when its switch is on (an OpenGL device compiles it into its list).
    if (base && base->GetClipBoite()) {
        XPoint3 min, max;
        base->GetPointsReference(&min, &max);
        TraceBoite(*base, dessin, min, max);
    }
    if (base) Trace(*base, dessin, nullptr, 1);
    dessin->EndDrawing(base);
}

namespace {

// A hidden-line result computed as a section that follows the work plane (no saved work
// environment chosen).
bool SectionSuitPlan(TDessin* dessin, PreferenceDoc* prefs) {
    const PrmPers* prm = dessin->GetPrmPers();
    if (!prm || prm->GetCoupe()->GetMode() == 0) return false;
    PersParam* pers = prefs ? prefs->GetPersParam() : nullptr;
    return pers && uint16_t(pers->fEnvironnement) == 0;
}

} // namespace

void VuesDocument::Tracer(long level) {
    TKorView* current = fDoc.Fenetres().GetKorView();
    for (TKorView* view : fDoc.Fenetres().GetKorViews()) {
        TDessin* dessin = view->GetDessin();
        const bool pers = dessin && dessin->IsPers();
        const bool isCurrent = view == current;
        bool redraw = false;
        if (level <= 1)
            redraw = true;
        else if (level == 2)
            redraw = isCurrent || !pers;
        else if (level == 3)
            redraw = isCurrent;
        else if (level == 4)
            redraw = pers ? SectionSuitPlan(dessin, fDoc.GetPreferences()) : isCurrent;
        if (!redraw) continue;
        view->InvalidateAll(false, true);
        view->Draw();
    }
}

void VuesDocument::Retracer() {
    TKorView* view = fDoc.Fenetres().GetKorView();
    if (!view) return;
    view->InvalidateAll(true, false);
    // Asked during long work (a window brought to the front meanwhile), the view draws once the
    // work is over, not from inside it.
    if (platform::events::IsLongWorkUnderWay()) return;
    view->Draw();
}

void VuesDocument::SetVue(TDessin* dessin) {
    fDevice = dessin;
    fDessin = dessin;
}

// A document read from its file shows the view it was saved in: the stored view of its index
// with the saved camera (target, observer, scale and centre) and the work plane. A camera whose
// observer is its target (files saved before the camera was kept) changes only the index.
void VuesDocument::AppliquerVueLue() {
    if (!fVueLue) return;
    fVueLue = false;
    BaseDD* base = fDoc.GetBase();
    if (!base || !fDessin) return;
    XPoint3 origine(0, 0, 0);
    XVecteur3 normale(0, 0, 1);
    base->GetPlanTravail(&origine, &normale);
    if (!normale.EstVide()) fDessin->SetPlanTravail(origine, normale);
    const int32_t index = base->GetIndexPhoto();
    if (index < 0 || uint32_t(index) >= TDessin::kNbPhotos) return;
    const PhotoBase lue = base->GetPhoto();
    if (lue.GetObs() == lue.GetCible() || lue.GetNumerateur() <= 0 || lue.GetDenominateur() <= 0) {
        fDessin->SelectPhoto(uint32_t(index));
        return;
    }
    const Photo camera(lue.GetCible(), lue.GetObs(), lue.GetNumerateur(), lue.GetDenominateur(),
                       lue.GetCentre());
    fDessin->SetPhoto(uint32_t(index), camera);
    fDessin->SelectPhoto(uint32_t(index), camera);
}
