// The contour and room elements: their records against hand-written fixtures (current and older
// layouts) and damaged records; the packed sub-elements and point access; the normal; transforms;
// the box; the outline walk and the end symbol as a visitor receives them; contours made by the
// hidden-line engine's result hook.

#include "DraftingTestSupport.h"

#include "elements/drafting/Contour.h"
#include "foundation/BilanPers.h"
#include "foundation/ClutColors.h"
#include "foundation/PVX.h"
#include "foundation/TMatrice4.h"
#include "foundation/XPlan.h"
#include "hidden/Attribut.h"
#include "hidden/BaseDDResultat.h"
#include "hidden/GenresResultat.h"
#include "model/settings/ContourParam.h"
#include "model/settings/ElemParam.h"
#include "model/lists/SHachureListe.h"
#include "model/lists/StyleHachure.h"
#include "model/services/TraceServices.h"

#include "platform/memory/Memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A contour of its own storage with room for `room` bytes of sub-elements and history.
template <class K> class Stocke {
public:
    // The buffer is counted in 8-byte words with one extra, so the division never loses bytes:
    // 2001 bytes ask for 250 + 1 words, that is 2008 bytes. The element is built in place at the
    // start of the buffer, and SetTailleMax then gives it the exact limit, element plus room, at
    // which its own growth has to stop.
    explicit Stocke(uint32_t room = 2000) : fOctets((sizeof(K) + room) / 8 + 1) {
        fElem = ::new (fOctets.data()) K;
        fElem->SetTailleMax(uint32_t(sizeof(K) + room));
    }
    // The element was made by placement new, so its destructor is called by hand; the vector
    // afterwards frees nothing but the bytes.
    ~Stocke() { fElem->~K(); }
    // A copy would carry an fElem that still points into the other object's buffer, hence no
    // copies.
    Stocke(const Stocke&) = delete;
    Stocke& operator=(const Stocke&) = delete;
    K* operator->() { return fElem; }
    K& operator*() { return *fElem; }

private:
    // Words of 8 bytes keep the element aligned for its doubles. The vector must not be resized
    // after construction, as fElem points into it.
    std::vector<uint64_t> fOctets;
    K* fElem;
};

// Adds one polyline: the header with the count goes in first, then the points in order, since
// AddPt appends at the end of the data. Each call costs 4 bytes of header plus 24 per point. A
// failed ASSERT leaves this helper alone, not the test that called it.
void Polyligne(Contour& c, const std::vector<XPoint3>& points) {
    ASSERT_EQ(c.AddNewType(Contour::kPolyligne, uint16_t(points.size())), 0);
    for (const XPoint3& p : points)
        ASSERT_EQ(c.AddPt(&p), 0);
}

// Adds one arcs sub-element, whose count is half the number of points: four points announce 2
// arcs. The points are read as a start, then pairs (intermediate, end); with an even number the
// last one is left without a pair and is reached by a straight line. Pass an even number, or the
// halved count no longer covers the points.
void Arcs(Contour& c, const std::vector<XPoint3>& points) {
    ASSERT_EQ(c.AddNewType(Contour::kArcs, uint16_t(points.size() / 2)), 0);
    for (const XPoint3& p : points)
        ASSERT_EQ(c.AddPt(&p), 0);
}

// ---- Records

class ContourFichier : public AvecDrafting {
protected:
    // A new element of kind K in a record of the given room, set up by init, with an empty
    // history of that function when function is not 0; answers its ID.
    template <class K, class Init> uint32_t AjouteContour(Init init, uint32_t function = 0) {
        // The 4000 bytes beyond the object are the space in which init may add sub-elements and in
        // which the history must fit as well.
        const uint32_t room = uint32_t(sizeof(K) + 4000);
        void* place = base.GetNouveau(room);
        EXPECT_NE(place, nullptr);
        K* e = ::new (place) K;
        // The size has to be the bare object's before init runs, because each sub-element added
        // there increases it.
        e->SetTaille(uint32_t(sizeof(K)));
        e->SetTailleMax(room);
        init(*e);
        if (function) {
            // The size is raised by an empty history's length, 12 bytes, before the history is
            // created, so that it lies inside the element, behind the data that init has added.
            e->SetTaille(e->GetTaille() + Historique::Taille(0, 0));
            Historique* h = nullptr;
            EXPECT_EQ(e->GetNewHistorique(&h, function, 0, 0), 0);
        }
        EXPECT_EQ(base.AjouterElement(e, 1, 0), 0);
        base.Unlock();
        // The element just added is the last one, so the count of elements is its ID. Tests fetch
        // the element again through this ID instead of using the pointer to the block that was
        // filled.
        return base.GetNbElem();
    }

    // Reads bytes into a fresh base; answers the element (null when none was made).
    template <class K> K* LitDans(BaseDD& lue, const std::string& bytes, OSErr* code) {
        // Two results are checked apart: the return value of Lire must be 0 here, while the code
        // of the record goes to the caller. The answer is null when the base does not hold exactly
        // one element or when that element is not a K. It belongs to lue, so it is of use only as
        // long as lue exists, and the caller unlocks lue.
        EXPECT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        EXPECT_EQ(Lire(lue, bytes, code), 0);
        if (lue.GetNbElem() != 1u) return nullptr;
        K* e = dynamic_cast<K*>(lue.GetElem(1));
        return e;
    }
};

// Checks writing and reading against the same bytes: the element built here must give the fixture,
// and the element read from the fixture must give it again. The data are 132 bytes: polyline 4 + 3
// * 24 = 76, arcs 4 + 2 * 24 = 52, and a bare header of 4.
TEST_F(ContourFichier, TheCurrentRecordAsStoredAndReadBack) {
    ElemParam p = Reglages();
    const uint32_t id = AjouteContour<Contour>([&](Contour& c) {
        c.IElemBase(&base, &p);
        c.FlagON(Contour::kFerme | Contour::kRempli | Contour::kTraceContour);
        c.SetCouleur(0x123456);
        c.SetTexture(2);
        c.SetEpaisseur(3);
        c.SetBrosse(5);
        c.SetCouleurInt(0xABCDEF);
        c.SetExt0Type(1);
        c.SetExt1Type(2);
        c.SetExt2Type(3);
        c.SetExtVal(50);
        c.SetNormal(XVecteur3(0, 0, 1));
        Polyligne(c, {P(0, 0, 0), P(1000, 0, 0), P(1000, 2000, 0)});
        Arcs(c, {P(500, 3000, 0), P(0, 2000, 0)});
        // A sub-element of another kind that announces 7 but receives no point: it must survive
        // the round trip as its 4-byte header, and adds nothing to the point count, which stays 3
        // + 2 = 5.
        ASSERT_EQ(c.AddNewType(5, 7), 0);
    });
    Contour* c = Elem<Contour>(id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetTaille(), sizeof(Contour) + 132);
    const std::string attendu = Fixture("drafting/Contour-courant.hex", c->GetTaille());
    // 92 bytes common to elements, 50 of the contour's own fields, 132 of data. The 50 are the
    // interior colour (4), three end kinds (6), ExtVal (8), the normal (24), a reserved value (4)
    // and the data length (4).
    EXPECT_EQ(attendu.size(), 274u);
    EXPECT_EQ(RecordOf(c), attendu) << HexDump(RecordOf(c));

    BaseDD lue;
    // Starts from a value other than 0, so that a 0 afterwards shows that the read has set it.
    OSErr code = -99;
    Contour* r = LitDans<Contour>(lue, attendu, &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), Contour::kType);
    EXPECT_EQ(r->GetCouleurInt(), 0xABCDEFu);
    EXPECT_EQ(r->GetExt0Type(), 1);
    EXPECT_EQ(r->GetExt1Type(), 2);
    EXPECT_EQ(r->GetExt2Type(), 3);
    EXPECT_EQ(r->GetExtVal(), 50.0);
    EXPECT_EQ(r->GetNormalStockee(), XVecteur3(0, 0, 1));
    EXPECT_EQ(r->GetLongueurDonnees(), 132u);
    EXPECT_EQ(r->GetNbPt(), 5u);
    // Indices run on across sub-elements: 0 to 2 are the polyline's points, so 3 is the first
    // point of the arcs.
    EXPECT_EQ(r->GetPtStocke(3), P(500, 3000, 0));
    EXPECT_TRUE(r->EstFerme());
    EXPECT_EQ(r->GetTaille(), sizeof(Contour) + 132);
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();
}

// The room adds its template and five doubles after the data, and the history ends the record: 92
// + 50 + 100 of data (4 + 4 * 24) + 2 for the template's length + 8 for "Room ^S" with its NUL +
// 40 + 12 = 304 bytes.
TEST_F(ContourFichier, ARoomWithItsHistoryAfterTheData) {
    ElemParam p = Reglages();
    const uint32_t id = AjouteContour<ContourPiece>(
        [&](ContourPiece& c) {
            c.IElemBase(&base, &p);
            c.FlagON(Contour::kFerme | Contour::kTraceContour);
            c.SetCouleur(0x123456);
            c.SetTexture(2);
            c.SetEpaisseur(3);
            c.SetBrosse(5);
            c.SetCouleurInt(0xABCDEF);
            c.SetTexteBase("Room ^S");
            c.SetHauteurMoyenne(250000);
            Polyligne(c, {P(0, 0, 0), P(3000, 0, 0), P(3000, 2000, 0), P(0, 2000, 0)});
        },
        1500);
    ContourPiece* c = Elem<ContourPiece>(id);
    ASSERT_NE(c, nullptr);
    // The history lies right after the 100 bytes of data.
    EXPECT_EQ(static_cast<unsigned char*>(c->GetHistoriquePos()),
              reinterpret_cast<unsigned char*>(c) + sizeof(ContourPiece) + 100);
    const std::string attendu = Fixture("drafting/ContourPiece-courant.hex", c->GetTaille());
    EXPECT_EQ(attendu.size(), 304u);
    EXPECT_EQ(RecordOf(c), attendu) << HexDump(RecordOf(c));

    BaseDD lue;
    OSErr code = -99;
    ContourPiece* r = LitDans<ContourPiece>(lue, attendu, &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->GetTexteBase(), "Room ^S");
    EXPECT_EQ(r->GetHauteurMoyenne(), 250000.0);
    EXPECT_EQ(r->GetNbPt(), 4u);
    EXPECT_EQ(r->GetPtStocke(2), P(3000, 2000, 0));
    ASSERT_TRUE(r->HasHistorique());
    Historique* h = nullptr;
    ASSERT_EQ(r->GetHistorique(&h), 0);
    EXPECT_EQ(h->GetNumFonction(), 1500u);
    // In memory the template is part of the object, so the size is the object, the 100 bytes of
    // data and the 12 of history, whatever the template's length.
    EXPECT_EQ(r->GetTaille(), sizeof(ContourPiece) + 100 + 12);
    EXPECT_EQ(RecordOf(r), attendu);
    lue.Unlock();

    // The same room in the layout of 19.06.06: no interior colour, code 0x10B.
    std::string ancien = attendu;
    // The interior colour is the first of the contour's own fields, right after the 92 common
    // bytes. Cutting it leaves 300 bytes, and the stored length leaves out the code and itself:
    // 300 - 8 = 292.
    ancien.erase(92, 4);
    const uint32_t code10B = 0x10B;
    const int32_t longueur = 292;
    std::memcpy(ancien.data(), &code10B, 4);
    std::memcpy(ancien.data() + 4, &longueur, 4);
    BaseDD lue2;
    // Reset, or the 0 left by the first read would pass for the result of this one.
    code = -99;
    r = LitDans<ContourPiece>(lue2, ancien, &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetCouleurInt(), ColorFromClut(0));
    EXPECT_STREQ(r->GetTexteBase(), "Room ^S");
    EXPECT_EQ(r->GetNbPt(), 4u);
    EXPECT_TRUE(r->HasHistorique());
    lue2.Unlock();
}

// A room without points or template, written on its own. DoNeedDiskSpace must announce exactly the
// bytes that Write produces, here 185, the NUL included.
TEST_F(ContourFichier, AnEmptyTemplateStoresItsNulAlone) {
    Stocke<ContourPiece> c;
    std::string bytes = BytesWrittenBy([&](TKorFile* f) { return c->Write(f); });
    int32_t need = 0;
    c->DoNeedDiskSpace(need);
    EXPECT_EQ(int32_t(bytes.size()), need);
    // After the 92 + 50 bytes of the contour: n = 1, the NUL, then the five doubles.
    ASSERT_EQ(bytes.size(), 92u + 50 + 2 + 1 + 40);
    // The length is given to the string because the expected bytes contain NULs, at which a plain
    // literal would end. They read as a 16-bit 1, low byte first, then the NUL.
    EXPECT_EQ(bytes.substr(142, 3), std::string("\x01\x00\x00", 3));
}

// The older record goes from the 92 common bytes straight to the reserved value and the data
// length, then a polyline of two points: 92 + 8 + 52 = 152. The fields it lacks take default
// values on reading, and a rewrite must give the current layout with those defaults in place.
TEST_F(ContourFichier, TheLayoutOf170200TakesItsDefaultsAndIsWrittenCurrent) {
    const std::string ancien = Fixture("drafting/Contour-170200.hex", 0);
    ASSERT_EQ(ancien.size(), 152u);
    BaseDD lue;
    OSErr code = -99;
    Contour* r = LitDans<Contour>(lue, ancien, &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetExt0Type(), 0);
    EXPECT_EQ(r->GetExt1Type(), 0);
    EXPECT_EQ(r->GetExt2Type(), 0);
    EXPECT_EQ(r->GetExtVal(), 100.0);
    EXPECT_EQ(r->GetNormalStockee(), XVecteur3(0, 0, 1));
    EXPECT_EQ(r->GetCouleurInt(), ColorFromClut(0));
    EXPECT_EQ(r->GetNbPt(), 2u);
    EXPECT_EQ(r->GetPtStocke(1), P(1000, 0, 0));

    // Written again: code 0x2000000B, 42 more bytes (interior colour, end kinds, ExtVal 100,
    // normal (0, 0, 1)) before the reserved value.
    std::string courant = ancien;
    const uint32_t type = Contour::kType;
    const int32_t longueur = 144 + 42;
    // This field holds the element's size in memory, which depends on sizeof(Contour); it is taken
    // from the element read, not from a constant.
    const uint32_t taille = r->GetTaille();
    std::memcpy(courant.data(), &type, 4);
    std::memcpy(courant.data() + 4, &longueur, 4);
    std::memcpy(courant.data() + 8, &taille, 4);
    // Layout of the 42 bytes: colour at 0, three end kinds at 4 (left 0), ExtVal at 10, the
    // normal's x, y and z at 18, 26 and 34. Only z is set, which makes the normal (0, 0, 1).
    std::string champs(42, '\0');
    const uint32_t couleur = ColorFromClut(0);
    const double cent = 100;
    const double un = 1;
    std::memcpy(champs.data(), &couleur, 4);
    std::memcpy(champs.data() + 10, &cent, 8);
    std::memcpy(champs.data() + 34, &un, 8);
    courant.insert(92, champs);
    EXPECT_EQ(RecordOf(r), courant) << HexDump(RecordOf(r));
    lue.Unlock();
}

// This layout lacks just the interior colour: 92 + 46 + 76 bytes for a polyline of three points
// make 214. End kind, ExtVal and normal therefore differ from the defaults here, to show that they
// come from the record.
TEST_F(ContourFichier, TheLayoutOf190606KeepsTheInteriorColourDefault) {
    const std::string ancien = Fixture("drafting/Contour-190606.hex", 0);
    ASSERT_EQ(ancien.size(), 214u);
    BaseDD lue;
    OSErr code = -99;
    Contour* r = LitDans<Contour>(lue, ancien, &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetType(), Contour::kType);
    EXPECT_EQ(r->GetCouleurInt(), ColorFromClut(0));
    EXPECT_EQ(r->GetExt0Type(), 5);
    EXPECT_EQ(r->GetExtVal(), 200.0);
    EXPECT_EQ(r->GetNormalStockee(), XVecteur3(0, 0, -1));
    EXPECT_EQ(r->GetNbPt(), 3u);
    EXPECT_EQ(r->GetPtStocke(0), P(1000, 0, 0));
    EXPECT_EQ(r->GetPtStocke(1), P(1000, 2000, 0));
    lue.Unlock();
}

// Each case alters one thing in a sound record, so that the error can come from nothing else. The
// reads must end with an error code and must leave the base in a state that can still be queried.
TEST_F(ContourFichier, DamagedRecordsGiveErrorCodes) {
    const std::string entier = Fixture("drafting/Contour-courant.hex", 0);
    // Gives a copy of the record with another data length. That length is the last 4 of the
    // contour's 50 bytes, at 92 + 46 = 138; the data themselves stay as they are.
    auto avecLongueurDonnees = [&](uint32_t l) {
        std::string b = entier;
        std::memcpy(b.data() + 92 + 46, &l, 4);
        return b;
    };
    // The file ends inside the record: nothing is read.
    {
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        EXPECT_NE(Lire(lue, entier.substr(0, 200), &code), 0);
        EXPECT_EQ(lue.GetNbElem(), 0u);
    }
    // Data lengths that do not match the sub-elements or the bytes left: the element is kept,
    // dead, with an error code.
    struct Cas {
        uint32_t longueur;
        const char* quoi;
    };
    // The true length is 132. With 130 the polyline and arcs take 128 and 2 bytes remain for a
    // 4-byte header. With 100 the arcs, which need 52, have 100 - 76 = 24. The largest value
    // checks the comparison against overflow: in 32 bits, 0xFFFFFFFF + 142 gives 141, which would
    // look small enough.
    for (const Cas& cas :
         {Cas{100000, "beyond the bytes left"}, Cas{130, "the last header cut (2 bytes left)"},
          Cas{100, "the arcs' points run past the data"}, Cas{0xFFFFFFFF, "a huge length"}}) {
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        Lire(lue, avecLongueurDonnees(cas.longueur), &code);
        EXPECT_NE(code, 0) << cas.quoi;
        // The state is looked at only when the read has left an element in the base; the error
        // code is required in either case.
        if (lue.GetNbElem() == 1u) {
            EXPECT_TRUE(lue.GetElem(1)->Is(ElemBase::kMort)) << cas.quoi;
        }
        lue.Unlock();
    }
    // Read on its own into a record without room for data: the error, no byte written past.
    {
        // A contour on the stack has no bytes behind it for sub-elements. Read begins after the
        // record's first 12 bytes (code, length, size), hence the substr. It must refuse the data
        // and leave a length of 0, so that a walk over the points finds nothing.
        Contour c;
        const std::string part = entier.substr(12);
        EXPECT_EQ(ReadFromBytes(part, [&](TKorFile* f) { return c.Read(f); }), -1);
        EXPECT_EQ(c.GetLongueurDonnees(), 0u);
        EXPECT_EQ(c.GetNbPt(), 0u);
    }
    // A cut data: the whole sub-elements before the cut are kept.
    {
        Stocke<Contour> c;
        // The cut falls at byte 228 of the record: the polyline ends at 92 + 50 + 76 = 218, so it
        // is whole, and 10 bytes of the arcs' 52 follow.
        const std::string part = entier.substr(12, 92 + 50 + 76 + 10 - 12);
        EXPECT_NE(ReadFromBytes(part, [&](TKorFile* f) { return c->Read(f); }), 0);
    }
    // A room whose template length runs past the record.
    {
        // The template's length stands after the data, at 92 + 50 + 100 = 242. It claims 2000
        // bytes where 60 are left in the record.
        std::string piece = Fixture("drafting/ContourPiece-courant.hex", 0);
        const int16_t n = 2000;
        std::memcpy(piece.data() + 92 + 50 + 100, &n, 2);
        BaseDD lue;
        ASSERT_EQ(lue.IBaseDD(nullptr, 0, 0), 0);
        OSErr code = 0;
        Lire(lue, piece, &code);
        EXPECT_NE(code, 0);
        lue.Unlock();
    }
}

// The template is cut to what the field holds, but all its 301 bytes must be consumed: the average
// height stored behind it reads back as 250000 only if the reader goes on from the end of the long
// text.
TEST_F(ContourFichier, ATemplateLongerThanTheFieldKeeps255Characters) {
    std::string piece = Fixture("drafting/ContourPiece-courant.hex", 0);
    // 300 characters and the NUL in place of "Room ^S".
    std::string texte(300, 'a');
    texte.push_back('\0');
    piece.replace(92 + 50 + 100 + 2, 8, texte);
    const int16_t n = 301;
    std::memcpy(piece.data() + 92 + 50 + 100, &n, 2);
    // The record grew by 301 - 8 = 293 bytes, so its stored length must follow, or the read would
    // stop inside the template.
    const int32_t longueur = int32_t(piece.size() - 8);
    std::memcpy(piece.data() + 4, &longueur, 4);
    BaseDD lue;
    OSErr code = -99;
    ContourPiece* r = LitDans<ContourPiece>(lue, piece, &code);
    EXPECT_EQ(code, 0);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::string(r->GetTexteBase()), std::string(255, 'a'));
    EXPECT_EQ(r->GetHauteurMoyenne(), 250000.0);
    lue.Unlock();
}

// ---- Sub-elements and points

TEST(ContourPoints, PackingIterationAndIndices) {
    // Three sub-elements packed end to end: 4 + 120 bytes, 4 + 96, and a header alone. The tests
    // below go through the limits between them, where an index must pass over the next header.
    Stocke<Contour> c;
    Polyligne(*c, {P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(3, 0, 0), P(4, 0, 0)});
    Arcs(*c, {P(10, 0, 0), P(11, 0, 0), P(12, 0, 0), P(13, 0, 0)});
    ASSERT_EQ(c->AddNewType(9, 3), 0);
    EXPECT_EQ(c->GetLongueurDonnees(), 4u + 5 * 24 + 4 + 4 * 24 + 4);
    EXPECT_EQ(c->GetNbPt(), 9u);

    std::vector<std::pair<int16_t, uint16_t>> entetes;
    const unsigned char* s = nullptr;
    // The walk starts from null and gives the sub-element after the one passed in, so one variable
    // can serve as both arguments; it ends when the call answers false. The header without points
    // is visited too.
    while (c->GetSousElem(s, s))
        entetes.push_back({Contour::TypeSousElem(s), Contour::NombreSousElem(s)});
    EXPECT_EQ(entetes, (std::vector<std::pair<int16_t, uint16_t>>{{1, 5}, {2, 2}, {9, 3}}));

    XPoint3 q(-1, -1, -1);
    // Point 4 is the polyline's last, 5 the first of the arcs, 8 the last of all. Index 9 equals
    // the count and is refused, with q left as it was.
    EXPECT_EQ(c->GetPt(&q, 4), 0);
    EXPECT_EQ(q, P(4, 0, 0));
    EXPECT_EQ(c->GetPt(&q, 5), 0);
    EXPECT_EQ(q, P(10, 0, 0));
    EXPECT_EQ(c->GetPt(&q, 8), 0);
    EXPECT_EQ(q, P(13, 0, 0));
    q = P(-1, -1, -1);
    EXPECT_EQ(c->GetPt(&q, 9), -1);
    EXPECT_EQ(q, P(-1, -1, -1));

    const XPoint3 neuf(7, 7, 7);
    // Point 6 is the second of the arcs; its neighbour 5 is read back to show that the write hit
    // one point only.
    EXPECT_EQ(c->SetPt(&neuf, 6), 0);
    EXPECT_EQ(c->GetPtStocke(6), neuf);
    EXPECT_EQ(c->GetPtStocke(5), P(10, 0, 0));
    EXPECT_EQ(c->SetPt(&neuf, 9), -1);

    // The nearest point; the first of equal distances.
    XPoint3 cible(2.4, 0, 0);
    // From x = 2.4 the points at 2 and 3 are 0.4 and 0.6 away, so index 2; from 1.5 the points at
    // 1 and 2 are equally near and the lower index wins.
    EXPECT_EQ(c->CoinProche(&cible), 2u);
    cible = P(1.5, 0, 0);
    EXPECT_EQ(c->CoinProche(&cible), 1u);
    Stocke<Contour> vide;
    // An empty contour answers 0 as well, the same as when the first point is nearest; a caller
    // that must tell them apart asks GetNbPt.
    EXPECT_EQ(vide->CoinProche(&cible), 0u);
    EXPECT_EQ(vide->GetNbPt(), 0u);
}

TEST(ContourPoints, AddingPointsMovesTheHistoryAndStopsAtTheRoom) {
    // The room is counted to the byte: header 4, first point 24, history 12, second point 24.
    // After the second point nothing is left.
    Stocke<Contour> c(4 + 24 + 12 + 24);
    Polyligne(*c, {P(1, 2, 3)});
    // A history right after the data, then room for one more point.
    c->SetTaille(c->GetTaille() + 12);
    Historique* h = nullptr;
    ASSERT_EQ(c->GetNewHistorique(&h, 1501, 0, 0), 0);
    c->SetTailleMax(uint32_t(sizeof(Contour) + 4 + 24 + 12 + 24));
    const XPoint3 q(4, 5, 6);
    // The new point goes at the end of the data, which is where the history begins, so the history
    // has to move up by 24 bytes with its contents whole.
    ASSERT_EQ(c->AddPt(&q), 0);
    ASSERT_EQ(c->GetHistorique(&h), 0);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(h),
              reinterpret_cast<unsigned char*>(&*c) + sizeof(Contour) + 4 + 48);
    EXPECT_EQ(h->GetNumFonction(), 1501u);
    EXPECT_EQ(c->GetTaille(), sizeof(Contour) + 4 + 48 + 12);
    // The room is full: nothing more is taken.
    EXPECT_EQ(c->AddPt(&q), -1);
    EXPECT_EQ(c->AddNewType(1, 0), -1);
    EXPECT_EQ(c->GetLongueurDonnees(), 4u + 48);
}

TEST(ContourPoints, PointsOfATransformedBaseGoOutTransformedOnce) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    // A quarter turn about z, then a move of (10000, 0, 0).
    TMatrice4 m;
    const XVecteur3 a(0, 1, 0), b(-1, 0, 0), cz(0, 0, 1);
    const XPoint3 o(10000, 0, 0);
    // The first three vectors are the images of the axes, the last one that of the origin: (x, y)
    // goes to (10000 - y, x). So (1000, 2000) gives (8000, 1000) and (0, 1000) gives (9000, 0).
    m.InitMatrice4(&a, &b, &cz, &o);
    XVecteur3 echelle(1, 1, 1);
    base.SetMatrice(&m, &echelle);
    base.SetUseMatrice(1);
    Stocke<Contour> c;
    c->SetBase(&base);
    Polyligne(*c, {P(0, 0, 0), P(1000, 2000, 0)});
    Arcs(*c, {P(500, 0, 0), P(0, 1000, 0)});
    XPoint3 q;
    EXPECT_EQ(c->GetPt(&q, 1), 0);
    EXPECT_POINT(q, P(8000, 1000, 0));
    EXPECT_EQ(c->GetPt(&q, 3), 0); // an arc's end point, like a polyline's
    EXPECT_POINT(q, P(9000, 0, 0));
    // The stored point is unchanged: GetPt applies the base's matrix to its answer only, and
    // GetPtStocke gives the raw value.
    EXPECT_EQ(c->GetPtStocke(3), P(0, 1000, 0));
    base.Unlock();
}

// ---- Normal, plane, transforms, box

TEST(ContourGeometrie, TheNormalSkipsRepeatedAndCollinearPoints) {
    struct Cas {
        std::vector<XPoint3> points;
        XVecteur3 attendu;
    };
    // The sense follows the order of the points. In the first case the repeated origin and the
    // collinear (2000, 0, 0) give no direction, and (1000, 0, 0) x (0, 1000, 0) points up. In the
    // third, (0, 0, 500) x (0, 300, 0) = (-150000, 0, 0). With no usable pair of directions the
    // result is the null vector, which callers must expect.
    const std::vector<Cas> cas = {
        {{P(0, 0, 0), P(0, 0, 0), P(1000, 0, 0), P(2000, 0, 0), P(0, 1000, 0)}, {0, 0, 1}},
        {{P(0, 0, 0), P(0, 1000, 0), P(1000, 0, 0)}, {0, 0, -1}},
        {{P(0, 0, 0), P(0, 0, 500), P(0, 300, 0)}, {-1, 0, 0}},
        {{P(0, 0, 0), P(1000, 0, 0), P(2000, 0, 0)}, {0, 0, 0}}, // collinear: null
        {{P(5, 5, 5), P(5, 5, 5)}, {0, 0, 0}},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        Stocke<Contour> c;
        Polyligne(*c, cas[i].points);
        c->CalculNormal();
        EXPECT_POINT(AsPoint(c->GetNormalStockee()), AsPoint(cas[i].attendu)) << i;
    }
    // GetNormal computes a null normal first, and gives a stored one at length 1.
    Stocke<Contour> c;
    Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0), P(0, 1000, 0)});
    EXPECT_POINT(AsPoint(c->GetNormal(0)), P(0, 0, 1));
    EXPECT_POINT(AsPoint(c->GetNormalStockee()), P(0, 0, 1));
    // Length 500, so the components come out divided by it: 300 / 500 = 0.6 and 400 / 500 = 0.8.
    c->SetNormal(XVecteur3(0, 300, 400));
    EXPECT_POINT(AsPoint(c->GetNormal(0)), P(0, 0.6, 0.8));
    XPlan plan;
    c->GetPlan(plan, 0);
    // The plane passes through the origin with normal (0, 0.6, 0.8). The first point gives 180 +
    // 320 = 500, on the normal's side; the second gives -240 + 240 = 0, on the plane.
    EXPECT_EQ(plan.Sens(P(0, 300, 400)), 1);
    EXPECT_EQ(plan.Sens(P(0, -400, 300)), 0);
}

// Unlike a base's matrix, which acts when points are read, ModifierElem rewrites the stored
// points. The normal is a direction and takes the quarter turn without the move of 10000. The box
// computed before no longer holds, which the flag kBoitePerimee records.
TEST(ContourGeometrie, ATransformMovesThePointsAndTurnsTheNormal) {
    TMatrice4 m;
    const XVecteur3 a(0, 1, 0), b(-1, 0, 0), cz(0, 0, 1);
    const XPoint3 o(10000, 0, 0);
    m.InitMatrice4(&a, &b, &cz, &o);
    Stocke<Contour> c;
    Polyligne(*c, {P(0, 0, 0), P(1000, 2000, 0)});
    Arcs(*c, {P(500, 0, 0), P(0, 1000, 0)});
    c->SetNormal(XVecteur3(1, 0, 0));
    EXPECT_EQ(c->ModifierElem(&m, 1), 1);
    EXPECT_EQ(c->GetPtStocke(0), P(10000, 0, 0));
    EXPECT_EQ(c->GetPtStocke(1), P(8000, 1000, 0));
    EXPECT_EQ(c->GetPtStocke(2), P(10000, 500, 0));
    EXPECT_EQ(c->GetPtStocke(3), P(9000, 0, 0));
    EXPECT_POINT(AsPoint(c->GetNormalStockee()), P(0, 1, 0));
    EXPECT_TRUE(c->Is(ElemBase::kBoitePerimee));
}

TEST(ContourGeometrie, TheBoxHoldsTheOutlineArcsAndEndSymbol) {
    Stocke<Contour> c;
    // Two arcs' worth of points: the start (0, 0, 0), the half circle of radius 1000 about
    // (1000, 0, 0) through (1000, 1000, 0) to (2000, 0, 0), then the last point without its pair,
    // reached by a line to (2000, -500, 0).
    Arcs(*c, {P(0, 0, 0), P(1000, 1000, 0), P(2000, 0, 0), P(2000, -500, 0)});
    EXPECT_EQ(c->CalculEncombrement(), 1);
    EXPECT_POINT(c->GetMin(), P(0, -500, 0));
    EXPECT_POINT(c->GetMax(), P(2000, 1000, 0));
    // An end symbol at the first point: a bar across the first side, whose direction is
    // (1000, 1000, 0), the symbol vector d = (300, 300, 0).
    c->SetNormal(XVecteur3(0, 0, 1));
    c->SetExt0Type(ElementPlat::kExtTrait);
    // The first side runs along (1, 1, 0), so a length of 300 times the square root of 2 gives
    // whole components of 300.
    c->SetExtVal(300 * std::sqrt(2.0));
    EXPECT_EQ(c->CalculEncombrement(), 1);
    // n x d = (0, 0, 1) x (300, 300, 0) = (-300, 300, 0): the bar from (-300, 300) to (300, -300).
    EXPECT_POINT(c->GetMin(), P(-300, -500, 0));
    EXPECT_POINT(c->GetMax(), P(2000, 1000, 0));
    Stocke<Contour> vide;
    // With no points there is no box, and the answer is 0 instead of 1.
    EXPECT_EQ(vide->CalculEncombrement(), 0);
}

// ---- The outline walk and the end symbol

class Chemin : public Enregistreur {
public:
    int16_t ActionPathStart() override {
        journal.push_back("start");
        return 0;
    }
    int16_t ActionPathMoveTo(const XPoint3& p) override {
        journal.push_back("move " + Texte(p));
        return ProcAction::ActionPathMoveTo(p);
    }
    int16_t ActionPathEnd() override {
        journal.push_back("end");
        return 0;
    }
    int16_t ActionPathLineTo(const XPoint3& p) override {
        // The line is recorded before the answer, so the one that stops the walk is in the journal
        // as well. The count starts at 1 for the first line, and with arretApres left at 0 it
        // never matches.
        ProcAction::ActionPathLineTo(p);
        return ++lignes == arretApres ? 1 : 0;
    }
    int16_t ActionNormal(const XVecteur3& n) override {
        journal.push_back("normal " + Texte(AsPoint(n)));
        return 0;
    }
    // Counts lines over the visitor's whole life: clearing the journal does not reset it, so a
    // test that stops the walk takes a new visitor.
    int lignes = 0;
    int arretApres = 0;
};

using Journal = std::vector<std::string>;

TEST(ContourChemin, TwoPointsOpenAndClosed) {
    Stocke<Contour> c;
    Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0)});
    Chemin v;
    EXPECT_EQ(c->DoExplosionContourBase(v), 0);
    EXPECT_EQ(v.journal, (Journal{"start", "move (0 0 0)", "seg (0 0 0) (1000 0 0)", "end"}));
    // Closing adds the side back to the first point even with two points, where it runs over the
    // same line in the other direction.
    c->FlagON(Contour::kFerme);
    v.journal.clear();
    EXPECT_EQ(c->DoExplosionContourBase(v), 0);
    EXPECT_EQ(v.journal, (Journal{"start", "move (0 0 0)", "seg (0 0 0) (1000 0 0)",
                                  "seg (1000 0 0) (0 0 0)", "end"}));
}

// Each sub-element starts with its own move, so nothing is drawn between the polyline's end (1000,
// 2000) and the arcs' start (0, 3000). The closing side goes to the first point of the whole
// contour, not to that of the last sub-element. The journal gives an arc as start, end,
// intermediate point.
TEST(ContourChemin, PolylinesArcsAndTheClosingSide) {
    Stocke<Contour> c;
    Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0), P(1000, 2000, 0)});
    // Two arcs: four points, start (0, 3000), then (intermediate, end) = ((500, 3500), (1000,
    // 3000)), and a last point without its pair, reached by a line.
    Arcs(*c, {P(0, 3000, 0), P(500, 3500, 0), P(1000, 3000, 0), P(2000, 3000, 0)});
    ASSERT_EQ(c->AddNewType(7, 2), 0); // no point: nothing walked
    c->FlagON(Contour::kFerme);
    Chemin v;
    EXPECT_EQ(c->DoExplosionContourBase(v), 0);
    EXPECT_EQ(
        v.journal,
        (Journal{"start", "move (0 0 0)", "seg (0 0 0) (1000 0 0)", "seg (1000 0 0) (1000 2000 0)",
                 "move (0 3000 0)", "arc (0 3000 0) (1000 3000 0) (500 3500 0)",
                 "seg (1000 3000 0) (2000 3000 0)", "seg (2000 3000 0) (0 0 0)", "end"}));

    // The visitor stops the walk at its second line.
    Chemin arret;
    arret.arretApres = 2;
    // The answer of the visitor is passed back to the caller, and the path is still ended, so that
    // a start has its end even when the walk breaks off.
    EXPECT_EQ(c->DoExplosionContourBase(arret), 1);
    EXPECT_EQ(arret.journal, (Journal{"start", "move (0 0 0)", "seg (0 0 0) (1000 0 0)",
                                      "seg (1000 0 0) (1000 2000 0)", "end"}));
}

// DoExplosionContour sends the end symbol and then the same walk as DoExplosionContourBase. The
// symbol stands outside the path, before "start". The bar runs from the first point plus n x d to
// the first point minus it.
TEST(ContourChemin, TheEndSymbolComesFirst) {
    Stocke<Contour> c;
    Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0), P(1000, 1000, 0)});
    c->SetExt0Type(ElementPlat::kExtTrait);
    c->SetExtVal(100);
    // A null normal is computed from the points: (0, 0, 1); d = (100, 0, 0), n x d = (0, 100, 0).
    Chemin v;
    EXPECT_EQ(c->DoExplosionContour(v), 0);
    EXPECT_EQ(v.journal,
              (Journal{"seg (0 100 0) (0 -100 0)", "start", "move (0 0 0)",
                       "seg (0 0 0) (1000 0 0)", "seg (1000 0 0) (1000 1000 0)", "end"}));
    // No symbol with ExtVal 0 or kind 0.
    for (auto [kind, val] : std::vector<std::pair<int16_t, double>>{{0, 100}, {5, 0}}) {
        c->SetExt0Type(kind);
        c->SetExtVal(val);
        v.journal.clear();
        c->DoExplosionContour(v);
        // Without a symbol the path's start is the first entry, so either value at 0 is enough to
        // drop it.
        EXPECT_EQ(v.journal.front(), "start");
    }
    // The end symbol's size goes through the base's length transform (a scale of 2).
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    TMatrice4 m;
    m.InitScale(2, 2, 2);
    XVecteur3 echelle(2, 2, 2);
    base.SetMatrice(&m, &echelle);
    base.SetUseMatrice(1);
    c->SetBase(&base);
    c->SetExt0Type(ElementPlat::kExtTrait);
    // The stored size stays 100; the bar comes out at 200 on each side, and the points are doubled
    // with it, so the symbol keeps its proportion to the outline.
    c->SetExtVal(100);
    v.journal.clear();
    c->DoExplosionContour(v);
    EXPECT_EQ(v.journal.front(), "seg (0 200 0) (0 -200 0)");
    EXPECT_EQ(v.journal[2], "move (0 0 0)");
    EXPECT_EQ(v.journal[3], "seg (0 0 0) (2000 0 0)");
    // The contour was declared before the base and outlives it, so it must let go of the pointer
    // before the base is destroyed.
    c->SetBase(nullptr);
    base.Unlock();
}

TEST(ContourChemin, TheExplosionSendsThePenThenTheOutline) {
    Stocke<Contour> c;
    c->IElemBase(nullptr, nullptr);
    c->SetTexture(4);
    c->SetEpaisseur(2);
    c->SetCouleur(0xFF);
    Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0)});
    Chemin v;
    v.couleurReelle = 1;
    EXPECT_EQ(c->DoExplosion(v), 0);
    // With the outline flag off not even the pen is sent, so the visitor's current pen is left
    // alone.
    EXPECT_TRUE(v.journal.empty()); // the outline is not drawn
    c->FlagON(Contour::kTraceContour);
    EXPECT_EQ(c->DoExplosion(v), 0);
    EXPECT_EQ(v.journal, (Journal{"plume 4 2 255 0", "start", "move (0 0 0)",
                                  "seg (0 0 0) (1000 0 0)", "end"}));
}

// ---- Fills: the style's pen and normal, then the fill of the style's kind

class ContourEspion : public Contour {
public:
    // The three fills are replaced by a note of their name, so the test sees which one was chosen
    // without depending on the lines or faces it would produce.
    int32_t DoExplosionHachure(ProcAction& v) override { return Note(v, "hachure"); }
    int32_t DoExplosionFace(ProcAction& v) override { return Note(v, "face"); }
    int32_t DoExplosionPatVec(ProcAction& v) override { return Note(v, "patvec"); }

private:
    int32_t Note(ProcAction& v, const char* quoi) {
        // The cast is unchecked: this class may be exploded only into an Enregistreur or a class
        // derived from it.
        static_cast<Enregistreur&>(v).journal.push_back(quoi);
        return 0;
    }
};

class ContourRemplissage : public AvecDrafting {};

// The style decides the pen and the kind of fill, and the visitor's mode decides between faces and
// hatching: the solid style 2 gives "face" in kModeFaces and "hachure" in kModeNormal. A preview
// contour, one without the fill flag and one whose brush (9) names no style send nothing at all,
// not even the pen.
TEST_F(ContourRemplissage, TheFillGoesByTheStylesKind) {
    // The default styles: 1 hatching, 2 solid, 3 hatching; a vector pattern added as 4.
    const double cell[6] = {0, 0, 0, 0, 0, 0};
    ASSERT_EQ(base.GetListeHachure()->AddStyleHachure(0, StyleHachure::kMotifVectoriel, "V", 0, 0,
                                                      0, 3, 2, 0x445566, 7, "", 0, cell, 0,
                                                      nullptr),
              4u);
    base.GetListeHachure()->Unlock();
    // The pen shared by the default styles tested here; the added vector pattern has a pen of its
    // own (3, 2, 0x445566, 7), which shows that the pen comes from the style and not from the
    // contour.
    const std::string plume1 = "plume 0 0 " + std::to_string(ColorFromClut(0)) + " 0";
    struct Cas {
        uint32_t brosse;
        uint32_t flags;
        int32_t mode;
        Journal attendu;
    };
    const std::vector<Cas> cas = {
        {1, Contour::kRempli, ProcAction::kModeNormal, {plume1, "normal (0 0 1)", "hachure"}},
        {2, Contour::kRempli, ProcAction::kModeNormal, {plume1, "normal (0 0 1)", "hachure"}},
        {2, Contour::kRempli, ProcAction::kModeFaces, {plume1, "normal (0 0 1)", "face"}},
        {4,
         Contour::kRempli,
         ProcAction::kModeNormal,
         {"plume 3 2 " + std::to_string(0x445566) + " 7", "normal (0 0 1)", "patvec"}},
        // Painted in the interior colour: the pen and normal, no fill primitives.
        {1,
         Contour::kRempli | Contour::kRempliCouleur,
         ProcAction::kModeNormal,
         {plume1, "normal (0 0 1)"}},
        {1, Contour::kRempli | ElemBase::kApercu, ProcAction::kModeNormal, {}},
        {1, 0, ProcAction::kModeNormal, {}},
        {9, Contour::kRempli, ProcAction::kModeNormal, {}},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        Stocke<ContourEspion> c;
        c->IElemBase(&base, nullptr);
        // The flags are cleared first, so that each case has exactly those of its table whatever
        // the initialisation has set.
        c->FlagOFF(Contour::kFerme | Contour::kRempli | Contour::kTraceContour);
        c->FlagON(cas[i].flags);
        c->SetBrosse(cas[i].brosse);
        Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0), P(0, 1000, 0)});
        Chemin v;
        v.mode = cas[i].mode;
        EXPECT_EQ(c->DoExplosion(v), 0);
        EXPECT_EQ(v.journal, cas[i].attendu) << i;
    }
}

// A plain hatching style of that name and spacing added to a list; its ID.
uint32_t AjouteHachure(SHachureListe* liste, const std::string& nom, double ecart) {
    // Arguments not under test stay zero or empty. The answer is the new style's ID, or 0 when the
    // list cannot take it. The default styles take 1 to 3, so the first one added gets 4.
    const double cell[6] = {0, 0, 0, 0, 0, 0};
    return liste->AddStyleHachure(0, StyleHachure::kHachures, nom.c_str(), 0, ecart, 0, 0, 0, 0, 0,
                                  "", 0, cell, 0, nullptr);
}

// An ID means something only within its own list: 4 is "Brique" in the source and "X" here.
// MajListeAnnexe therefore goes by the name: brush 4 becomes 5, where this list has "Brique".
// "Pierre" is not in it and is added as 6.
TEST_F(ContourRemplissage, ACopyBringsItsHatchStyle) {
    BaseDD source;
    ASSERT_EQ(source.IBaseDD(nullptr, 0, 0), 0);
    SHachureListe* depuis = source.GetListeHachure();
    ASSERT_EQ(AjouteHachure(depuis, "Brique", 500), 4u);
    ASSERT_EQ(AjouteHachure(depuis, "Pierre", 700), 5u);
    depuis->Unlock();
    SHachureListe* vers = base.GetListeHachure();
    ASSERT_EQ(AjouteHachure(vers, "X", 100), 4u);
    ASSERT_EQ(AjouteHachure(vers, "Brique", 500), 5u);
    vers->Unlock();
    Stocke<Contour> c;
    c->IElemBase(&base, nullptr);
    // A style of the same name is reused; another one is added after the list's last.
    c->SetBrosse(4);
    c->MajListeAnnexe(&source);
    EXPECT_EQ(c->GetBrosse(), 5u);
    c->SetBrosse(5);
    c->MajListeAnnexe(&source);
    EXPECT_EQ(c->GetBrosse(), 6u);
    // A brush that names no style of the source: 1.
    c->SetBrosse(40);
    c->MajListeAnnexe(&source);
    EXPECT_EQ(c->GetBrosse(), 1u);
    source.Unlock();
    base.Unlock();

    // The base's uniform colour replaces the interior colour.
    c->SetCouleurInt(0x010101);
    EXPECT_EQ(c->GetCouleurInt(), 0x010101u);
    // The uniform colour takes effect when the colour is asked for, with no call on the contour
    // itself.
    base.SetCouleurUniforme(1, 0x333333);
    EXPECT_EQ(c->GetCouleurInt(), 0x333333u);
    base.SetCouleurUniforme(0, 0);
}

TEST_F(ContourRemplissage, AHatchStyleTheListCannotTakeIsCountedAndStyle1StandsIn) {
    BaseDD source;
    ASSERT_EQ(source.IBaseDD(nullptr, 0, 0), 0);
    SHachureListe* depuis = source.GetListeHachure();
    // The style is added to the source before memory is limited, since the source needs room for
    // it too.
    ASSERT_EQ(AjouteHachure(depuis, "Brique", 500), 4u);
    depuis->Unlock();
    Stocke<Contour> c;
    c->IElemBase(&base, nullptr);
    c->SetBrosse(4);
    SHachureListe* vers = base.GetListeHachure();
    // No memory beyond what is in use: the list takes styles while its block has room.
    platform::memory::SetAllocationLimit(platform::memory::BytesInUse());
    bool pleine = false;
    for (int i = 0; i < 10000 && !pleine; ++i)
        pleine = AjouteHachure(vers, "Plein " + std::to_string(i), 100) == 0;
    vers->Unlock();
    // This has to run while the limit still holds, because "Brique" must find no room. The contour
    // falls back on style 1, and the base counts one lost reference. The limit is lifted before
    // the checks, so that they can allocate.
    c->MajListeAnnexe(&source);
    platform::memory::SetAllocationLimit(0);
    EXPECT_TRUE(pleine);
    EXPECT_EQ(c->GetBrosse(), 1u);
    EXPECT_EQ(base.GetNbRenvoisPerdus(), 1u);
    source.Unlock();
    base.Unlock();
}

// ---- Drawing: what Trace asks of the device

class ServicesContour : public TraceServices {
public:
    void SelectPen(TDessin*, int16_t, int16_t, uint32_t) override { journal.push_back("pen"); }
    void DrawContourRemplissage(TDessin*, ElemBase&, uint32_t, uint32_t) override {
        journal.push_back("fill");
    }
    void DrawMarker(TDessin*, const XPoint3&, int, uint32_t) override {
        journal.push_back("marker");
    }
    void AvecProcDessin(TDessin*, int32_t mode,
                        const std::function<void(ProcAction&)>& fn) override {
        // The drawing function runs on a visitor of its own; of its calls only the number is kept,
        // together with the mode asked for. Calling fn here is needed, or the outline would never
        // be walked.
        Chemin v;
        fn(v);
        journal.push_back("outline " + std::to_string(mode) + " " +
                          std::to_string(v.journal.size()));
    }
    std::vector<std::string> journal;
};

TEST(ContourTrace, FillThenOutlineByTheFlags) {
    ServicesContour services;
    gTraceServices.Install(&services);
    struct Cas {
        uint32_t flags;
        bool affiche;
        Journal attendu;
    };
    // The outline: start, move, two lines, end.
    const std::string contour = "outline 3 5";
    // A contour outside any database fills nothing; the interior colour is the device's fill.
    const std::vector<Cas> cas = {
        {Contour::kRempli | Contour::kTraceContour, true, {"pen", contour}},
        {Contour::kRempli | Contour::kRempliCouleur | Contour::kTraceContour,
         true,
         {"pen", "fill", contour}},
        {Contour::kRempli | Contour::kRempliCouleur, true, {"pen", "fill"}},
        {Contour::kTraceContour, true, {"pen", contour}},
        {Contour::kRempli | ElemBase::kApercu, true, {"pen", contour}},
        {Contour::kRempli | Contour::kTraceContour, false, {}},
    };
    for (size_t i = 0; i < cas.size(); ++i) {
        Stocke<Contour> c;
        c->IElemBase(nullptr, nullptr);
        // Both the state flags and the case's own flags decide: a contour with kAffClip off must
        // not even select its pen. The fifth case shows that a preview draws its outline without
        // kTraceContour and leaves out the fill.
        c->FlagON(ElemBase::kTrace);
        if (!cas[i].affiche) c->FlagOFF(ElemBase::kAffClip);
        c->FlagON(cas[i].flags);
        Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0), P(0, 1000, 0)});
        services.journal.clear();
        c->Trace(nullptr);
        // Only the pen and what the contour itself sends (no selection marks: not selected).
        Journal vu;
        for (const std::string& l : services.journal)
            if (l != "marker") vu.push_back(l);
        EXPECT_EQ(vu, cas[i].attendu) << i;
    }
    // The installed object is a local of this test, so it is taken out before it goes out of
    // scope; later tests would otherwise draw through a dangling pointer.
    gTraceServices.Reset();
}

// ---- Measures over the outline

Stocke<Contour>* Carre(double cote, bool rempli, std::vector<XPoint3> extra = {}) {
    // On the heap because Stocke can be neither copied nor moved out of the function. The caller
    // owns the result and puts it in a unique_ptr. Further points follow the square's four corners
    // in the same polyline, which is how a second turn is made.
    auto* c = new Stocke<Contour>;
    std::vector<XPoint3> pts = {P(0, 0, 0), P(cote, 0, 0), P(cote, cote, 0), P(0, cote, 0)};
    pts.insert(pts.end(), extra.begin(), extra.end());
    Polyligne(**c, pts);
    (*c)->FlagON(Contour::kFerme);
    if (rempli) (*c)->FlagON(Contour::kRempli);
    return c;
}

TEST(ContourMesures, PointsInsideByTheWindingCount) {
    std::unique_ptr<Stocke<Contour>> carre(Carre(1000, false));
    XPoint3 centre(500, 500, 0), dehors(1500, 500, 0);
    EXPECT_TRUE((*carre)->Contient(&centre));
    EXPECT_FALSE((*carre)->Contient(&dehors));

    // A bow tie: two loops wound in opposite senses; a point of each is inside.
    Stocke<Contour> noeud;
    // The sides cross at (1000, 500). The left loop turns once counterclockwise and the right one
    // once clockwise, and both count as inside, so the sense plays no part. The point (1000, 900)
    // lies above the crossing, between the loops, with no turn around it.
    Polyligne(*noeud, {P(0, 0, 0), P(2000, 1000, 0), P(2000, 0, 0), P(0, 1000, 0)});
    noeud->FlagON(Contour::kFerme);
    XPoint3 gauche(300, 500, 0), droite(1700, 500, 0), haut(1000, 900, 0);
    EXPECT_TRUE(noeud->Contient(&gauche));
    EXPECT_TRUE(noeud->Contient(&droite));
    EXPECT_FALSE(noeud->Contient(&haut));

    // The same square wound twice: two turns, even.
    std::unique_ptr<Stocke<Contour>> deux(
        Carre(1000, false, {P(0, 0, 0), P(1000, 0, 0), P(1000, 1000, 0), P(0, 1000, 0)}));
    EXPECT_FALSE((*deux)->Contient(&centre));
}

TEST(ContourMesures, NearestSideNearestPointDistanceAndPerimeter) {
    Stocke<Contour> triangle;
    Polyligne(*triangle, {P(0, 0, 0), P(1000, 0, 0), P(0, 1000, 0)});
    triangle->FlagON(Contour::kFerme);
    XPoint3 p(-10, 500, 0);
    // Sides are numbered from 1, so that 0 can mean that there is none, as for a single point.
    // Side 3 is the closing one, from (0, 1000) back to the origin, 10 away from the point.
    EXPECT_EQ(triangle->CoteProche(&p), 3);
    p = P(500, -10, 0);
    EXPECT_EQ(triangle->CoteProche(&p), 1);
    Stocke<Contour> seul;
    Polyligne(*seul, {P(5, 5, 0)});
    EXPECT_EQ(seul->CoteProche(&p), 0);

    std::unique_ptr<Stocke<Contour>> plein(Carre(2000, true));
    XPoint3 dessus(1000, 1000, 5000);
    // A filled contour is measured as a surface: above its inside the distance is the height
    // alone, and a point on it is at 0.
    EXPECT_NEAR((*plein)->DistPtElem(&dessus), 5000, 1e-9);
    XPoint3 dedans(500, 500, 0);
    EXPECT_EQ((*plein)->DistPtElem(&dedans), 0);
    // PointProche overwrites its argument with the answer, so it works on a copy; dessus is used
    // again below.
    XPoint3 q = dessus;
    (*plein)->PointProche(&q);
    EXPECT_POINT(q, P(1000, 1000, 0));

    std::unique_ptr<Stocke<Contour>> vide(Carre(2000, false));
    // Unfilled, only the sides count: from above the centre each is 1000 away sideways and 5000 in
    // height, about 5099 in all.
    EXPECT_NEAR((*vide)->DistPtElem(&dessus), std::sqrt(1000.0 * 1000 + 5000.0 * 5000), 1e-9);
    q = P(1500, -100, 0);
    (*vide)->PointProche(&q);
    EXPECT_POINT(q, P(1500, 0, 0));

    Stocke<Contour> rectangle;
    Polyligne(*rectangle, {P(0, 0, 0), P(3000, 0, 0), P(3000, 2000, 0), P(0, 2000, 0)});
    // Open, three sides count: 3000 + 2000 + 3000. Closing adds the last 2000.
    EXPECT_EQ(rectangle->GetPerimetrePiece(), 8000.0);
    rectangle->FlagON(Contour::kFerme);
    EXPECT_EQ(rectangle->GetPerimetrePiece(), 10000.0);
}

// CoupeGreen answers 1 when the outline passes through the plane. The first contour lies wholly at
// height 10; the second goes from 10 to -10.
TEST(ContourMesures, TheOutlineAgainstTheWorkingPlane) {
    // Without a drawing the working plane is z = 0.
    Stocke<Contour> dessus;
    Polyligne(*dessus, {P(0, 0, 10), P(1000, 0, 10), P(0, 1000, 10)});
    dessus->FlagON(Contour::kFerme);
    EXPECT_EQ(dessus->CoupeGreen(nullptr), 0);
    Stocke<Contour> traverse;
    Polyligne(*traverse, {P(0, 0, 10), P(1000, 0, -10)});
    EXPECT_EQ(traverse->CoupeGreen(nullptr), 1);
}

TEST(ContourMesures, PlanarityOfAQuadrilateral) {
    // Raising the fourth corner by 1 takes it off the plane z = 0 of the other three. The normal
    // must be computed before IsPlan is asked.
    for (double z : {0.0, 1.0}) {
        Stocke<Contour> c;
        Polyligne(*c, {P(0, 0, 0), P(1000, 0, 0), P(1000, 1000, 0), P(0, 1000, z)});
        c->FlagON(Contour::kFerme);
        c->CalculNormal();
        EXPECT_EQ(c->IsPlan(), z == 0.0) << z;
    }
}

// ---- Settings, four-point faces, result contours

TEST(ContourReglages, TheSettingsRecordTakesTheElementsValues) {
    Stocke<ContourPiece> c;
    c->IElemBase(nullptr, nullptr);
    c->SetTexture(3);
    c->SetEpaisseur(1);
    c->SetBrosse(2);
    c->SetCouleur(0x010203);
    c->SetCouleurInt(0x0A0B0C);
    // The flags are cleared before two of them are set, so that defaults cannot decide the result.
    // The values differ from field to field, and the switches expected are 0, 1, 0, 1, so that two
    // fields exchanged would show.
    c->FlagOFF(Contour::kFerme | Contour::kRempli | Contour::kOption | Contour::kTraceContour);
    c->FlagON(Contour::kRempli | Contour::kTraceContour);
    c->SetHauteurMoyenne(260000);
    ContourParam p;
    c->GetVElemParam(&p);
    EXPECT_EQ(int16_t(p.fTexture), 3);
    EXPECT_EQ(int16_t(p.fEpaisseur), 1);
    EXPECT_EQ(uint32_t(p.fHachure), 2u);
    EXPECT_EQ(uint32_t(p.fCouleur), 0x010203u);
    EXPECT_EQ(uint32_t(p.fCouleurInt), 0x0A0B0Cu);
    EXPECT_EQ(p.fFerme, 0);
    EXPECT_EQ(p.fSwitch2, 1);
    EXPECT_EQ(p.fSwitch3, 0);
    EXPECT_EQ(p.fContour, 1);
    EXPECT_EQ(p.fHauteur.Get(), 260000.0);
}

TEST(ContourQuatre, FourPointsRepeatedPointsDropped) {
    // The tolerance is shared state and is set here because Set4Pt depends on it: (1, 1, 0) is
    // about 1.41 from the origin, within 2, and is dropped as a repeat.
    PVX::InitEpsilon(2.0);
    Contour4 c;
    EXPECT_EQ(c.GetNbPt(), 4u);
    EXPECT_EQ(c.GetPtStocke(3), P(0, 0, 0));
    const XPoint3 face[4] = {P(0, 0, 0), P(1000, 0, 0), P(1000, 1000, 0), P(0, 1000, 0)};
    c.Set4Pt(face);
    EXPECT_EQ(c.GetPtStocke(2), P(1000, 1000, 0));
    EXPECT_POINT(AsPoint(c.GetNormalStockee()), P(0, 0, 1));
    // p1 within the tolerance of p0: p0, p2, p3, p3.
    const XPoint3 tri[4] = {P(0, 0, 0), P(1, 1, 0), P(0, 500, 0), P(500, 0, 0)};
    // Four points are stored in any case, so the last one kept is repeated to fill the fourth
    // place. The normal comes from the points that remain: (0, 500, 0) x (500, 0, 0) points down.
    c.Set4Pt(tri);
    EXPECT_EQ(c.GetPtStocke(0), P(0, 0, 0));
    EXPECT_EQ(c.GetPtStocke(1), P(0, 500, 0));
    EXPECT_EQ(c.GetPtStocke(2), P(500, 0, 0));
    EXPECT_EQ(c.GetPtStocke(3), P(500, 0, 0));
    EXPECT_POINT(AsPoint(c.GetNormalStockee()), P(0, 0, -1));
    // Fewer than three: unchanged.
    const XPoint3 deux[4] = {P(7, 7, 7), P(7, 7, 7), P(900, 0, 0), P(901, 0, 0)};
    // The second point equals the first, and the last two are 1 apart, so only two distinct points
    // remain. The contour keeps the triangle set before.
    c.Set4Pt(deux);
    EXPECT_EQ(c.GetPtStocke(0), P(0, 0, 0));
}

class ContourResultat : public AvecDrafting {};

// The engine reaches contours through two function pointers: one gives the bytes needed for n
// points, the other builds the element in a block of that size. AjouterContourN adds such a
// contour to the base, with the brush passed as its last argument.
TEST_F(ContourResultat, TheResultHookBuildsAClosedContour) {
    ASSERT_NE(gGenresResultat.tailleContour, nullptr);
    ASSERT_NE(gGenresResultat.construitContour, nullptr);
    // One header of 4 bytes and 3 points of 24. A negative count gives 0 instead of a size
    // computed from it.
    EXPECT_EQ(gGenresResultat.tailleContour(3), sizeof(Contour) + 4 + 72);
    EXPECT_EQ(gGenresResultat.tailleContour(-1), 0u);

    gBilanPers.RAZGenerale();
    Attribut attribut;
    attribut.Init();
    attribut.SetCouleurSeg(0x112233);
    const XPoint3 pts[3] = {P(0, 0, 0), P(1000, 0, 0), P(0, 1000, 0)};
    EXPECT_EQ(AjouterContourN(base, pts, 3, attribut, 4), 1);
    auto* c = Elem<Contour>(base.GetNbElem());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetType(), Contour::kType);
    EXPECT_EQ(c->GetNormalStockee(), XVecteur3(0, 0, 1));
    EXPECT_EQ(c->GetNbPt(), 3u);
    EXPECT_EQ(c->GetPtStocke(2), P(0, 1000, 0));
    EXPECT_TRUE(c->EstFerme());
    EXPECT_EQ(c->GetBrosse(), 4u);
    EXPECT_EQ(c->GetBase(), &base);
    EXPECT_EQ(c->GetTaille(), sizeof(Contour) + 4 + 72);
    EXPECT_EQ(gBilanPers.GetTotal(), 0);

    // Too small a record: nothing is built.
    std::vector<uint64_t> place(sizeof(Contour) / 8 + 20);
    EXPECT_EQ(gGenresResultat.construitContour(place.data(), uint32_t(sizeof(Contour) + 10), &base,
                                               pts, 3),
              nullptr);

    // Resetting takes the hook out again, so that the engine no longer finds a contour builder.
    ResetDrafting();
    EXPECT_EQ(gGenresResultat.construitContour, nullptr);
    gBilanPers.RAZGenerale();
}

} // namespace
