/*
 * Writes the shown elements of a base as the text of a VRML scene. WriteZorvantFile writes the
 * header and background, opens one rotated group, runs the visitor over the base and closes the
 * group. ActionPlume keeps the current colour, and each face, segment, arc or circle action writes
 * a complete shape that repeats it, so the pen has to be set before the geometry it colours. The
 * actions return 0 even when a write fails; the error is kept in the visitor and read at the end.
 */
#include "files/export/ProcExport.h"

#include "files/export/ElementExporte.h"
#include "files/export/PointsCercle.h"
#include "files/export/TexteExport.h"

#include "foundation/ClutColors.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "platform/files/SafeSave.h"

using export_texte::Entier;
using export_texte::Fixe;

namespace {

// Model units (0.01 mm) to metres, six decimals.
std::string Metres(double v) {
    // For example, 123456 units become "1.234560".
    return Fixe(v / 100000.0, 6);
}

std::string Point(const XPoint3& p) {
    return Metres(p.x) + " " + Metres(p.y) + " " + Metres(p.z);
}

// One byte of a 0x00RRGGBB colour widened to 16 bits, as a channel from 0 to 1.
std::string Canal(uint32_t octet) {
    // Multiplying by 257 repeats the byte in both halves, so 255 gives exactly 1; 128 gives 32896
    // / 65535, written 0.5020.
    return Fixe(double(octet * 257) / 65535.0, 4);
}

std::string Couleurs(const double (&v)[9]) {
    std::string s;
    for (int i = 0; i < 9; ++i) {
        // A comma goes before values 3 and 6, a space before the others, which groups the nine
        // numbers into three colours.
        if (i) s += (i % 3 == 0) ? "," : " ";
        s += Fixe(v[i], 4);
    }
    return s;
}

} // namespace

ProcExport::ProcExport(BaseDD* b, TKorFile* f)
    : ProcAction(kModeNormal), couleur(ColorFromClut(0)), base(b), fichier(f) {
    interrompable = 1;
}

int32_t ProcExport::ActionOnElem(ElemBase* elem) {
    return ElementExporte(elem) ? 1 : 0;
}

void ProcExport::ActionPlume(uint32_t lineType, uint32_t width, uint32_t colour, uint32_t pattern) {
    typeTrait = lineType;
    epaisseur = width;
    couleur = colour;
    brosse = pattern;
}

void ProcExport::Ecrit(const std::string& text) {
    const OSErr err = fichier->WriteStr(text);
    // Later writes are still attempted after a failure, but their codes never replace the first
    // one.
    if (!erreur) erreur = err;
}

std::string ProcExport::Apparence() const {
    const std::string c = Canal((couleur >> 16) & 0xFF) + " " + Canal((couleur >> 8) & 0xFF) + " " +
                          Canal(couleur & 0xFF);
    // VRML does not light line sets and draws them in the emissive colour, so the same colour is
    // given twice to serve faces and lines alike.
    return "Shape { appearance Appearance { material Material { diffuseColor " + c +
           " emissiveColor " + c + "}} geometry ";
}

int16_t ProcExport::ActionFac4(const XPoint3& a, const XPoint3& b, const XPoint3& c,
                               const XPoint3& d) {
    // The four points are listed in outline order. The face is indexed forwards and then
    // backwards, each run ended by -1, so it has one side facing each way.
    Ecrit(Apparence() + "IndexedFaceSet {coord Coordinate { point [" + Point(a) + "," + Point(b) +
          "," + Point(c) + "," + Point(d) + "]} solid FALSE coordIndex[0,1,2,3,-1,3,2,1,0,-1]}}\n");
    return 0;
}

int16_t ProcExport::ActionFac3(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    Ecrit(Apparence() + "IndexedFaceSet {coord Coordinate { point [" + Point(a) + "," + Point(b) +
          "," + Point(c) + "]} solid FALSE coordIndex[0,1,2,-1,2,1,0,-1]}}\n");
    return 0;
}

int16_t ProcExport::ActionSeg(const XPoint3& a, const XPoint3& b) {
    Ecrit(Apparence() + "IndexedLineSet {coord Coordinate { point [" + Point(a) + "," + Point(b) +
          "]} coordIndex[0,1,-1,1,0,-1]}}\n");
    return 0;
}

int16_t ProcExport::LignePoints(const std::vector<XPoint3>& points, bool ferme) {
    std::string s = Apparence() + "IndexedLineSet {coord Coordinate { point [";
    for (const XPoint3& p : points)
        s += Point(p) + ",";
    // The comma left after the last point is harmless, because VRML reads commas as white space.
    s += "]} coordIndex[";
    for (size_t i = 0; i < points.size(); ++i)
        s += Entier(int64_t(i)) + ",";
    // A closed line returns to index 0 before the -1 that ends it: three points give 0,1,2,0,-1,
    // or 0,1,2,-1 when open.
    s += ferme ? "0,-1]}}\n" : "-1]}}\n";
    Ecrit(s);
    return 0;
}

int16_t ProcExport::ActionArc(const XPoint3& start, const XPoint3& end, const XPoint3& middle) {
    return LignePoints(points_cercle::Arc(start, end, middle), false);
}

int16_t ProcExport::ActionCer(const XPoint3& a, const XPoint3& b, const XPoint3& c) {
    return LignePoints(points_cercle::Cercle(a, b, c), true);
}

int16_t ProcExport::ActionStyleTxt(StyleTexte&) {
    return 0;
}

int16_t ProcExport::ActionTxt(const XPoint3&, const XVecteur3&, const XVecteur3&, double, double,
                              const char*) {
    return 0;
}

int16_t WriteZorvantFile(BaseDD& base, TKorFile& file) {
    return platform::files::SaveThrough(file, [&]() -> int16_t {
        ProcExport visiteur(&base, &file);
        static constexpr double kCiel[9] = {0,
                                            0,
                                            0.2,
                                            0.06248569466697185,
                                            0.06248569466697185,
                                            1,
                                            0.28123903257801175,
                                            0.28123903257801175,
                                            0.7499961852445258};
        // Like the sky, the ground has three colours for two angles: VRML wants one more colour
        // than angles, the first being the one straight down.
        static constexpr double kSol[9] = {
            0.24999618524452583,  0.24999618524452583, 0,
            0.06248569466697185,  0.49999237048905165, 0.06248569466697185,
            0.031242847333485924, 0.24999618524452583, 0.031242847333485924};
        visiteur.Ecrit("#VRML V2.0 utf8\n");
        visiteur.Ecrit("Background{\n");
        visiteur.Ecrit("skyAngle[1.0 , 1.5707]skyColor[" + Couleurs(kCiel) + "]\n");
        visiteur.Ecrit("groundAngle[1.0 , 1.5707]groundColor[" + Couleurs(kSol) + "]\n");
        visiteur.Ecrit("}\n");
        visiteur.Ecrit("Transform { rotation 1 0 0 -1.57 children [\n");
        base.Do(visiteur);
        // A stopped export must return an error here, since the scene is incomplete and the write
        // codes alone could still be 0.
        if (ExportArrete()) return kErrExportArrete;
        visiteur.Ecrit("]}");
        return visiteur.GetErreur();
    });
}
