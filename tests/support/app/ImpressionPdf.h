#pragma once
// Printing through the harness to its PDF file, read back with Poppler: a new document printing
// one page with the pixel path, segments and boxes added straight to its base, the printed page
// rendered at 100 dpi and the frame of its dark pixels.

#include "support/app/Harness.h"

#include "app/TKorDoc.h"
#include "drawing/TDessinPrinter.h"
#include "elements/building/Bloc.h"
#include "elements/drafting/Segment3.h"
#include "model/database/BaseDD.h"
#include "model/settings/PreferenceDoc.h"
#include "model/settings/PrintingParam.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QImage>

#include <algorithm>
#include <memory>
#include <new>

// Whether anything darker than light grey lies within a pixel of (x, y).
inline bool Sombre(const QImage& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= img.width() || py >= img.height()) continue;
            if (qGray(img.pixel(px, py)) < 200) return true;
        }
    return false;
}

// The frame of the pixels darker than light grey (gauche > droite when there are none).
struct Cadre {
    int gauche = 1 << 30, droite = -1, haut = 1 << 30, bas = -1;
};

inline Cadre CadreSombre(const QImage& img) {
    Cadre c;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) {
                c.gauche = std::min(c.gauche, x);
                c.droite = std::max(c.droite, x);
                c.haut = std::min(c.haut, y);
                c.bas = std::max(c.bas, y);
            }
    return c;
}

class ImpressionPdf : public ::testing::Test {
protected:
    void SetUp() override {
        doc = &h.newDocument();
        base = doc->GetBase();
        avantPS = PS_USE_POSTSCRIPT;
        PS_USE_POSTSCRIPT = 0;
        PrintingParam* p = doc->GetPreferences()->GetPrintingParam();
        p->fPagesH.Set(1);
        p->fPagesV.Set(1);
    }
    void TearDown() override { PS_USE_POSTSCRIPT = avantPS; }

    void Segment(const XPoint3& a, const XPoint3& b) {
        void* place = base->GetNouveau(uint32_t(sizeof(Segment3)));
        ASSERT_NE(place, nullptr);
        auto* s = ::new (place) Segment3;
        s->SetTaille(uint32_t(sizeof(Segment3)));
        s->SetTailleMax(uint32_t(sizeof(Segment3)));
        s->ISegment3(&a, &b, base, doc->GetPreferences()->GetElemParam());
        ASSERT_EQ(base->AjouterElement(s, 1, 0), 0);
        base->Unlock();
    }
    void Boite(const XPoint3& min, const XPoint3& max) {
        auto* bloc = ::new (base->GetNouveau(sizeof(Bloc))) Bloc(min, max);
        bloc->IBloc(base, nullptr);
        ASSERT_EQ(base->AjouterElement(bloc, 1, 0), 0);
        base->Unlock();
    }
    // The one printed page at 100 dpi (826 x 1169 pixels for A4 as Poppler renders it).
    QImage Page() {
        std::unique_ptr<Poppler::Document> pdf =
            Poppler::Document::load(QString::fromStdString(h.printed().string()));
        if (!pdf || pdf->numPages() != 1) return {};
        return pdf->page(0)->renderToImage(100, 100);
    }

    Harness h;
    TKorDoc* doc = nullptr;
    BaseDD* base = nullptr;
    uint8_t avantPS = 1;
};
