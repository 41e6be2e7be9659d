#pragma once
// The view of a page of the shortcut sheet ('vpdf'): the PDF resource "Raccourci" of type "pdf"
// (generated at build time from the program's key table and embedded in it), drawn one page at
// a time at scale / 10 (the scale an integer from 5 to 20: half size to double size), its top
// left at the view's top left, on white. Without the resource the view stays empty.

#include "foundation/EValue.h"

#include "platform/framework/TView.h"
#include "platform/framework/ViewPeer.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Poppler {
class Document;
}

class TPdfView : public TView, public framework::DrawnView {
public:
    static constexpr int32_t kScaleMin = 5;
    static constexpr int32_t kScaleMax = 20;

    TPdfView();
    ~TPdfView() override;
    int32_t GetStandardSignature() const override { return framework::FourChar("vpdf"); }
    TView* AsView() override { return this; }

    int32_t GetPage() const { return fPage; }
    void SetPage(int32_t page) { fPage = page; }
    // The scale the page is drawn at, tenths (a slider binds to it).
    ELong& GetScale() { return fScale; }
    // The document of the resource; null when the resource is missing or unreadable.
    static Poppler::Document* GetPDFDocument();
    // The page count (0 without a document) and a page's size in points (empty without it).
    static int32_t GetPageCount();
    static std::optional<std::pair<double, double>> GetPageSize(int32_t page);

    void Draw(QPainter& painter, const LongRect& area) override;

protected:
    QWidget* MakePeer(QWidget* parent) override;

private:
    int32_t fPage = 1;
    ELong fScale;
};

namespace ui {
// The bytes of the resource "Raccourci" of type "pdf"; empty when it is missing.
std::string_view RaccourciPdf();
// Tests: another resource in its place (an empty optional: the program's own again; an empty
// text: no resource).
void RemplacerRaccourciPdf(std::optional<std::string> bytes);
} // namespace ui
