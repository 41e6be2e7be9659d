/*
 * Checks that section definitions keep their bytes on disk and that adding one by dialog takes the
 * right parameters. Lists and single definitions are written to byte strings, compared with a
 * fixture or with the parameters' own bytes, then read back and written again. The dialog test
 * drives DialAdd through static hooks giving the document's settings, the chosen name and the
 * answer to a question, each set before the call that needs it. Every GetElement is followed by
 * Unlock before the list's next operation.
 */
#include "StyleTestSupport.h"

#include "model/lists/CoupeListe.h"
#include "model/settings/CoupeParam.h"
#include "model/lists/ElemCoupe.h"
#include "model/settings/PersParam.h"

#include <gtest/gtest.h>

namespace {

// Expects a fresh list: it is initialised here, then given one definition, "Standard", at index 1.
CoupeListe& Defaults(CoupeListe& list) {
    list.IListe(CoupeListe::kType, nullptr, 0);
    EXPECT_EQ(list.AjouterCoupeDefaut(), 0);
    return list;
}

std::string ParamBytes(const CoupeParam& p) {
    return BytesWrittenBy([&](TKorFile* f) { return p.Write(f); });
}

TEST(SectionDefinitions, NewDocumentListIsItsHandWrittenChunkAndReadsBack) {
    CoupeListe list;
    Defaults(list);
    EXPECT_EQ(ListNames(list), "Standard");
    EXPECT_EQ(list.GetElement(1)->GetID(), 1u);
    list.Unlock();
    const std::string fixture = LoadHexFixture("model/CoupeListe-defaut.hex");
    std::string bytes = ChunkBytes(list, CoupeListe::kTag);
    EXPECT_EQ(bytes, fixture) << HexDump(bytes);

    CoupeListe read;
    // Starts at -1, so the 0 expected below must come from the read, which has to use up the whole
    // chunk.
    int32_t left = -1;
    ASSERT_EQ(ReadChunkBytes(read, fixture, &left), 0);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(ChunkBytes(read, CoupeListe::kTag), fixture);
}

TEST(SectionDefinitions, MarksNameAndParametersTravelWithTheDefinition) {
    CoupeParam param;
    param.fNbPlans = EShort(3);
    param.fModeTr[2] = 2;
    ElemCoupe coupe;
    EXPECT_EQ(coupe.IElemCoupe("A rather long section definition name", &param), 0);
    coupe.SetMarque2(7);
    coupe.Effacer();
    // The two marks come first and the parameters start at byte 34, so a record of 455 bytes holds
    // 421 bytes of parameters.
    EXPECT_EQ(StoredSize(coupe), 34 + CoupeParam::kDiskSize);
    std::string bytes = RecordBytes(coupe);
    ASSERT_EQ(bytes.size(), 455u);
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x01\x07", 2));
    EXPECT_EQ(bytes.substr(34), ParamBytes(param));

    ElemCoupe read;
    int32_t left = -1;
    // The extra "+" must be the one byte left over: reading stops exactly at the end of the
    // record.
    ASSERT_EQ(ReadRecord(read, bytes + "+", &left), 0);
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(read.EstEffacable());
    EXPECT_EQ(read.GetMarque2(), 7);
    std::string name;
    read.GetName(name);
    EXPECT_EQ(name, "A rather long section definitio");
    EXPECT_EQ(read.GetParam().GetNbPlans(), 3);
    EXPECT_EQ(read.GetParam().fModeTr[2], 2);
    EXPECT_EQ(RecordBytes(read), bytes);

    // A chunk cut inside a definition is refused and the list keeps what it held.
    CoupeListe list;
    Defaults(list);
    CoupeListe other;
    other.AddCoupeListe("One", &param);
    other.AddCoupeListe("Two", &param);
    std::string chunk = ChunkBytes(other, CoupeListe::kTag);
    // 100 bytes are less than one 455-byte record, so "One" is still whole in the cut chunk, yet
    // it must not reach the list.
    EXPECT_NE(ReadChunkBytes(list, chunk.substr(0, chunk.size() - 100)), 0);
    EXPECT_EQ(ListNames(list), "Standard");
    EXPECT_EQ(ReadChunkBytes(list, chunk), 0);
    EXPECT_EQ(ListNames(list), "One|Two");
}

TEST(SectionDefinitions, DialogAdditionNamesANewDefinitionOrReplacesParameters) {
    HooksGuard guard;
    CoupeListe list;
    Defaults(list);
    // Neither the name dialog nor the definition's own dialog is installed: both cancel.
    EXPECT_EQ(list.DialAdd(nullptr), 0u);
    EXPECT_EQ(list.GetElement(1)->Edit(nullptr), 0);
    list.Unlock();
    EXPECT_EQ(list.GetNbElem(), 1u);

    // The document's settings: its section parameters and current definition 1, whose
    // parameters differ from them.
    static CoupeParam gDocParam;
    // Static because the hook lambdas capture nothing and can only name variables of static
    // storage.
    static PersParam gPers;
    gDocParam.fModeTr[0] = 9;
    gPers.fCoupe = EUShort(2); // no such definition yet: the document's parameters are taken
    gReglagesDoc = [](TKorDoc*) {
        ReglagesDoc r;
        r.fPers = &gPers;
        r.fCoupe = &gDocParam;
        return r;
    };
    static std::string gName;
    ElemListe::gNameDialog = [](TKorDoc*, std::string& name) {
        EXPECT_EQ(name, "New cut");
        if (!gName.empty()) name = gName;
        return true;
    };
    // The own dialog must not be the one used.
    ElemCoupe::gEditDialog = [](TKorDoc*, ElemCoupe&) {
        ADD_FAILURE() << "the definition's own dialog was opened";
        return false;
    };
    gName.clear();
    EXPECT_EQ(list.DialAdd(nullptr), 2u);
    EXPECT_EQ(ListNames(list), "Standard|New cut");
    EXPECT_EQ(list.GetElement<ElemCoupe>(2)->GetParam().fModeTr[0], 9);
    list.Unlock();

    // Current definition 2 exists now: its parameters are taken over the document's.
    list.GetElement<ElemCoupe>(2)->GetParam().fModeTr[0] = 5;
    list.Unlock();
    gName = "Standard";
    QuestionsVues::Install();
    QuestionsVues::gReponse = kQuestionAnnuler;
    // The name is taken, so question 220 is asked; cancelling returns 0 and "Standard" keeps its
    // own value 3.
    EXPECT_EQ(list.DialAdd(nullptr), 0u);
    EXPECT_EQ(QuestionsVues::gTexte, FormatQuestion(220, "Standard"));
    EXPECT_EQ(list.GetElement<ElemCoupe>(1)->GetParam().fModeTr[0], 3);
    list.Unlock();

    QuestionsVues::gReponse = kQuestionOK;
    // On OK the existing definition's index 1 is returned and no element is added; its 3 becomes
    // the 5 of current definition 2, not the document's 9.
    EXPECT_EQ(list.DialAdd(nullptr), 1u);
    EXPECT_EQ(list.GetNbElem(), 2u);
    EXPECT_EQ(list.GetElement<ElemCoupe>(1)->GetParam().fModeTr[0], 5);
    list.Unlock();
    // The answer is static and outlives this test, so it is left at cancel rather than OK.
    QuestionsVues::gReponse = kQuestionAnnuler;
}

TEST(SectionDefinitions, QuestionsWithoutTheirWindows) {
    HooksGuard guard;
    EXPECT_EQ(FormatQuestion(222, "H45-100"), "The name \"H45-100\" is already used.");
    EXPECT_EQ(Question2(220, "Standard"), kQuestionAnnuler);
    Question1(222, "nothing is shown");
}

} // namespace
