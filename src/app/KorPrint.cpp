#include "app/KorPrint.h"

#include "app/AppWindows.h"
#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/KorWindow.h"
#include "app/OutilsDocument.h"
#include "app/PalettesDocument.h"
#include "app/PerspectiveDocument.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "drawing/TDessinPrinter.h"
#include "drawing/TraceBase.h"
#include "foundation/ClutColors.h"
#include "foundation/Messages.h"
#include "hidden/PersGroupe.h"
#include "hidden/PrmPers.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/services/Questions.h"
#include "model/settings/PersParam.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"
#include "tools/commun/FabriqueFonction.h"
#include "tools/vues/FoncCadrerPrint.h"

#include "platform/files/TFile.h"
#include "platform/framework/TEventLoop.h"
#include "platform/text/MacRoman.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pp = platform::print;

namespace {

// Messages of the general list told after a job.
constexpr int16_t kMessageFichierUnePage = 1470;
constexpr int16_t kMessageFichierPages = 1471;
constexpr int16_t kMessageImprimanteUnePage = 1472;
constexpr int16_t kMessageImprimantePages = 1473;
constexpr int16_t kMessageFichierEchec = 1474;
constexpr int16_t kMessageImprimanteEchec = 1475;
constexpr int16_t kMessageAnnule = 1476;
constexpr int16_t kMessageEchec = 1477;
constexpr int16_t kMessageResultatPerdu = 1478;

} // namespace

ScaleRatio EchelleImpression(double echelle, double resolution) {
    const double g = echelle * 2540 / resolution;
    ScaleRatio r;
    if (g < 10)
        r.num = 100000;
    else if (g < 100)
        r.num = 10000;
    else
        r.num = 1000;
    const double d = std::trunc(g * r.num);
    // A scale so small (or not a number) that d is not a positive whole number is refused by the
    // drawing, which keeps its previous scale.
    r.den = (std::isfinite(d) && d >= 1 && d < 2147483647.0) ? int32_t(d) : 0;
    return r;
}

std::vector<std::pair<XPoint2, XPoint2>> ContoursPages(const XPoint2& o, int32_t h, int32_t v,
                                                       int32_t nx, int32_t ny, double sx,
                                                       double sy) {
    std::vector<std::pair<XPoint2, XPoint2>> edges;
    const XPoint2 b(std::trunc(double(h) * nx / 2) * sx, std::trunc(double(v) * ny / 2) * sy);
    const XPoint2 lo(o.x - b.x, o.y - b.y), hi(o.x + b.x, o.y + b.y);
    edges.push_back({lo, XPoint2(hi.x, lo.y)});
    edges.push_back({XPoint2(hi.x, lo.y), hi});
    const XPoint2 p(std::trunc(double(h) / 2) * sx, std::trunc(double(v) / 2) * sy);
    for (int32_t i = 1; i <= nx; ++i)
        for (int32_t j = 1; j <= ny; ++j) {
            const XPoint2 c(o.x + std::trunc(double(h) * (1 - nx + 2 * (i - 1)) / 2) * sx,
                            o.y + std::trunc(double(v) * (1 - ny + 2 * (j - 1)) / 2) * sy);
            const XPoint2 pmin(c.x - p.x, c.y - p.y), pmax(c.x + p.x, c.y + p.y);
            edges.push_back({pmax, XPoint2(pmin.x, pmax.y)});
            edges.push_back({XPoint2(pmin.x, pmax.y), pmin});
        }
    return edges;
}

namespace {

PrintingParam* Reglages(TKorDoc* doc) {
    return doc && doc->GetPreferences() ? doc->GetPreferences()->GetPrintingParam() : nullptr;
}

int32_t PagesH(TKorDoc* doc) {
    PrintingParam* p = Reglages(doc);
    return p ? std::max<int32_t>(1, int32_t(int16_t(p->fPagesH))) : 1;
}

int32_t PagesV(TKorDoc* doc) {
    PrintingParam* p = Reglages(doc);
    return p ? std::max<int32_t>(1, int32_t(int16_t(p->fPagesV))) : 1;
}

} // namespace

// ---- The print view

TKorViewPrint::TKorViewPrint() {
    auto dessin = std::make_unique<TDessinPrinter>();
    dessin->pourImpression = 1;
    dessin->ITDessinDevice(this, 0, 0);
    RemplacerDessin(std::move(dessin));
}

TDessinPrinter* TKorViewPrint::GetDessinPrinter() const {
    return static_cast<TDessinPrinter*>(GetDessin());
}

// ---- The print handler

TKorPrintHandler::TKorPrintHandler(TKorDoc* document, TKorViewPrint* view)
    : TStdPrintHandler(document, view, false, false), fDoc(document), fVue(view) {
    ClearPrintError();
    if (GetPrintError() == kNoPrinter) {
        Question1(kMessageSansImprimante, "");
        return;
    }
    SetMaxResolution(true);
    Update();
    InstallMargins(LongRect{}, true);
}

TKorPrintHandler::~TKorPrintHandler() = default;

TDessinPrinter* TKorPrintHandler::GetDessin() const {
    return fVue ? fVue->GetDessinPrinter() : nullptr;
}

namespace {

// The selection marks taken off every element for the life of the object, then put back.
class SelectionRetiree {
public:
    explicit SelectionRetiree(BaseDD& base) {
        base.DoToAll(
            [](ElemListe* e, void* p) {
                auto* elem = dynamic_cast<ElemBase*>(e);
                if (!elem || !elem->Is(ElemBase::kSelection)) return;
                static_cast<std::vector<ElemBase*>*>(p)->push_back(elem);
                elem->FlagOFF(ElemBase::kSelection);
            },
            &fElements);
    }
    ~SelectionRetiree() {
        for (ElemBase* e : fElements)
            e->FlagON(ElemBase::kSelection);
    }
    SelectionRetiree(const SelectionRetiree&) = delete;
    SelectionRetiree& operator=(const SelectionRetiree&) = delete;

private:
    std::vector<ElemBase*> fElements;
};

} // namespace

bool TKorPrintHandler::WantsPostScript() const {
    return PS_USE_POSTSCRIPT != 0;
}

void TKorPrintHandler::PrintFailed(int16_t err) {
    // A job that could not be written out is told, never passed over as printed.
    AlerteStr(TexteFin(err));
}

void TKorPrintHandler::TaillerVue() {
    if (!fVue) return;
    if (GetViewPerPageH() <= 0 || GetViewPerPageV() <= 0) Update();
    fVue->Resize(GetViewPerPageV() * PagesV(fDoc), GetViewPerPageH() * PagesH(fDoc), false);
}

bool TKorPrintHandler::DoPrintCommand(CommandNumber command) {
    if (GetPrintError() == kNoPrinter) return false;
    SetLastPrintCommand(command);
    if (command == kPageSetup && IsKorOptionKeyDown()) {
        auto tool = std::make_unique<FoncCadrerPrint>();
        if (tool->IFonction(fDoc, uint32_t(kPageSetup)) == 0)
            fDoc->Outils().SetNewActiveFonction(std::move(tool));
        return false;
    }
    // The framework's dialogs may change the target: the one from before comes back.
    TEventHandler* cible = gDispatcher ? gDispatcher->GetTarget() : nullptr;
    const bool fait = TStdPrintHandler::DoPrintCommand(command);
    if (fait && gDispatcher && cible) gDispatcher->SetTarget(cible);
    return fait;
}

bool TKorPrintHandler::MontreResultat() {
    TDessin* ecran = fDoc ? fDoc->GetDessin() : nullptr;
    if (!ecran || ecran->UseOpenGL()) return false;
    const PersParam* pers =
        fDoc->GetPreferences() ? fDoc->GetPreferences()->GetPersParam() : nullptr;
    return ecran->IsPers() || (pers && pers->fVuePersActive);
}

int16_t TKorPrintHandler::Print(CommandNumber command) {
    if (!HasPrinter() || !fDoc) return kNoPrinter;
    // A print scale that gives the printer no drawing scale (0, negative, not a number or too
    // small for a dot) would print the pages at whatever scale the printer drawing had before:
    // nothing is printed and the message line says what the scale field wants.
    if (BaseDD* base = fDoc->GetBase()) {
        const double echelle = double(base->GetEchelle());
        if (!(echelle > 0) || EchelleImpression(echelle, GetResolutionH()).den <= 0) {
            fDoc->AfficheMessage(GetKorMessage(kMessageEchelleInvalide));
            return kCancelled;
        }
    }
    // A window that shows a hidden-line result prints that result. The result of the run lives
    // until the next command: when it is gone, the run is made again first.
    fResultat = false;
    if (MontreResultat()) {
        TDessin* ecran = fDoc->GetDessin();
        PerspectiveDocument& pers = fDoc->Perspective();
        const auto objet = [&] {
            PrmPers* prm = ecran->GetPrmPers();
            return pers.GetMemoirePers() && prm ? prm->GetObjet() : nullptr;
        };
        if (!objet()) pers.CalculPers();
        if (!objet() || pers.GetCodePers() != 0) {
            fDoc->AfficheMessage(GetKorMessage(kMessageResultatPerdu));
            return kCancelled;
        }
        fResultat = true;
    }
    const uint8_t postScript = PS_USE_POSTSCRIPT;
    if (IsKorOptionKeyDown()) PS_USE_POSTSCRIPT = 0;
    // The pages are cut from the block of the current settings; the job carries the
    // document's name (a PDF's title).
    platform::print::GetBackend().SetDocumentName(gDocumentTitleOf ? gDocumentTitleOf(fDoc)
                                                                   : fDoc->GetTitle());
    // A file is proposed in the document's folder (a document without a file: the toolkit's).
    platform::print::GetBackend().SetDocumentFolder(
        fDoc->HasDiskFile() ? fDoc->GetFile()->GetPath().parent_path() : std::filesystem::path());
    TaillerVue();
    RedoPageBreaks();
    if (gDispatcher) gDispatcher->AboutToLoseControl();
    const int16_t err = TStdPrintHandler::Print(command);
    if (gDispatcher) gDispatcher->RegainControl();
    if (TDessinPrinter* dessin = GetDessin()) dessin->ReleaseDrawPort(nullptr, 0);
    PS_USE_POSTSCRIPT = postScript;
    // The page clips marked the elements for the pages: the screen's marks come back.
    if (fDoc->GetBase() && fDoc->GetDessin())
        UpdateScreenClipping(*fDoc->GetBase(), fDoc->GetDessin(), 0);
    // Where the job went, or why it did not: a failure is also told in an alert (PrintFailed).
    fDoc->AfficheMessage(TexteFin(err));
    return err;
}

std::string TKorPrintHandler::TexteFin(int16_t err) {
    const pp::Backend::Destination d = pp::GetBackend().GetDestination();
    const std::string imprimante = platform::text::Utf8ToMacRoman(d.printer);
    if (err == kCancelled) return GetKorMessage(kMessageAnnule);
    if (err == 0) {
        const int32_t pages = GetJobPageCount();
        if (!d.file.empty()) {
            const std::string nom = NomPourMessage(d.file);
            const std::string dossier = DossierPourMessage(d.file);
            if (pages == 1)
                return KorFormat(GetKorMessage(kMessageFichierUnePage),
                                 {KorFormatArg(nom), KorFormatArg(dossier)});
            return KorFormat(GetKorMessage(kMessageFichierPages),
                             {KorFormatArg(pages), KorFormatArg(nom), KorFormatArg(dossier)});
        }
        if (pages == 1)
            return KorFormat(GetKorMessage(kMessageImprimanteUnePage), {KorFormatArg(imprimante)});
        return KorFormat(GetKorMessage(kMessageImprimantePages),
                         {KorFormatArg(pages), KorFormatArg(imprimante)});
    }
    const std::string raison = RaisonErreurFichier(err);
    if (!d.file.empty())
        return KorFormat(GetKorMessage(kMessageFichierEchec),
                         {KorFormatArg(NomPourMessage(d.file)),
                          KorFormatArg(DossierPourMessage(d.file)), KorFormatArg(raison)});
    if (!imprimante.empty())
        return KorFormat(GetKorMessage(kMessageImprimanteEchec),
                         {KorFormatArg(imprimante), KorFormatArg(raison)});
    return KorFormat(GetKorMessage(kMessageEchec), {KorFormatArg(raison)});
}

bool TKorPrintHandler::PoseJobDialog() {
    TaillerVue();
    int32_t first = 0, last = 0, copies = 0, range = 0;
    GetPrintPages(first, last, copies, range);
    SetPrintPages(1, PagesH(fDoc) * PagesV(fDoc), copies, range);
    const bool imprimer = TStdPrintHandler::PoseJobDialog();
    RedoPageBreaks();
    Invalidate();
    return imprimer;
}

bool TKorPrintHandler::Focus() {
    if (!TStdPrintHandler::Focus()) return false;
    if (TDessinPrinter* dessin = GetDessin()) {
        dessin->ReleaseDrawPort(nullptr, 0);
        dessin->GetDrawPort(GetJobPort(), 0);
    }
    return true;
}

void TKorPrintHandler::DrawPageInterior() {
    BaseDD* base = fDoc ? fDoc->GetBase() : nullptr;
    TDessin* ecran = fDoc ? fDoc->GetDessin() : nullptr;
    TDessinPrinter* dessin = GetDessin();
    if (!base || !ecran || !dessin || !GetJobPort()) return;
    // A job that takes PostScript (a file named ".ps") is drawn on the PostScript path whatever
    // the switch (the print puts the switch back after the job).
    if (GetJobPostScript()) PS_USE_POSTSCRIPT = 1;
    // Pen widths are the print settings' millimetres on paper at the printer's resolution.
    ResetPostScriptOptions(Reglages(fDoc), GetResolutionH());
    dessin->resolutionImpression = GetResolutionH();
    TaillerVue();
    const ScaleRatio r = EchelleImpression(double(base->GetEchelle()), GetResolutionH());
    // The page's part of the block, whose middle is the print origin: the device shows that
    // part alone, so its clip is the page's.
    const LongRect page = GetCurrentPageRect();
    const double parPixel = r.den > 0 ? double(r.den) / r.num : 0;
    const double milieuH = fVue->Width() / 2.0, milieuV = fVue->Height() / 2.0;
    const XPoint2 origine = OrigineImpression();
    const XPoint2 centre(origine.x + ((page.left + page.right) / 2.0 - milieuH) * parPixel,
                         origine.y + (milieuV - (page.top + page.bottom) / 2.0) * parPixel);
    dessin->SetDrawArea(int16_t(std::clamp(page.right - page.left, 0, 16000)),
                        int16_t(std::clamp(page.bottom - page.top, 0, 16000)));
    dessin->SetScale(&centre, r.num, r.den, 0);
    dessin->SetPhotoScale();
    // The page shows the model as the screen shows it; its clip is the page's own.
    Projection* propre = dessin->GetProj();
    dessin->SetProj(ecran->GetProj());
    dessin->MiseAJourClipVol();
    dessin->SetSortiePostScript(GetJobPostScript());
    // The page's top left is the job's origin: the device draws the page from its own corner.
    dessin->SetQDOrigin(0, 0);
    dessin->BeginDrawing(1);
    dessin->SetWrMode(1);
    dessin->MakeNewClip();
    if (fResultat) {
        // The hidden-line result the window shows, as the view draws it: its surfaces, then its
        // lines, in the screen's projection now the printer's.
        PrmPers* prm = ecran->GetPrmPers();
        const PersParam* pers =
            fDoc->GetPreferences() ? fDoc->GetPreferences()->GetPersParam() : nullptr;
        if (PersGroupe* groupe = prm ? prm->GetObjet() : nullptr) {
            dessin->SelectPen(0, 0, ColorFromClut(0));
            groupe->TraceOrdre(dessin, pers ? pers->fOmbre : 0);
        }
    } else {
        // The selection is the screen's: the page shows selected elements as they are.
        const SelectionRetiree sansSelection(*base);
        Trace(*base, dessin, nullptr, 0);
    }
    dessin->EndDrawing(base);
    dessin->SetSortiePostScript(nullptr);
    dessin->SetProj(propre);
}

void TKorPrintHandler::DrawCadreImpression(TDessin* dessin, const XPoint2* origine) {
    PrintingParam* reglages = Reglages(fDoc);
    BaseDD* base = fDoc ? fDoc->GetBase() : nullptr;
    if (!dessin || !base || !reglages || !HasPrinter() || dessin->pourImpression) return;
    if (!reglages->fCadre) return;
    const double echelle = double(base->GetEchelle());
    const double sx = echelle * 2540 / GetResolutionH();
    const double sy = echelle * 2540 / GetResolutionV();
    const XPoint2 o = origine ? *origine : OrigineImpression();
    dessin->SelectPen(0, 0, uint32_t(reglages->fCouleur));
    dessin->StartPath();
    for (const auto& [a, b] : ContoursPages(o, GetViewPerPageH(), GetViewPerPageV(), PagesH(fDoc),
                                            PagesV(fDoc), sx, sy)) {
        dessin->MoveTo2(a.x, a.y, 1);
        dessin->LineTo2(b.x, b.y);
    }
    dessin->EndPath();
}

bool TKorPrintHandler::RectanglePages(Rect2& r) {
    BaseDD* base = fDoc ? fDoc->GetBase() : nullptr;
    if (!base || !HasPrinter()) return false;
    const double echelle = double(base->GetEchelle());
    const double sx = echelle * 2540 / GetResolutionH();
    const double sy = echelle * 2540 / GetResolutionV();
    // The first two edges of the outlines join the block's lowest corner to its highest.
    const auto contours = ContoursPages(OrigineImpression(), GetViewPerPageH(), GetViewPerPageV(),
                                        PagesH(fDoc), PagesV(fDoc), sx, sy);
    r.IRect2(contours[0].first, contours[1].second);
    return true;
}

XPoint2 TKorPrintHandler::OrigineImpression() {
    BaseDD* base = fDoc ? fDoc->GetBase() : nullptr;
    if (!base) return XPoint2(0, 0);
    const XPoint2 placee(double(base->GetCadreX()), double(base->GetCadreY()));
    TDessin* ecran = fDoc->GetDessin();
    if (base->IsCadrePlace() || !ecran) return placee;
    const Rect2& vu = ecran->rectVisible;
    const auto milieu = [](const Rect2& r) {
        return XPoint2((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
    };
    Rect2 dessin;
    if (!ecran->EncombrementProjete(base, dessin)) return milieu(vu);
    Rect2 commun;
    commun.xMin = std::max(dessin.xMin, vu.xMin);
    commun.yMin = std::max(dessin.yMin, vu.yMin);
    commun.xMax = std::min(dessin.xMax, vu.xMax);
    commun.yMax = std::min(dessin.yMax, vu.yMax);
    if (commun.xMin > commun.xMax || commun.yMin > commun.yMax) return milieu(dessin);
    return milieu(commun);
}

void LaunchImpression() {
    // The PostScript path serves drawing without paths (the pixel path).
    PS_USE_POSTSCRIPT = gUseQuartz ? 0 : 1;
    ResetPostScriptOptions(nullptr);
    EnregistreFonction(FoncCadrerPrint::kNumero,
                       [](int16_t) { return std::make_unique<FoncCadrerPrint>(); });
}

void ResetImpression() {
    EnregistreFonction(FoncCadrerPrint::kNumero, {});
    PS_USE_POSTSCRIPT = 1;
}
