#pragma once
// Printing a document: the model at the print scale over a block of pages across and down,
// centred on the print origin. The document makes an invisible print view of the block's size
// and a print handler on it; the framework's handler (TStdPrintHandler) runs the page set-up and
// job dialogs and the page loop, and this one draws each page with the print view's printer
// drawing (TDessinPrinter): the device takes the page's part of the block at the scale worked
// out from the printer's resolution, the screen view's projection, and a clip of its own page,
// so that only what lies on the page is drawn. On screen, the outlines of the pages can be drawn
// over the model, and the print-frame tool moves the print origin with one click.
//
// Settings: the print scale 'echl' (model units printed per 0.01 mm of paper: 100 prints at
// 1:100) and the print origin 'orix', 'oriy' are the database's; the pages across and down, the
// show-outlines switch 'cadv' and the outline colour the document's printing settings.

#include "app/KorView.h"

#include "foundation/Rect2.h"
#include "foundation/XPoint2.h"
#include "tools/commun/Fonction.h"

#include "platform/framework/TEventHandler.h"
#include "platform/framework/TStdPrintHandler.h"
#include "platform/print/Print.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TDessinPrinter;
class TKorDoc;

// The printer drawing's scale n / d (pixels per model unit) for a print scale at a resolution:
// g = scale x 2540 / resolution model units per dot; n = 100000, 10000 or 1000 as g is below 10,
// below 100 or else (a value that is not a number takes the last), d = trunc(g x n).
ScaleRatio EchelleImpression(double echelle, double resolution);

// The edges of the page outlines of nx x ny pages of (h, v) dots at sx, sy model units per dot
// around the origin, each edge once: first the bottom and right edges of the whole block (from
// its minimum corner), then for every page its top and left edges (from its maximum corner).
std::vector<std::pair<XPoint2, XPoint2>> ContoursPages(const XPoint2& origine, int32_t h, int32_t v,
                                                       int32_t nx, int32_t ny, double sx,
                                                       double sy);

// The print view: an invisible drawing view of the size of the block of pages, not placed in a
// window, whose drawing is the printer drawing (TDessinPrinter) bound to it with both
// document-preference flags off.
class TKorViewPrint : public TKorView {
public:
    TKorViewPrint();
    int32_t GetStandardSignature() const override { return framework::FourChar("bvpr"); }
    TDessinPrinter* GetDessinPrinter() const;
};

class TKorPrintHandler : public TStdPrintHandler {
public:
    // Messages of the general list.
    static constexpr int16_t kMessageSansImprimante = 6;
    // A print scale that gives no drawing scale: nothing is printed.
    static constexpr int16_t kMessageEchelleInvalide = 1700;

    // Made by the document with its print view. Without a printer, message 6 is shown;
    // otherwise the print information is at the printer's resolution, with no margins.
    TKorPrintHandler(TKorDoc* document, TKorViewPrint* view);
    ~TKorPrintHandler() override;
    bool HasPrinter() const { return GetPrintError() != kNoPrinter; }

    // 176 page set-up (with Option: the print-frame tool instead, and false), 177 print with the
    // job dialog, 178 print without it; false for any other command or without a printer. The
    // target from before the framework's dialogs is the target again afterwards.
    bool DoPrintCommand(CommandNumber command) override;
    // The job: the PostScript path unless Option is held (for this job only); the application
    // loses control meanwhile. Answers 0, 1 when the job dialog was cancelled, or the error of
    // the job.
    int16_t Print(CommandNumber command) override;
    // The print view sized to the block of pages, the pages 1 to across x down offered.
    bool PoseJobDialog() override;
    // The printer drawing bound to the job's port.
    bool Focus() override;
    // The current page of the block: the printer drawing at the print scale worked out from the
    // printer's resolution, on the page's own part of the block (so clipped to the page), in
    // the screen view's projection.
    void DrawPageInterior() override;
    bool WantsPostScript() const override;
    void PrintFailed(int16_t err) override;

    TDessinPrinter* GetDessin() const;
    // The outlines of the printed pages around origin (null: the print origin) on the drawing,
    // when 'cadv' is on and a printer is there; never on a printer drawing.
    void DrawCadreImpression(TDessin* dessin, const XPoint2* origine);
    // The projection-plane point at the middle of the block of pages: the print origin the user
    // placed; else the middle of the part of the drawing the window shows (of the whole drawing
    // when the window shows none of it; of the window when there is no drawing), so that a
    // print shows what the window shows.
    XPoint2 OrigineImpression();
    // The rectangle the block of printed pages covers on the projection plane, around the print
    // origin (the outer outline DrawCadreImpression draws); false without a printer.
    bool RectanglePages(Rect2& r);
    // Whether the last job printed the hidden-line result the window showed.
    bool AImprimeResultat() const { return fResultat; }

private:
    // Whether the window shows a hidden-line result (a run's, or the automatic hidden-line
    // display's) rather than the model.
    bool MontreResultat();
    // What the user is told after a job that answered err: where it went and how many pages,
    // that it was cancelled, or why it failed (Mac Roman).
    std::string TexteFin(int16_t err);
    // The print view sized to the block of pages (without invalidation).
    void TaillerVue();

    TKorDoc* fDoc;
    TKorViewPrint* fVue;
    // The job under way prints the hidden-line result of the window's drawing.
    bool fResultat = false;
};

// The launch of printing: the PostScript switch from the drawing mode, the print-frame tool's
// maker; and back.
void LaunchImpression();
void ResetImpression();
