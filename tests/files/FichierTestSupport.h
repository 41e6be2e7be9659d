#pragma once
// Shared helpers of the native format tests: a document as the format sees it (database,
// settings, alerts), the launches that register the element kinds, a document holding one of
// each kind of element, files as bytes and the chunks a file holds.

#include "files/FichierKor.h"
#include "files/FileEntete.h"
#include "files/KorDocData.h"

#include "elements/building/Bloc.h"
#include "elements/building/Building.h"
#include "elements/building/Ouv.h"
#include "elements/drafting/CotationA.h"
#include "elements/drafting/CotationL.h"
#include "elements/drafting/Drafting.h"
#include "elements/drafting/Texte.h"
#include "foundation/ELBDD.h"
#include "foundation/PVX.h"
#include "foundation/TAngle.h"
#include "foundation/TKorFile.h"
#include "foundation/XPlan.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "model/database/BaseDD.h"
#include "model/lists/BddListe.h"
#include "model/settings/ElemParam.h"
#include "model/elements/ElemTypeTable.h"
#include "model/elements/GenresModele.h"
#include "model/elements/Historique.h"
#include "model/elements/PntC.h"
#include "model/settings/PreferenceApp.h"
#include "model/settings/PreferenceDoc.h"
#include "model/elements/RaccordL.h"
#include "model/settings/ReglagesDoc.h"
#include "model/settings/WindowParam.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace files_tests {

// An opaque document handle: the format only passes it on as the owner of a database.
inline TKorDoc* Poignee(int i) {
    static char docs[8];
    return reinterpret_cast<TKorDoc*>(&docs[i]);
}

// A document with a full database and default settings; the alerts it is asked to post are
// kept, and each database it is given replaces the one it had.
class DocTest : public KorDocData {
public:
    explicit DocTest(int i = 0) : fPoignee(Poignee(i)) {
        base = std::make_unique<BaseDD>();
        EXPECT_EQ(base->IBaseDD(fPoignee, 0, 1), 0);
        prefs = std::make_unique<PreferenceDoc>();
        EXPECT_EQ(prefs->InitPreference(fPoignee), 0);
    }
    ~DocTest() override {
        if (base) base->Unlock();
    }

    TKorDoc* GetDoc() override { return fPoignee; }
    BaseDD* GetBase() override { return base.get(); }
    PreferenceDoc* GetPreferences() override { return prefs.get(); }
    bool IsLayout() override { return layout; }
    void RemplacerBase(std::unique_ptr<BaseDD> lue) override {
        base = std::move(lue);
        ++remplacements;
    }
    void PostAlerte(int16_t message) override { alertes.push_back(message); }

    std::unique_ptr<BaseDD> base;
    std::unique_ptr<PreferenceDoc> prefs;
    bool layout = false;
    int remplacements = 0;
    std::vector<int16_t> alertes;

private:
    TKorDoc* fPoignee;
};

// The element kinds of the model, the building and the drafting registered, the work buffers
// open and the model's tolerances as the application's launch sets them; all undone at the end.
class AvecLancement : public ::testing::Test {
protected:
    void SetUp() override {
        PVX::InitEpsilon(2.0);
        XPlan::InitEcart(0.1);
        ElemTypeTable::Reset();
        ASSERT_EQ(EnregistrerGenresModele(), 0);
        ASSERT_EQ(LaunchBuilding(), 0);
        ASSERT_EQ(LaunchDrafting(), 0);
        ASSERT_EQ(BaseDD::AtLaunch(), 0);
        ResetBibliothequesNotFound();
        gFileEntete.IFileEntete();
    }
    void TearDown() override {
        BaseDD::AtExit();
        ElemTypeTable::Reset();
        ResetDrafting();
        ResetBuildingServices();
        ResetReglagesDoc();
        ResetBibliothequesNotFound();
        gPrefAppWindowFrame = nullptr;
        gPref = nullptr;
        ELBDD::ResetUnit();
        PVX::ResetEpsilon();
        XPlan::ResetEcart();
        gFileEntete.IFileEntete();
    }
};

// ---- Files as bytes

inline std::string Ecrit(KorDocData& doc) {
    return BytesWrittenBy([&](TKorFile* f) { return fichier_kor::WriteDocument(doc, f); });
}

inline OSErr Lit(KorDocData& doc, const std::string& bytes) {
    return ReadFromBytes(bytes, [&](TKorFile* f) { return fichier_kor::ReadDocument(doc, f); });
}

inline void PutLong(std::string& bytes, size_t at, int32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

inline int32_t GetLong(const std::string& bytes, size_t at) {
    int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A four-character code as the file stores it: its last character first.
inline std::string Code(const char (&code)[5]) {
    return {code[3], code[2], code[1], code[0]};
}

// Where two files first differ, with the bytes of each from a little before, for a failure
// message that a reader can place in the fixture.
inline std::string Difference(const std::string& lu, const std::string& attendu) {
    size_t i = 0;
    while (i < lu.size() && i < attendu.size() && lu[i] == attendu[i])
        ++i;
    if (i == lu.size() && i == attendu.size()) return "same bytes";
    const size_t from = i < 16 ? 0 : i - 16;
    return "sizes " + std::to_string(lu.size()) + " and " + std::to_string(attendu.size()) +
           ", first difference at offset " + std::to_string(i) + "\nwritten:\n" +
           HexDump(lu.substr(from, 64)) + "expected:\n" + HexDump(attendu.substr(from, 64));
}

#define EXPECT_SAME_BYTES(lu, attendu) EXPECT_TRUE((lu) == (attendu)) << Difference(lu, attendu)

// A chunk of a file: where its tag lies, the tag as written in the Part ('PRM8'), its length
// (none for 'FINI').
struct Chunk {
    size_t offset;
    std::string tag;
    int32_t longueur;
    size_t Fin() const { return offset + 8 + size_t(longueur); }
};

// The chunks after the file head, up to 'FINI' (which ends the list) or the first chunk that
// does not fit.
inline std::vector<Chunk> Chunks(const std::string& bytes) {
    std::vector<Chunk> chunks;
    size_t at = 32;
    while (at + 4 <= bytes.size()) {
        Chunk c{at, {bytes[at + 3], bytes[at + 2], bytes[at + 1], bytes[at]}, 0};
        if (c.tag == "FINI") {
            chunks.push_back(c);
            break;
        }
        if (at + 8 > bytes.size()) break;
        c.longueur = GetLong(bytes, at + 4);
        chunks.push_back(c);
        if (c.longueur < 0 || c.Fin() > bytes.size()) break;
        at = c.Fin();
    }
    return chunks;
}

// The chunk of that tag (a copy; an empty tag when there is none).
inline Chunk Trouve(const std::vector<Chunk>& chunks, const std::string& tag) {
    for (const Chunk& c : chunks) {
        if (c.tag == tag) return c;
    }
    ADD_FAILURE() << "no chunk " << tag;
    return Chunk{0, "", 0};
}

// ---- A document of every kind of element

inline PntC Libre(double x, double y, double z) {
    PntC p;
    XPoint3 at(x, y, z);
    p.Init(&at);
    return p;
}

inline PntC Vecteur(double x, double y, double z) {
    PntC p;
    XVecteur3 v(x, y, z);
    p.Init(&v);
    return p;
}

struct Recette {
    uint32_t fonction;
    std::vector<PntC> points;
    std::vector<double> params;
};

// An element of kind K with the history r, added as one operation; init sets it up before.
template <class K, class Init> uint32_t AvecHisto(BaseDD& base, const Recette& r, Init init) {
    const uint32_t n = uint32_t(r.points.size());
    const uint32_t m = uint32_t(r.params.size());
    const uint32_t size = uint32_t(sizeof(K) + Historique::Taille(n, m));
    base.Unlock();
    void* place = base.GetNouveau(size);
    EXPECT_NE(place, nullptr);
    if (!place) return 0;
    auto* e = ::new (place) K;
    e->SetTaille(size);
    init(*e);
    Historique* h = nullptr;
    EXPECT_EQ(e->GetNewHistorique(&h, r.fonction, n, m), 0);
    h->Init(r.fonction, n, m);
    for (uint32_t i = 0; i < n; ++i)
        h->SetPntC(r.points[i], i + 1);
    for (uint32_t i = 0; i < m; ++i)
        h->SetParam(r.params[i], i + 1);
    EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
    base.Unlock();
    return base.GetNbElem();
}

// An element of kind K without history, set up by init (in room of `taille` bytes).
template <class K, class Init>
uint32_t Sans(BaseDD& base, Init init, uint32_t taille = uint32_t(sizeof(K))) {
    base.Unlock();
    void* place = base.GetNouveau(taille);
    EXPECT_NE(place, nullptr);
    if (!place) return 0;
    auto* e = ::new (place) K;
    e->SetTaille(taille);
    init(*e);
    EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
    base.Unlock();
    return base.GetNbElem();
}

inline Recette Mur(double x0, double y0, double x1, double y1) {
    return {1000,
            {Libre(x0, y0, 0), Libre(x1, y1, 0), Vecteur(0, 0, 1000)},
            {200, 0, 3000, 3, 0, 0, 0}};
}

// Two walls from their histories joined in an L, a window in the first, two segments, a circle,
// an arc, a text, a linear and an angular dimension and a closed contour; every history run.
inline void RemplirDocument(BaseDD& base) {
    const uint32_t a =
        AvecHisto<Bloc>(base, Mur(0, 0, 20000, 0), [&](Bloc& b) { b.IBloc(&base, nullptr); });
    const uint32_t b = AvecHisto<Bloc>(base, Mur(20000, 0, 20000, 10000),
                                       [&](Bloc& m) { m.IBloc(&base, nullptr); });
    Sans<RaccordL>(base, [&](RaccordL& r) { r.IRelation(&base, nullptr, a, b, 0x0201, 0x0203); });
    base.GetElem(a)->MiseAJourFamille(1);
    base.Unlock();
    AvecHisto<Ouv>(base, {1100, {Libre(10000, -200, 0)}, {4000, 2000, 1000, 0}},
                   [&](Ouv& o) { o.IOuv(&base, nullptr, 0, a); });
    base.GetElem(a)->MiseAJourFamille(1);
    base.Unlock();

    Attribut attribut;
    attribut.SetCouleur(0x336699);
    ElemParam param;
    const XPoint3 s0(0, 5000, 0), s1(8000, 5000, 0), s2(8000, 9000, 500);
    AjouteSeg(base, &s0, &s1, attribut, &param);
    AjouteSeg(base, &s1, &s2, attribut, &param);
    const XPoint3 cercle[3] = {XPoint3(3000, 0, 0), XPoint3(-3000, 0, 0), XPoint3(0, 3000, 0)};
    AjouteCercle(base, cercle, 1, attribut, param);
    const XPoint3 arc[3] = {XPoint3(1000, 0, 0), XPoint3(0, 1000, 0), XPoint3(707, 707, 0)};
    AjouteCercle(base, arc, 0, attribut, param);
    Sans<::Texte>(base, [&](::Texte& t) {
        t.ITexte(&base, nullptr, XPoint3(1000, 2000, 0), XVecteur3(0, 2000, 0),
                 XVecteur3(1000, 0, 0), 2, true, "Salle \x8E");
    });
    Sans<CotationL>(
        base,
        [&](CotationL& c) {
            c.ICotationL(&base, nullptr, 2);
            c.SetCotation(XPoint3(0, -3000, 0), XPoint3(20000, -3000, 0), XVecteur3(0, 0, 0), 2);
            c.Init2(-500);
            c.Init3(1, 10000, -500, nullptr, "L=^0");
            c.Init3(2, 10000, 250, nullptr, nullptr);
        },
        CotationL::Taille(2));
    Sans<CotationA>(base, [&](CotationA& c) {
        c.ICotationA(&base, nullptr);
        c.SetCotation(XPoint3(10000, 0, 0), XPoint3(0, 10000, 0), XVecteur3(0, 0, 1), 9);
        c.SetAngle(TAngle(1.5707963267948966, 0));
        c.SetLRappels(2000, -1000);
        c.SetCentre(XPoint3(0, 0, 0));
    });
    const XPoint3 piece[4] = {XPoint3(0, 0, 0), XPoint3(4000, 0, 0), XPoint3(4000, 3000, 0),
                              XPoint3(0, 3000, 0)};
    AjouterContourN(base, piece, 4, attribut, 2);
    base.Unlock();
    EXPECT_EQ(base.ExecuteAllHistorique(1), 0);
    base.Unlock();
}

} // namespace files_tests
