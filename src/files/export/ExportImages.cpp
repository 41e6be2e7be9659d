#include "files/export/ExportImages.h"

#include "files/export/CoupeExport.h"
#include "files/export/ElementExporte.h"
#include "files/export/PointsCercle.h"

#include "drawing/Projection.h"
#include "drawing/TDessin2D.h"
#include "elements/building/MultiFace.h"
#include "foundation/ClutColors.h"
#include "foundation/TKorFile.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/ProcAction.h"
#include "platform/files/SafeSave.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PictWriter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace gfx = platform::graphics;

namespace {

// Writes the bytes as the whole file.
int16_t Enregistre(TKorFile& file, const std::string& bytes) {
    return platform::files::SaveThrough(file, [&]() -> int16_t {
        int32_t n = int32_t(bytes.size());
        return file.Write(bytes.data(), &n);
    });
}

// The visitor that records the primitives of the shown elements into a picture.
class ProcPict : public ProcAction {
public:
    ProcPict(gfx::PictWriter& p, const Projection& proj, TDessin2D& d, bool tous,
             const PlanDeCoupe* plan)
        : ProcAction(kModeNormal), pict(p), projection(proj), device(d), toutes(tous) {
        if (plan) coupe.emplace(*plan);
        couleurReelle = 1;
        interrompable = 1;
    }

    int32_t ActionOnElem(ElemBase* e) override {
        if (toutes ? !ElementEnTete(e) : !ElementExporte(e)) return 0;
        // Faces are filled as the view fills them: a flattened mesh (a computed drawing put into
        // the model) shows its faces; the faces of blocks and of other meshes are not filled
        // (their edges are drawn), nor would filling them in the pen's colour hide the plan.
        auto* maille = dynamic_cast<MultiFace*>(e);
        remplirFaces = maille && maille->Is(MultiFace::kAplati);
        // A block's cut where only the cut draws (a mitre), before its edges, as on paper.
        if (coupe) coupe->Exporter(*e, *this);
        return 1;
    }
    void ActionPlume(uint32_t, uint32_t width, uint32_t colour, uint32_t) override {
        pict.ForeColor(colour);
        if (width != epaisseur) {
            epaisseur = width;
            pict.PenSize(int16_t(std::min<uint32_t>(width, 16) + 1),
                         int16_t(std::min<uint32_t>(width, 16) + 1));
        }
    }
    int16_t ActionSeg(const XPoint3& a, const XPoint3& b) override {
        int32_t ax, ay, bx, by;
        if (!Pixel(a, ax, ay) || !Pixel(b, bx, by)) return 0;
        pict.Line(ax, ay, bx, by);
        return 0;
    }
    int16_t ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        Polyligne(points_cercle::Cercle(a, b, c));
        return 0;
    }
    int16_t ActionArc(const XPoint3& s, const XPoint3& e, const XPoint3& m) override {
        Polyligne(points_cercle::Arc(s, e, m));
        return 0;
    }
    int16_t ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) override {
        return Face({a, b, c});
    }
    int16_t ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                       const XPoint3& d) override {
        return Face({a, b, c, d});
    }
    // A text as picture text along its baseline, its height projected to pixels.
    int16_t ActionTxt(const XPoint3& origin, const XVecteur3& height, const XVecteur3& width,
                      double, double, const char* text) override {
        if (!text || !*text || height.Norme() == 0 || width.Norme() == 0) return 0;
        double ox, oy, hx, hy, wx, wy;
        if (!PixelReel(origin, ox, oy) || !PixelReel(origin + height, hx, hy) ||
            !PixelReel(origin + width, wx, wy))
            return 0;
        // A text smaller than a pixel keeps the smallest size a picture text has.
        const double taille = std::clamp(std::hypot(hx - ox, hy - oy), 1.0, 32767.0);
        // Pixels run down: the angle counterclockwise on the page is that of (dx, -dy).
        const double angle = std::atan2(-(wy - oy), wx - ox) * 180 / std::numbers::pi;
        pict.Text(int32_t(std::lround(ox)), int32_t(std::lround(oy)), int16_t(std::lround(taille)),
                  angle, text);
        return 0;
    }

private:
    bool PixelReel(const XPoint3& p, double& x, double& y) {
        const XPoint2 q = projection.Projette(p);
        return device.UserToDeviceCoord(q.x, q.y, &x, &y) == 0 && std::isfinite(x) &&
               std::isfinite(y);
    }
    bool Pixel(const XPoint3& p, int32_t& x, int32_t& y) {
        double dx = 0, dy = 0;
        if (!PixelReel(p, dx, dy)) return false;
        x = int32_t(std::lround(dx));
        y = int32_t(std::lround(dy));
        return true;
    }
    void Polyligne(const std::vector<XPoint3>& points) {
        for (size_t i = 1; i < points.size(); ++i)
            ActionSeg(points[i - 1], points[i]);
    }
    int16_t Face(std::initializer_list<XPoint3> coins) {
        if (!remplirFaces) return 0;
        std::vector<int32_t> xy;
        for (const XPoint3& p : coins) {
            int32_t x, y;
            if (!Pixel(p, x, y)) return 0;
            xy.push_back(x);
            xy.push_back(y);
        }
        pict.PaintPoly(xy);
        return 0;
    }

    gfx::PictWriter& pict;
    const Projection& projection;
    TDessin2D& device;
    const bool toutes;
    std::optional<CoupeExport> coupe;
    uint32_t epaisseur = 0xFFFFFFFF;
    bool remplirFaces = false;
};

} // namespace

std::string CreatePictHandle(BaseDD& base, const Projection& projection, TDessin2D& device,
                             bool toutes, const PlanDeCoupe* coupe) {
    LongRect cadre{0, 0, kCadreVectorielDefaut, kCadreVectorielDefaut};
    if (const gfx::Image* image = device.GetHorsEcran(); image && !image->IsNull())
        cadre = LongRect{0, 0, image->Height(), image->Width()};
    gfx::PictWriter pict(cadre);
    ProcPict visiteur(pict, projection, device, toutes, coupe);
    base.Do(visiteur);
    return pict.Finish();
}

int16_t WritePICTbmpFile(BaseDD&, TKorFile& file, TDessinDevice& device) {
    const std::optional<gfx::Image> image = device.ImageVue(kTailleMaxImageExport);
    if (!image) return kErrPasDImage;
    return Enregistre(file, gfx::PictWriter::FileBytes(gfx::PictWriter::FromImage(*image)));
}

int16_t WritePICTvecFile(BaseDD& base, TKorFile& file, const Projection& projection,
                         TDessin2D& device, bool toutes, const PlanDeCoupe* coupe) {
    const std::string picture = CreatePictHandle(base, projection, device, toutes, coupe);
    if (ExportArrete()) return kErrExportArrete;
    return Enregistre(file, gfx::PictWriter::FileBytes(picture));
}

int16_t WriteJPGFile(BaseDD&, TKorFile& file, TDessinDevice& device) {
    const std::optional<gfx::Image> image = device.ImageVue(INT32_MAX);
    if (!image) return kErrPasDImage;
    const std::string jpeg = image->EncodeJpeg(90);
    if (jpeg.empty()) return kErrPasDImage;
    return Enregistre(file, jpeg);
}
