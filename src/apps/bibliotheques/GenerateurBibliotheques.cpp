// Writes the starter libraries the program ships: native library documents built from the
// tables below with the program's own model and document writer. Run at build time:
//     generateur_bibliotheques <folder>
// which fills <folder> with
//     Furniture/<piece>.kor      one 3D accessory library document per piece of furniture
//     Door Frames/<frame>.kor    one door-frame library document per frame
//     Plan Symbols/Symbols.kor   one 2D accessory library document, one saved drawing per symbol
// Each file is written to a temporary name beside it and renamed over it once complete.
//
// Lengths in the tables are centimetres (3D pieces) or millimetres on paper (plan symbols); the
// model counts 0.01 mm. A 3D piece stands on z = 0 with its box from (0, 0, 0): x its width,
// y its depth (the front at y = 0, the back, which goes against a wall, at the largest y), z its
// height. A door frame's box is the opening it fits: x the opening's width, y the wall's
// thickness, z its height.

#include "drawing/Drawing.h"
#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Texte.h"
#include "files/FichierKor.h"
#include "files/FileEntete.h"
#include "files/KorDocData.h"
#include "foundation/PVX.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/elements/ElemBase.h"
#include "model/elements/GenresModele.h"
#include "model/lists/DListe.h"
#include "model/settings/ElemParam.h"

#include "platform/files/TFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---- The description

// A block of a piece: its two opposite corners, in centimetres.
struct Pave {
    double x0, y0, z0, x1, y1, z1;
};

struct Piece {
    const char* nom;
    std::vector<Pave> paves;
};

// Furniture and fittings at the sizes of real ones.
const std::vector<Piece> kMeubles = {
    {"Table", // 160 x 90, 75 high: a 4 cm top on four 6 cm legs set in by 4 cm
     {{0, 0, 71, 160, 90, 75},
      {4, 4, 0, 10, 10, 71},
      {150, 4, 0, 156, 10, 71},
      {4, 80, 0, 10, 86, 71},
      {150, 80, 0, 156, 86, 71}}},
    {"Chair", // 45 x 50, seat at 46, back up to 90
     {{0, 0, 42, 45, 50, 46},
      {2, 2, 0, 6, 6, 42},
      {39, 2, 0, 43, 6, 42},
      {2, 44, 0, 6, 48, 42},
      {39, 44, 0, 43, 48, 42},
      {0, 46, 46, 45, 50, 90}}},
    {"Bed", // a double bed 160 x 200: frame, mattress up to 50, headboard up to 100
     {{0, 0, 10, 160, 195, 30},
      {2, 2, 30, 158, 193, 50},
      {0, 195, 0, 160, 200, 100},
      {0, 0, 0, 8, 8, 10},
      {152, 0, 0, 160, 8, 10}}},
    {"Wardrobe", // 120 x 60, 220 high, two doors over a plinth
     {{2, 4, 0, 118, 60, 10},
      {0, 2, 10, 120, 60, 220},
      {0.5, 0, 12, 59.5, 2, 218},
      {60.5, 0, 12, 119.5, 2, 218}}},
    {"Kitchen Unit", // 60 x 60, worktop at 90, door over a recessed plinth
     {{0, 7, 0, 60, 60, 10},
      {0, 2, 10, 60, 60, 86},
      {0.5, 0, 12, 59.5, 2, 84},
      {0, 0, 86, 60, 60, 90}}},
    {"Wash Basin", // 60 x 45 basin, rim at 85, on a pedestal
     {{0, 0, 70, 60, 45, 85}, {22, 20, 0, 38, 40, 70}}},
    {"Bath", // 170 x 75, rim at 55: a 15 cm bottom and 6 cm sides
     {{0, 0, 0, 170, 75, 15},
      {0, 0, 15, 170, 6, 55},
      {0, 69, 15, 170, 75, 55},
      {0, 6, 15, 6, 69, 55},
      {164, 6, 15, 170, 69, 55}}},
};

// Door frames at the size of the openings they fit (they are stretched to the opening they are
// placed in).
const std::vector<Piece> kHuisseries = {
    {"Door", // 90 x 210 in a 20 cm wall: jambs and head of 5 cm, a 4 cm leaf in the middle
     {{0, 0, 0, 5, 20, 210},
      {85, 0, 0, 90, 20, 210},
      {5, 0, 205, 85, 20, 210},
      {5, 8, 0, 85, 12, 205}}},
    {"Window", // 120 x 135 in a 20 cm wall: a frame of 6 cm with a middle mullion
     {{0, 0, 0, 120, 20, 6},
      {0, 0, 129, 120, 20, 135},
      {0, 0, 6, 6, 20, 129},
      {114, 0, 6, 120, 20, 129},
      {57, 0, 6, 63, 20, 129}}},
};

// A plan symbol: segments and texts in millimetres on paper, around the symbol's origin.
struct Trait {
    double x0, y0, x1, y1;
};
struct Mot {
    double x, y, hauteur;
    const char* texte;
};
struct Symbole {
    const char* nom;
    std::vector<Trait> traits;
    std::vector<Mot> mots;
};

const std::vector<Symbole> kSymboles = {
    {"North Arrow", // an arrow 20 mm high in a frame, pointing up the sheet
     {{-6, -10, 0, 10},
      {0, 10, 6, -10},
      {6, -10, 0, -4},
      {0, -4, -6, -10},
      {0, -4, 0, 10},
      {-10, -12, 10, -12},
      {10, -12, 10, 12},
      {10, 12, -10, 12},
      {-10, 12, -10, -12}},
     {{-1.5, 13, 4, "N"}}},
    {"Scale Bar", // 50 mm: five metres at 1:100, a tick at each metre
     {{0, 0, 50, 0},
      {0, 3, 50, 3},
      {0, 0, 0, 3},
      {10, 0, 10, 3},
      {20, 0, 20, 3},
      {30, 0, 30, 3},
      {40, 0, 40, 3},
      {50, 0, 50, 3},
      {0, 1.5, 10, 1.5},
      {20, 1.5, 30, 1.5},
      {40, 1.5, 50, 1.5}},
     {{-1, 5, 2.5, "0"},
      {9, 5, 2.5, "1"},
      {19, 5, 2.5, "2"},
      {29, 5, 2.5, "3"},
      {39, 5, 2.5, "4"},
      {49, 5, 2.5, "5 m"},
      {0, -5, 2.5, "1:100"}}},
    {"Title Block", // 180 x 50 mm: project over drawing, then scale, date and author
     {{0, 0, 180, 0},
      {180, 0, 180, 50},
      {180, 50, 0, 50},
      {0, 50, 0, 0},
      {0, 35, 180, 35},
      {0, 20, 180, 20},
      {60, 0, 60, 20},
      {120, 0, 120, 20}},
     {{3, 40, 3.5, "Project"},
      {3, 25, 3.5, "Drawing"},
      {3, 12, 2.5, "Scale"},
      {63, 12, 2.5, "Date"},
      {123, 12, 2.5, "Drawn by"}}},
};

// ---- The model

constexpr double kParCm = 1000; // 0.01 mm in a centimetre
constexpr double kParMm = 100;  // 0.01 mm in a millimetre

class DocGenere : public KorDocData {
public:
    TKorDoc* GetDoc() override { return nullptr; }
    BaseDD* GetBase() override { return base.get(); }
    PreferenceDoc* GetPreferences() override { return nullptr; }
    bool IsLayout() override { return false; }
    void RemplacerBase(std::unique_ptr<BaseDD> lue) override { base = std::move(lue); }
    void PostAlerte(int16_t) override {}

    std::unique_ptr<BaseDD> base;
};

bool NouvelleBase(DocGenere& doc) {
    doc.base.reset(new (std::nothrow) BaseDD);
    return doc.base && doc.base->IBaseDD(nullptr, 0, 1) == 0;
}

bool AjouterPave(BaseDD& base, const Pave& p) {
    const XPoint3 a(p.x0 * kParCm, p.y0 * kParCm, p.z0 * kParCm);
    const XPoint3 b(p.x1 * kParCm, p.y1 * kParCm, p.z1 * kParCm);
    void* place = base.GetNouveau(sizeof(Bloc));
    if (!place) return false;
    auto* bloc = ::new (place) Bloc(a, b);
    bloc->IBloc(&base, nullptr);
    const bool fait = base.AjouterElement(bloc, 1, 0) == 0;
    base.Unlock();
    return fait;
}

// The last element added shown in saved drawing n only.
void DansDessin(BaseDD& base, uint32_t n) {
    if (ElemBase* e = base.GetElem(base.GetNbElem())) {
        DFlag* dessins = e->GetDrawingFlagPtr();
        for (uint32_t k = 1; k <= kSymboles.size(); ++k)
            dessins->SetOFF(k);
        dessins->SetON(n);
    }
    base.Unlock();
}

bool AjouterSymbole(BaseDD& base, const Symbole& s, uint32_t dessin) {
    Attribut attribut;
    ElemParam param;
    for (const Trait& t : s.traits) {
        const XPoint3 a(t.x0 * kParMm, t.y0 * kParMm, 0);
        const XPoint3 b(t.x1 * kParMm, t.y1 * kParMm, 0);
        const uint32_t avant = base.GetNbElem();
        AjouteSeg(base, &a, &b, attribut, &param);
        base.Unlock();
        if (base.GetNbElem() != avant + 1) return false;
        DansDessin(base, dessin);
    }
    for (const Mot& m : s.mots) {
        void* place = base.GetNouveau(sizeof(::Texte));
        if (!place) return false;
        auto* texte = ::new (place)::Texte;
        texte->ITexte(&base, nullptr, XPoint3(m.x * kParMm, m.y * kParMm, 0),
                      XVecteur3(0, m.hauteur * kParMm, 0), XVecteur3(1000, 0, 0), 1, true, m.texte);
        const bool fait = base.AjouterElement(texte, 1, 0) == 0;
        base.Unlock();
        if (!fait) return false;
        DansDessin(base, dessin);
    }
    return true;
}

// The document written to a temporary file beside the target, renamed over it when whole.
bool Ecrire(DocGenere& doc, const fs::path& cible) {
    std::error_code ec;
    fs::create_directories(cible.parent_path(), ec);
    const fs::path temporaire = cible.parent_path() / (cible.filename().string() + ".part");
    fs::remove(temporaire, ec);
    OSErr err = 0;
    {
        TKorFile file(FourCC("KF01"), FourCC("KOR1"));
        file.Specify(temporaire);
        err = file.CreateFile();
        if (!err) err = file.OpenDataFork(platform::files::kPermReadWrite);
        if (!err) err = fichier_kor::WriteDocument(doc, &file);
        const OSErr ferme = file.CloseDataFork();
        if (!err) err = ferme;
    }
    if (!err) {
        fs::rename(temporaire, cible, ec);
        if (!ec) return true;
    }
    fs::remove(temporaire, ec);
    std::fprintf(stderr, "generateur_bibliotheques: %s not written (%d)\n", cible.string().c_str(),
                 int(err));
    return false;
}

bool EcrirePieces(const std::vector<Piece>& pieces, const fs::path& dossier) {
    for (const Piece& piece : pieces) {
        DocGenere doc;
        if (!NouvelleBase(doc)) return false;
        for (const Pave& p : piece.paves)
            if (!AjouterPave(*doc.base, p)) return false;
        doc.base->CalculEncombrement(1);
        if (!Ecrire(doc, dossier / (std::string(piece.nom) + ".kor"))) return false;
        doc.base->Unlock();
    }
    return true;
}

bool EcrireSymboles(const fs::path& cible) {
    DocGenere doc;
    if (!NouvelleBase(doc)) return false;
    BaseDD& base = *doc.base;
    DListe* dessins = base.GetDrawingListe();
    if (!dessins) return false;
    uint32_t n = 0;
    for (const Symbole& s : kSymboles) {
        if (dessins->AddDListe(s.nom, nullptr) != 0) return false;
        dessins->Unlock();
        if (!AjouterSymbole(base, s, ++n)) return false;
    }
    // Drawn at their size on paper: the library prints at 1:1, so that a symbol placed at scale 1
    // in a page layout printing at 1:1 keeps its size.
    base.GetEchelle().Set(1.0);
    base.CalculEncombrement(1);
    const bool fait = Ecrire(doc, cible);
    base.Unlock();
    return fait;
}

// The kinds of elements and the model's tolerances, as the program's launch sets them.
bool Lancer() {
    PVX::InitEpsilon(2.0);
    XPlan::InitEcart(0.1);
    if (ElemBase::AtLaunch() != 0 || EnregistrerGenresModele() != 0) return false;
    LaunchDrawing();
    if (LaunchBuilding() != 0 || LaunchDrafting() != 0) return false;
    if (BaseDD::AtLaunch() != 0) return false;
    gFileEntete.IFileEntete();
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generateur_bibliotheques <folder>\n");
        return 2;
    }
    if (!Lancer()) {
        std::fprintf(stderr, "generateur_bibliotheques: launch failed\n");
        return 1;
    }
    const fs::path dossier = argv[1];
    const bool fait = EcrirePieces(kMeubles, dossier / "Furniture") &&
                      EcrirePieces(kHuisseries, dossier / "Door Frames") &&
                      EcrireSymboles(dossier / "Plan Symbols" / "Symbols.kor");
    BaseDD::AtExit();
    return fait ? 0 : 1;
}
