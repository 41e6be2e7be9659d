#include "files/export/ProcExportHPGL2.h"

#include "files/export/CoupeExport.h"
#include "files/export/ElementExporte.h"
#include "files/export/PointsCercle.h"
#include "files/export/TexteExport.h"

#include "drawing/Projection.h"
#include "foundation/ClutColors.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/settings/PrintingParam.h"
#include "platform/files/SafeSave.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using export_texte::Entier;
using export_texte::Fixe;

namespace {

// The colour table whose entries are the plotter's pens.
constexpr int16_t kTablePlumes = 8;

std::string Point(const XPoint2& p) {
    return Entier(int64_t(p.x)) + "," + Entier(int64_t(p.y));
}

// A whole plotter coordinate: rounded to the nearest (halves to even) and kept within the
// range HP-GL/2 accepts for integers.
double Entiere(double v) {
    if (!std::isfinite(v)) return 0;
    return std::clamp(std::nearbyint(v), -1073741823.0, 1073741823.0);
}

// The dash command of a line type; empty above 15.
const char* CommandeTrait(uint32_t type) {
    switch (type) {
    case 0:
        return "LT";
    case 1:
    case 5:
        return "LT2,20.00,1";
    case 2:
        return "LT2,10.00,1";
    case 3:
    case 6:
    case 9:
    case 12:
        return "LT4,20.00,1";
    default:
        return type <= 15 ? "LT7,20.00,1" : "";
    }
}

// The rectangle the projection of the box (min, max) covers: the smallest and the largest
// projected coordinates of its eight corners. The projections of two opposite corners alone do
// not frame it once the view is turned or looks along another axis.
std::pair<XPoint2, XPoint2> CadreProjete(const Projection& projection, const XPoint3& min,
                                         const XPoint3& max) {
    XPoint2 bas(0, 0), haut(0, 0);
    bool premier = true;
    for (int i = 0; i < 8; ++i) {
        const XPoint3 coin((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                           (i & 4) ? max.z : min.z);
        const XPoint2 q = projection.Projette(coin);
        if (!std::isfinite(q.x) || !std::isfinite(q.y)) continue;
        if (premier) {
            bas = haut = q;
            premier = false;
            continue;
        }
        bas.x = std::min(bas.x, q.x);
        bas.y = std::min(bas.y, q.y);
        haut.x = std::max(haut.x, q.x);
        haut.y = std::max(haut.y, q.y);
    }
    return {bas, haut};
}

} // namespace

ProcExportHPGL2::ProcExportHPGL2(TKorFile* file, const Projection& proj, XPoint2 o, XPoint2 c,
                                 double e, const PrintingParam* print)
    : ProcAction(kModeNormal), fichier(file), projection(proj), impression(print),
      echelle(kUnitesParMm / ((std::isfinite(e) && e > 0) ? e : 1.0) / 100.0), origine(o),
      coinOppose(c) {
    WL("BP");
    // The plotter's state from an earlier job (scaling, relative moves, a clip window, pen
    // down) does not carry over into this plot.
    WL("IN");
    // The input window covers the drawing on paper, in plotter units.
    const double largeur = Entiere((coinOppose.x - origine.x) * echelle);
    const double hauteur = Entiere((coinOppose.y - origine.y) * echelle);
    WL("IW0,0," + Entier(int64_t(std::max(largeur, 0.0))) + "," +
       Entier(int64_t(std::max(hauteur, 0.0))));
    WL("PU0,0");
    WL("NP256");
    for (int i = 0; i < 256; ++i) {
        const RGBColor rgb = HVIndex2Color(uint32_t(i));
        WL("PC" + Entier(i) + "," + Entier(rgb.red >> 8) + "," + Entier(rgb.green >> 8) + "," +
           Entier(rgb.blue >> 8));
    }
}

ProcExportHPGL2::~ProcExportHPGL2() {
    // The pen leaves the paper at the end of the plot.
    if (plumeBaissee) WL("PU");
    WL(";");
}

void ProcExportHPGL2::WL(const std::string& line) {
    OSErr err = fichier->WriteStr(line);
    if (!err) err = fichier->WriteStr("\n");
    if (!erreur) erreur = err;
}

XPoint2 ProcExportHPGL2::GetCoordPapier(const XPoint3& p) const {
    return VersPapier(projection.Projette(p));
}

XPoint2 ProcExportHPGL2::VersPapier(const XPoint2& q) const {
    return XPoint2(Entiere((q.x - origine.x) * echelle), Entiere((q.y - origine.y) * echelle));
}

void ProcExportHPGL2::ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t) {
    // The pen of the palette nearest to the colour (pens 0 to 255 are the colour table's entries).
    const RGBColor rgb{uint16_t(((colour >> 16) & 0xFF) * 257),
                       uint16_t(((colour >> 8) & 0xFF) * 257), uint16_t((colour & 0xFF) * 257)};
    const int32_t plume = std::clamp<int32_t>(HVColor2Index(rgb, kTablePlumes), 0, 255);
    if (plume != plumeCourante) {
        plumeCourante = plume;
        WL("SP" + Entier(plume));
    }
    if (int32_t(width) != epaisseurCourante) {
        epaisseurCourante = int32_t(width);
        double mm = 0.25;
        if (impression) {
            const uint32_t i = std::min<uint32_t>(width, PrintingParam::kNbPlumes - 1);
            mm = impression->fLargeurPlume[i].Get();
        }
        WL("PW" + Fixe(mm, 2));
    }
    if (int32_t(lineType) != typeTraitCourant) {
        typeTraitCourant = int32_t(lineType);
        const std::string commande = CommandeTrait(lineType);
        if (!commande.empty()) WL(commande);
    }
}

int16_t ProcExportHPGL2::ActionPnt(const XPoint3&) {
    return 0;
}
int16_t ProcExportHPGL2::ActionFac3(const XPoint3&, const XPoint3&, const XPoint3&) {
    return 0;
}
int16_t ProcExportHPGL2::ActionFac4(const XPoint3&, const XPoint3&, const XPoint3&,
                                    const XPoint3&) {
    return 0;
}

int16_t ProcExportHPGL2::ActionSeg(const XPoint3& p, const XPoint3& q) {
    const XPoint2 a = GetCoordPapier(p);
    const XPoint2 b = GetCoordPapier(q);
    const XPoint2 d = positionPlume;
    auto dist2 = [](const XPoint2& u, const XPoint2& v) {
        return (u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y);
    };
    XPoint2 debut = a, fin = b;
    if (dist2(d, b) < dist2(d, a)) {
        debut = b;
        fin = a;
    }
    debutSegment = debut;
    // A segment of one plotter point draws nothing and leaves the pen where it is: the next
    // segment that starts at that point is then reached pen up, not drawn from the last end.
    if (debut.x == fin.x && debut.y == fin.y) return 0;
    if (!premier && d.x == debut.x && d.y == debut.y)
        WL("PD" + Point(fin));
    else
        WL("PU" + Point(debut) + "PD" + Point(fin));
    positionPlume = fin;
    premier = 0;
    plumeBaissee = true;
    return 0;
}

int16_t ProcExportHPGL2::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    const std::vector<XPoint3> points = points_cercle::Cercle(a, b, c);
    for (size_t i = 1; i < points.size(); ++i)
        ActionSeg(points[i - 1], points[i]);
    ActionSeg(points.back(), points.front());
    return 0;
}

int16_t ProcExportHPGL2::ActionArc(const XPoint3& start, const XPoint3& end,
                                   const XPoint3& middle) {
    const std::vector<XPoint3> points = points_cercle::Arc(start, end, middle);
    for (size_t i = 1; i < points.size(); ++i)
        ActionSeg(points[i - 1], points[i]);
    return 0;
}

int16_t ProcExportHPGL2::ActionTxt(const XPoint3& origin, const XVecteur3& height,
                                   const XVecteur3& width, double, double, const char* text) {
    const double h = std::sqrt(height.x * height.x + height.y * height.y + height.z * height.z);
    const double w = std::sqrt(width.x * width.x + width.y * width.y + width.z * width.z);
    if (h == 0 || w == 0 || !text) return 0;
    WL("PU" + Point(GetCoordPapier(origin)));
    const double taille = h / 400.0 * echelle;
    WL("SI" + Fixe(0.5 * taille, 2) + "," + Fixe(taille, 2));
    // The baseline: the height vector turned by -90 degrees. A direction of two zeros is refused
    // by the plotters; the default direction stays then.
    const int64_t run = int64_t(height.y), rise = int64_t(-height.x);
    if (run != 0 || rise != 0) WL("DI" + Entier(run) + "," + Entier(rise));
    // The label ends at the first terminator character: one inside the text is left out.
    std::string label(text);
    std::erase(label, '\x03');
    WL("LB" + label + "\x03");
    // The label moved the pen to its end, pen up: the next segment starts with a pen-up move.
    premier = 1;
    plumeBaissee = false;
    return 0;
}

int16_t WriteHPGL2File(BaseDD& base, TKorFile& file, const Projection& projection,
                       const PrintingParam* impression, bool toutes, const PlanDeCoupe* coupe) {
    return platform::files::SaveThrough(file, [&]() -> int16_t {
        XPoint3 min, max;
        base.GetEncombrement(&min, &max);
        const double echelle = base.GetEchelle().Get();
        // The plotter's origin is the lower left corner of the projected drawing, and the input
        // window reaches its far corner: nothing drawn lies outside it.
        const auto [origine, coinOppose] = CadreProjete(projection, min, max);
        ProcExportHPGL2 visiteur(&file, projection, origine, coinOppose, echelle, impression);
        std::optional<CoupeExport> coupes;
        if (coupe) coupes.emplace(*coupe);
        const bool verrouillee = base.IsLocked();
        for (uint32_t id = 1; id <= base.GetNbElem(); ++id) {
            // A plot the user stops leaves no file.
            if (gKbArretStartCount > 0 && KbArret()) break;
            ElemBase* e = base.GetElem(id);
            if (toutes ? !ElementEnTete(e) : !ElementExporte(e)) continue;
            const bool acc2D = e->GetType() == BaseDD::kTypeAcc2D;
            if (acc2D) {
                XPoint3 a, b;
                e->GetEncombrement(&a, &b);
                const auto [bas, haut] = CadreProjete(projection, a, b);
                visiteur.WL("IW" + Point(visiteur.VersPapier(bas)) + "," +
                            Point(visiteur.VersPapier(haut)));
            }
            // A block's cut where only the cut draws (a mitre), before its edges, as on paper.
            if (coupes) coupes->Exporter(*e, visiteur);
            e->DoExplosion(visiteur);
            if (acc2D) visiteur.WL("IW");
        }
        if (!verrouillee) base.Unlock();
        if (ExportArrete()) return kErrExportArrete;
        // The closing line is written before the file is closed.
        const OSErr err = visiteur.GetErreur();
        return err;
    });
}
