// The document parameters: the view's state collected before a save, each earlier version
// reading its prefix and leaving the rest, the colours of an old file turned from palette
// numbers, and settings of another size passed over.

#include "FichierTestSupport.h"

#include "files/AnnexParam.h"
#include "model/DocTestSupport.h"
#include "model/settings/TriParam.h"

using namespace files_tests;
namespace kor = fichier_kor;

namespace {

// The tests move parameters between a base and a document file and check which ones arrive. Change
// gives a source base recognisable values, the document is written, and its PRM8 chunk is then
// cut, relabelled or shortened before a second document reads it. A value that differs from a new
// base's shows that a field was read, and a default shows that it was left alone. The last test
// works on a base alone and checks what is copied into it from a drawing.
class AnnexParam : public AvecLancement {};

// Every parameter away from its value in a new base.
void Change(BaseDD& b) {
    b.SetUniteLongeurIndex(4);
    b.SetCouleurUniforme(1, 0x102030);
    b.SetCouleurFond(0x405060);
    b.SetPointsReference(XPoint3(1, 1, 1), XPoint3(2, 2, 2));
    b.SetClipBoite(1);
    b.GetEchelle() = EReel(20);
    b.SetIndexPhoto(4);
    b.SetPlanTravail(XPoint3(0, 0, 500), XVecteur3(1000, 0, 0));
    b.SetValeurDocument(1300);
}

// A document file of the new document's head and header record, then one chunk.
std::string AvecChunk(const std::string& fichier, const std::string& chunk) {
    // Keeps the bytes before PRM8, puts the given chunk in its place and closes with FINI.
    // Whatever followed PRM8 is dropped, so the document read back has no other source for its
    // parameters.
    const std::vector<Chunk> chunks = Chunks(fichier);
    const Chunk prm8 = Trouve(chunks, "PRM8");
    return fichier.substr(0, prm8.offset) + chunk + Code("FINI");
}

} // namespace

TEST_F(AnnexParam, EachVersionReadsItsPrefixAndLeavesTheRest) {
    DocTest source;
    Change(*source.base);
    const std::string fichier = Ecrit(source);
    const Chunk prm8 = Trouve(Chunks(fichier), "PRM8");
    // A chunk starts with a 4-byte tag and a 4-byte length, so its content begins 8 bytes in.
    const std::string payload = fichier.substr(prm8.offset + 8, size_t(prm8.longueur));

    for (int version = 1; version <= 7; ++version) {
        SCOPED_TRACE(version);
        // The tag's letters go into the file last first: version 3 gives the bytes 3MRP for PRM3.
        const std::string tag = {char('0' + version), 'M', 'R', 'P'};
        // Version 1 is the unit index alone, 4 bytes. Version 7 takes the whole PRM8 content, and
        // the versions between are cut at their own size, which works because later versions only
        // add fields at the end.
        const size_t taille = version == 1   ? 4
                              : version == 7 ? payload.size()
                                             : size_t(TailleAnnexParam(version));
        std::string chunk = tag + std::string(4, '\0') + payload.substr(0, taille);
        // Fills in the length over the four zero bytes placed after the tag.
        PutLong(chunk, 4, int32_t(taille));
        DocTest doc(1);
        ASSERT_EQ(Lit(doc, AvecChunk(fichier, chunk)), 0);
        const BaseDD& b = *doc.base;
        EXPECT_EQ(b.GetUniteLongeurIndex(), 4u);
        // Comparing with a condition on the version tests both sides: the field arrives from the
        // version that introduced it and keeps its default before. Version 4, for example, must
        // give the scale 20 but not photo 4.
        EXPECT_EQ(b.GetCouleurFond() == 0x405060, version >= 2);
        EXPECT_EQ(b.GetUseCouleurUniforme(), version >= 2);
        EXPECT_EQ(b.GetClipBoite(), version >= 3);
        EXPECT_EQ(doc.base->GetEchelle().Get() == 20, version >= 4);
        EXPECT_EQ(b.GetIndexPhoto() == 4, version >= 5);
        XPoint3 o;
        XVecteur3 n;
        b.GetPlanTravail(&o, &n);
        EXPECT_EQ(n == XVecteur3(1000, 0, 0), version >= 5);
        EXPECT_EQ(b.GetValeurDocument() == 1300, version >= 6);
    }
}

TEST_F(AnnexParam, AnOldFileHasItsColoursTurnedFromPaletteNumbers) {
    DocTest doc;
    // A marker value: it is still 5 at the end only if reading leaves the settings alone.
    doc.prefs->GetTriParam()->fTriCalques = 5;
    ASSERT_EQ(Lit(doc, LoadHexFixture("files/Document-PRM4-format2.hex")), 0);
    const BaseDD& b = *doc.base;
    EXPECT_EQ(b.GetUniteLongeurIndex(), 5u);
    EXPECT_TRUE(b.GetUseCouleurUniforme());
    EXPECT_EQ(b.GetCouleurUniforme(), 0xFFFF00u);
    EXPECT_EQ(b.GetCouleurFond(), 0xEEEEEEu);
    XPoint3 min, max;
    b.GetPointsReference(&min, &max);
    EXPECT_EQ(min, XPoint3(-1, -2, -3));
    EXPECT_EQ(max, XPoint3(4, 5, 6));
    EXPECT_TRUE(b.GetClipBoite());
    EXPECT_EQ(doc.base->GetCadreX().Get(), 1500);
    EXPECT_EQ(doc.base->GetCadreY().Get(), -2500);
    EXPECT_EQ(doc.base->GetEchelle().Get(), 50);
    EXPECT_EQ(doc.base->GetEchelle().Min(), EReel().Min()) << "a new editable value";
    // Beyond version 4: the values of a new base.
    EXPECT_EQ(b.GetIndexPhoto(), 0);
    EXPECT_EQ(b.GetPhoto(), PhotoBase());
    XPoint3 o;
    XVecteur3 n;
    b.GetPlanTravail(&o, &n);
    EXPECT_EQ(n, XVecteur3(0, 0, 1));
    EXPECT_EQ(b.GetValeurDocument(), 0);
    EXPECT_EQ(doc.prefs->GetTriParam()->fTriCalques, 5) << "no settings in the file";
    EXPECT_EQ(gFileEntete.GetFormat(), 3) << "the program's header record comes back";
}

TEST_F(AnnexParam, SettingsOfAnotherSizeArePassedOverAndTheRestIsTaken) {
    DocTest source;
    Change(*source.base);
    std::string fichier = Ecrit(source);
    const Chunk prm8 = Trouve(Chunks(fichier), "PRM8");
    // One byte fewer of settings, with L and the chunk length saying so.
    fichier.erase(prm8.Fin() - 1, 1);
    // Both lengths must drop by one to match the erased byte: the chunk's own, and that of the
    // settings block, stored 214 bytes into the content. The erased byte was the chunk's last, so
    // these offsets have not moved.
    PutLong(fichier, prm8.offset + 4, prm8.longueur - 1);
    PutLong(fichier, prm8.offset + 8 + 214, PreferenceDoc::kTailleBloc - 1);

    DocTest doc(1);
    doc.prefs->GetTriParam()->fTriCalques = 5;
    ASSERT_EQ(Lit(doc, fichier), 0);
    EXPECT_EQ(doc.base->GetValeurDocument(), 1300);
    EXPECT_EQ(doc.base->GetCouleurFond(), 0x405060u);
    EXPECT_EQ(doc.prefs->GetTriParam()->fTriCalques, 5);
    EXPECT_TRUE(doc.alertes.empty());
}

TEST_F(AnnexParam, TheViewsStateIsCollectedBeforeASave) {
    BaseDD base;
    ASSERT_EQ(base.IBaseDD(nullptr, 0, 0), 0);
    SetAnnexparam(base, nullptr, 1200);
    EXPECT_EQ(base.GetValeurDocument(), 1200) << "without a drawing only the tool";
    EXPECT_EQ(base.GetPhoto(), PhotoBase());

    FakeDessin dessin;
    dessin.fIndexPhoto = 2;
    dessin.fCible = XPoint3(1, 2, 3);
    dessin.fObs = XPoint3(10, 20, 30);
    dessin.fDecalage = XPoint2(5, 6);
    dessin.fNumerateur = 3;
    dessin.fDenominateur = 400;
    dessin.fPlanPoint = XPoint3(0, 0, 250);
    dessin.fPlanNormale = XVecteur3(0, 1000, 0);
    // The drawing is not passed by name; DessinNo(0) has to find it, so it must exist before this
    // call. Its fields hold distinct values so that two swapped ones would show in the comparison
    // below.
    SetAnnexparam(base, DessinNo(0), 0);
    EXPECT_EQ(base.GetIndexPhoto(), 2);
    EXPECT_EQ(base.GetPhoto(),
              PhotoBase(XPoint3(1, 2, 3), XPoint3(10, 20, 30), 3, 400, XPoint2(5, 6)));
    XPoint3 o;
    XVecteur3 n;
    base.GetPlanTravail(&o, &n);
    EXPECT_EQ(o, XPoint3(0, 0, 250));
    EXPECT_EQ(n, XVecteur3(0, 1000, 0));
    // The tool value is overwritten even by 0, replacing the 1200 set earlier.
    EXPECT_EQ(base.GetValeurDocument(), 0);
}
