#include "app/KorPrint.h"

#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/KorWindow.h"
#include "app/PalettesDocument.h"
#include "app/TKorDoc.h"

#include "drawing/TDessin.h"
#include "drawing/TDessinPrinter.h"
#include "drawing/TraceBase.h"
#include "model/BaseDD.h"
#include "model/PreferenceDoc.h"
#include "model/PrintingParam.h"
#include "model/Questions.h"
#include "tools/FabriqueFonction.h"

#include <cmath>

namespace pp = platform::print;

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

TKorPrintHandler::TKorPrintHandler(TKorDoc* document) : fDoc(document) {
    fImprimante = pp::GetBackend().HasPrinter();
    if (!fImprimante) {
        Question1(kMessageSansImprimante, "");
        return;
    }
    fDessin = std::make_unique<TDessinPrinter>();
    fDessin->ITDessinDevice(nullptr, 0, 0);
}

TKorPrintHandler::~TKorPrintHandler() = default;

bool TKorPrintHandler::DoPrintCommand(CommandNumber command) {
    if (!fImprimante) return false;
    switch (command) {
    case kPageSetup:
        if (IsKorOptionKeyDown()) {
            auto tool = std::make_unique<FoncCadrerPrint>();
            if (tool->IFonction(fDoc, uint32_t(kPageSetup)) == 0)
                fDoc->SetNewActiveFonction(std::move(tool));
            return false;
        }
        pp::GetBackend().PageSetupDialog();
        return true;
    case kPrint:
    case kPrintOne: {
        // A job that could not be written out is told, never passed over as printed.
        const int16_t err = Print(command == kPrint);
        if (err < 0) AlerteStr(KorFormat("Printing failed (error %d).", {KorFormatArg(err)}));
        return true;
    }
    default:
        return false;
    }
}

int16_t TKorPrintHandler::Print(bool dialogue) {
    if (!fImprimante || !fDoc) return pp::kErrNoPrinter;
    const uint8_t postScript = PS_USE_POSTSCRIPT;
    if (IsKorOptionKeyDown()) PS_USE_POSTSCRIPT = 0;
    pp::Backend& backend = pp::GetBackend();
    int32_t first = 1;
    int32_t last = PagesH(fDoc) * PagesV(fDoc);
    int16_t err = 0;
    if (dialogue && !backend.JobDialog(first, last)) {
        err = 1;
    } else {
        first = std::max<int32_t>(first, 1);
        last = std::min(last, PagesH(fDoc) * PagesV(fDoc));
        std::unique_ptr<pp::Job> job = backend.StartJob(PS_USE_POSTSCRIPT != 0, last - first + 1);
        if (!job) {
            err = pp::kErrNoPrinter;
        } else {
            for (int32_t page = first; page <= last; ++page) {
                if (!job->BeginPage(page)) break;
                DrawPageInterior(page, *job);
                job->EndPage();
            }
            err = job->Finish();
        }
    }
    fDessin->ReleaseDrawPort(nullptr, 0);
    PS_USE_POSTSCRIPT = postScript;
    // The page clips marked the elements for the pages: the screen's marks come back.
    if (fDoc->GetBase() && fDoc->GetDessin())
        UpdateScreenClipping(*fDoc->GetBase(), fDoc->GetDessin(), 0);
    return err;
}

void TKorPrintHandler::DrawPageInterior(int32_t page, pp::Job& job) {
    BaseDD* base = fDoc ? fDoc->GetBase() : nullptr;
    TDessin* ecran = fDoc ? fDoc->GetDessin() : nullptr;
    platform::graphics::Port* port = job.GetPort();
    if (!base || !ecran || !port || !fDessin) return;
    ResetPostScriptOptions(Reglages(fDoc));
    const pp::PageInfo info = pp::GetBackend().GetPageInfo();
    const int32_t nx = PagesH(fDoc);
    const int32_t ny = PagesV(fDoc);
    const ScaleRatio r = EchelleImpression(double(base->GetEchelle()), info.resolutionH);
    // The page's centre: the block is centred on the print origin, pages numbered across then
    // down from the top left.
    const int32_t i = (page - 1) % nx;
    const int32_t j = (page - 1) / nx;
    const double parPixel = r.den > 0 ? double(r.den) / r.num : 0;
    const XPoint2 centre(double(base->GetCadreX()) + (i - (nx - 1) / 2.0) * info.width * parPixel,
                         double(base->GetCadreY()) + ((ny - 1) / 2.0 - j) * info.height * parPixel);

    fDessin->ReleaseDrawPort(nullptr, 0);
    fDessin->GetDrawPort(port, 0);
    fDessin->SetDrawArea(int16_t(std::min(info.width, 16000)),
                         int16_t(std::min(info.height, 16000)));
    fDessin->SetScale(&centre, r.num, r.den, 0);
    fDessin->SetPhotoScale();
    // The page shows the model as the screen shows it; its clip is the page's own.
    Projection* propre = fDessin->GetProj();
    fDessin->SetProj(ecran->GetProj());
    fDessin->MiseAJourClipVol();
    fDessin->SetSortiePostScript(job.GetPostScript());
    fDessin->SetQDOrigin(0, 0);
    fDessin->BeginDrawing(1);
    fDessin->SetWrMode(1);
    fDessin->MakeNewClip();
    Trace(*base, fDessin.get(), nullptr, 0);
    fDessin->EndDrawing(base);
    fDessin->SetSortiePostScript(nullptr);
    fDessin->SetProj(propre);
}

void TKorPrintHandler::DrawCadreImpression(TDessin* dessin, const XPoint2* origine) {
    PrintingParam* reglages = Reglages(fDoc);
    BaseDD* base = fDoc ? fDoc->GetBase() : nullptr;
    if (!dessin || !base || !reglages || !fImprimante || dessin->pourImpression) return;
    if (!reglages->fCadre) return;
    const pp::PageInfo info = pp::GetBackend().GetPageInfo();
    const double echelle = double(base->GetEchelle());
    const double sx = echelle * 2540 / info.resolutionH;
    const double sy = echelle * 2540 / info.resolutionV;
    const XPoint2 o =
        origine ? *origine : XPoint2(double(base->GetCadreX()), double(base->GetCadreY()));
    dessin->SelectPen(0, 0, uint32_t(reglages->fCouleur));
    dessin->StartPath();
    for (const auto& [a, b] :
         ContoursPages(o, info.width, info.height, PagesH(fDoc), PagesV(fDoc), sx, sy)) {
        dessin->MoveTo2(a.x, a.y, 1);
        dessin->LineTo2(b.x, b.y);
    }
    dessin->EndPath();
}

// ---- The print-frame tool

namespace {

TKorPrintHandler* HandlerDe(FonctionHote* hote) {
    auto* doc = dynamic_cast<TKorDoc*>(hote);
    return doc ? doc->GetPrintHandler() : nullptr;
}

} // namespace

int16_t FoncCadrerPrint::IFonction(FonctionHote* document, uint32_t number) {
    const int16_t err = Fonction::IFonction(document, number);
    fNbClickMax = 1;
    auto* doc = dynamic_cast<TKorDoc*>(document);
    if (PrintingParam* reglages = Reglages(doc)) reglages->fCadre = 1;
    if (doc) {
        gPalettesDocument->UpdatePalPref(doc, FourCC("cadv"));
        // The outlines show from now on.
        doc->RedessinerVue(3);
    }
    return err;
}

void FoncCadrerPrint::Reticule(XPoint3&) {
    TDessin* dessin = GetDessin();
    TKorPrintHandler* handler = HandlerDe(fDoc);
    if (!dessin || !handler) return;
    const XPoint2 p = GetLastPntP();
    handler->DrawCadreImpression(dessin, &p);
    const double w = dessin->rectVisible.xMax - dessin->rectVisible.xMin;
    const double h = dessin->rectVisible.yMax - dessin->rectVisible.yMin;
    dessin->StartPath();
    dessin->MoveTo2(p.x - w, p.y, 1);
    dessin->LineTo2(p.x + w, p.y);
    dessin->MoveTo2(p.x, p.y - h, 1);
    dessin->LineTo2(p.x, p.y + h);
    dessin->EndPath();
}

int16_t FoncCadrerPrint::Do() {
    XPoint2 p;
    if (!GetPntP(&p, 1)) return -1;
    auto* doc = dynamic_cast<TKorDoc*>(fDoc);
    BaseDD* base = GetBase();
    if (doc) gPalettesDocument->UpdatePalPref(doc, FourCC("cadv"));
    TDessin* dessin = GetDessin();
    TKorPrintHandler* handler = HandlerDe(fDoc);
    if (dessin && handler) {
        dessin->BeginDrawing(0);
        dessin->SetWrMode(2);
        handler->DrawCadreImpression(dessin, nullptr);
    }
    if (base) {
        base->GetCadreX().Set(p.x);
        base->GetCadreY().Set(p.y);
    }
    if (dessin && handler) {
        dessin->SetWrMode(1);
        handler->DrawCadreImpression(dessin, &p);
        dessin->EndDrawing(base);
    }
    fNbClick = 0;
    return 0;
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
