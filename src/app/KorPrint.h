#pragma once
// Printing a document: the model at the print scale over a block of pages across and down,
// centred on the print origin. The print handler runs the page set-up and job dialogs of the
// platform's printing (platform/print), then draws each page with the printer drawing device
// (TDessinPrinter): the device takes the page's centre and the scale worked out from the
// printer's resolution, the screen view's projection, and a clip of its own page, so that only
// what lies on the page is drawn. On screen, the outlines of the pages can be drawn over the
// model, and the print-frame tool moves the print origin with one click.
//
// Settings: the print scale 'echl' (model units printed per 0.01 mm of paper: 100 prints at
// 1:100) and the print origin 'orix', 'oriy' are the database's; the pages across and down, the
// show-outlines switch 'cadv' and the outline colour the document's printing settings.

#include "app/KorView.h"

#include "foundation/XPoint2.h"
#include "tools/Fonction.h"

#include "platform/framework/TEventHandler.h"
#include "platform/print/Print.h"

#include <cstdint>
#include <memory>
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

class TKorPrintHandler {
public:
    // Messages of the general list.
    static constexpr int16_t kMessageSansImprimante = 6;
    // The framework's print commands.
    static constexpr CommandNumber kPageSetup = 176;
    static constexpr CommandNumber kPrint = 177;
    static constexpr CommandNumber kPrintOne = 178;

    // Without a printer, message 6 is shown.
    explicit TKorPrintHandler(TKorDoc* document);
    ~TKorPrintHandler();
    bool HasPrinter() const { return fImprimante; }

    // 176 page set-up (with Option: the print-frame tool instead, and false), 177 print with the
    // job dialog, 178 print without it; false for any other command or without a printer.
    bool DoPrintCommand(CommandNumber command);
    // The job: the PostScript path unless Option is held; answers 0, 1 when the job dialog was
    // cancelled, or the error of the job.
    int16_t Print(bool dialogue);
    // Draws page number (1-based, across then down from the top left) of the block on the job.
    void DrawPageInterior(int32_t page, platform::print::Job& job);
    TDessinPrinter* GetDessin() const { return fDessin.get(); }
    // The outlines of the printed pages around origin (null: the print origin) on the drawing,
    // when 'cadv' is on and a printer is there; never on a printer drawing.
    void DrawCadreImpression(TDessin* dessin, const XPoint2* origine);

private:
    TKorDoc* fDoc;
    bool fImprimante = false;
    std::unique_ptr<TDessinPrinter> fDessin;
};

// The print-frame tool (32305, or 176 through the page set-up with Option): one click makes the
// cursor position the print origin; the page outlines are shown while it is active.
class FoncCadrerPrint : public FonctionEtat {
public:
    static constexpr int16_t kNumero = 32305;
    FoncCadrerPrint() { fNumero = kNumero; }
    int16_t IFonction(FonctionHote* document, uint32_t number) override;
    // In place of the cross-hair: the outlines around the cursor position (not snapped) and a
    // cross through it across the whole view.
    void Reticule(XPoint3& m) override;
    int16_t Do() override;
};

// The launch of printing: the PostScript switch from the drawing mode, the print-frame tool's
// maker; and back.
void LaunchImpression();
void ResetImpression();
