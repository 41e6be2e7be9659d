// Layers and layer settings: stored codes, erased and hidden layers, adding layers, and the
// named sets of layer states applied to the layers.

#include "model/lists/LCalque.h"
#include "model/lists/LReglageCalque.h"

#include "model/services/Questions.h"

#include "foundation/TKorFile.h"

#include "support/HexFixture.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises two lists kept in step by ID: layers, and settings that hold one state value per
// layer. Helpers take an element from a list, copy what they need and unlock, so tests compare
// plain values instead of pointers into the list. Chunks go through in-memory files and are
// compared with hex fixtures in both directions. Dialogs, questions and the document's layer list
// are replaced through static hooks, which outlive a test and therefore have to be reset after it.
constexpr uint32_t kTagCalques = FourCC("CAL1");
constexpr uint32_t kTagReglages = FourCC("RCAL");

// A layer's condition copied out of the list. The displayable member is the raw flag, not the
// combined answer of EstAffichable, and erased comes from EstEffacable; the defaulted comparison
// lets one EXPECT_EQ check all three.
struct Etat {
    int16_t state;
    bool displayable;
    bool erased;
    bool operator==(const Etat&) const = default;
};

Etat EtatOf(LCalque& layers, uint32_t id) {
    auto* layer = layers.GetElement<ECalque>(id);
    // The values are copied before Unlock, because the pointer is only to be used while the list
    // is locked.
    Etat e{layer->GetState(), layer->GetAffichable() != 0, layer->EstEffacable()};
    layers.Unlock();
    return e;
}

// Takes the base list type, so it serves layers and settings alike.
std::string NameOf(Liste& list, uint32_t id) {
    std::string name;
    list.GetElement(id)->GetName(name);
    list.Unlock();
    return name;
}

void SetLayer(LCalque& layers, uint32_t id, int16_t state, uint8_t displayable) {
    auto* layer = layers.GetElement<ECalque>(id);
    layer->SetState(state);
    layer->Affichable(displayable);
    layers.Unlock();
}

// The body of a chunk (after its tag), as a list reader takes it.
template <class L> OSErr ReadChunkBody(L& list, const std::string& chunk) {
    // ReadListe starts after the four tag bytes, so they are dropped here. The tag itself is
    // therefore not checked by these reads.
    return ReadFromBytes(chunk.substr(4), [&](TKorFile* f) { return list.ReadListe(f); });
}

// The result includes the tag, unlike what ReadListe takes. Writing can also change the list: a
// name too long for its field is shortened in memory.
template <class L> std::string ChunkOf(L& list, uint32_t tag) {
    return BytesWrittenBy([&](TKorFile* f) { return list.WriteListe(f, tag); });
}

class LCalqueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(layers.IListe(LCalque::kType, nullptr, 0), 0);
        ASSERT_EQ(settings.IListe(LReglageCalque::kType, nullptr, 0), 0);
    }
    // The hooks are static, and some tests install lambdas that reach this fixture's lists. Left
    // in place, they would act on the next test, or on a list already destroyed.
    void TearDown() override {
        ECalque::ResetCalqueDialog();
        EReglageCalque::ResetReglageDialog();
        LReglageCalque::ResetHooks();
        ResetQuestionWindows();
    }
    // n layers "L1".."Ln", enabled.
    void MakeLayers(int n) {
        // Holds only on an empty list, where IDs are handed out from 1 in order of adding.
        for (int i = 1; i <= n; ++i)
            ASSERT_EQ(layers.AddECalque("L" + std::to_string(i)), uint32_t(i));
    }
    LCalque layers;
    LReglageCalque settings;
};

} // namespace

TEST_F(LCalqueTest, LayersAreStoredWithTheirStateCodes) {
    ASSERT_EQ(layers.AddECalque("Walls"), 1u);
    ASSERT_EQ(layers.AddECalque("Doors"), 2u);
    ASSERT_EQ(layers.AddECalque("Old"), 3u);
    ASSERT_EQ(layers.AddECalque("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), 4u);
    SetLayer(layers, 2, ECalque::kVisible, 0);
    SetLayer(layers, 3, ECalque::kVisible, 0); // erased: stored as 4 whatever its state
    EXPECT_EQ(layers.GetElement(3)->Effacer(), 1);
    layers.Unlock();
    SetLayer(layers, 4, ECalque::kCache, 1);
    // Checked before the chunk is written: all 32 characters are still there. The write leaves 31,
    // which fits a 32-byte field with its closing zero.
    EXPECT_EQ(NameOf(layers, 4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");

    std::string chunk = ChunkOf(layers, kTagCalques);
    EXPECT_EQ(chunk, LoadHexFixture("model/LCalque-four.hex")) << HexDump(chunk);
    EXPECT_EQ(NameOf(layers, 4), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"); // cut by the write
}

TEST_F(LCalqueTest, StoredCodesReadBackAsStatesAndMarks) {
    MakeLayers(1); // replaced by the chunk
    const std::string chunk = LoadHexFixture("model/LCalque-four.hex");
    ASSERT_EQ(ReadChunkBody(layers, chunk), 0);
    ASSERT_EQ(layers.GetNbElem(), 4u);
    EXPECT_EQ(NameOf(layers, 1), "Walls");
    EXPECT_EQ(EtatOf(layers, 1), (Etat{1, true, false}));
    EXPECT_EQ(EtatOf(layers, 2), (Etat{2, false, false}));
    // The displayable flag was cleared before this layer was erased, yet it reads back set: code 4
    // replaces the whole state, so the earlier state and flag are lost.
    EXPECT_EQ(EtatOf(layers, 3), (Etat{4, true, true})); // erased, its state field 4
    EXPECT_EQ(EtatOf(layers, 4), (Etat{3, true, false}));
    // EstAffichable is false for an erased layer even though its raw flag is set, and false for
    // layer 2 because its flag is clear. Layer 4 shows that the kCache state alone does not make
    // it false.
    EXPECT_FALSE(layers.GetElement(3)->EstAffichable());
    EXPECT_FALSE(layers.GetElement(2)->EstAffichable());
    EXPECT_TRUE(layers.GetElement(4)->EstAffichable());
    layers.Unlock();
    EXPECT_EQ(ChunkOf(layers, kTagCalques), chunk);

    // A chunk cut inside a layer is refused; the list keeps what it held.
    EXPECT_NE(ReadChunkBody(layers, chunk.substr(0, chunk.size() - 1)), 0);
    EXPECT_EQ(layers.GetNbElem(), 4u);
}

TEST_F(LCalqueTest, ALayerHoldingElementsCannotBeErased) {
    MakeLayers(2);
    auto* layer = layers.GetElement<ECalque>(1);
    // A non-zero occupation is what makes Effacer refuse, answering 0 and leaving the layer
    // unerased.
    layer->SetOccupation(480);
    EXPECT_EQ(layer->Effacer(), 0);
    EXPECT_FALSE(layer->EstEffacable());
    std::string key;
    // Criterion 4 sorts by occupation, as text padded with spaces to 12 characters. The padding
    // keeps text order equal to numeric order: 90 comes before 480, whereas unpadded "90" would
    // come after "480". Criterion 1 gives the name.
    layer->GetNameForTri(key, 4);
    EXPECT_EQ(key, "         480");
    layer->GetNameForTri(key, 1);
    EXPECT_EQ(key, "L1");
    layers.Unlock();
}

TEST_F(LCalqueTest, ErasedLayersKeepTheirIDsUntilTheEnd) {
    MakeLayers(4);
    for (uint32_t id : {2u, 4u}) {
        layers.GetElement(id)->Effacer();
        layers.Unlock();
    }
    // Only erased layers at the end can go. Removing layer 2 would shift layer 3 to another ID,
    // and settings find their values by layer ID.
    EXPECT_EQ(layers.Compacter(), 0u);
    EXPECT_EQ(layers.GetNbElem(), 3u); // layer 4 dropped, layer 2 kept erased
    EXPECT_TRUE(EtatOf(layers, 2).erased);
}

TEST_F(LCalqueTest, ALayerOfAnotherDatabaseIsFoundByName) {
    MakeLayers(3);
    SetLayer(layers, 2, ECalque::kCache, 1);
    layers.GetElement(3)->Effacer();
    layers.Unlock();

    ECalque from;
    from.SetName("L2");
    from.SetState(ECalque::kVisible);
    // AddElem looks for an unerased layer of the same name and answers its ID without copying
    // anything onto it, so L2 stays kCache although the source is kVisible.
    EXPECT_EQ(layers.AddElem(&from), 2u); // whatever its state
    EXPECT_EQ(EtatOf(layers, 2).state, ECalque::kCache);

    from.SetName("L3"); // erased: not reused
    // The erased L3 keeps its place and its name, so the list then has two layers called L3, one
    // of them erased.
    EXPECT_EQ(layers.AddElem(&from), 4u);
    EXPECT_EQ(NameOf(layers, 4), "L3");
    EXPECT_EQ(EtatOf(layers, 4), (Etat{ECalque::kVisible, true, false}));
    EXPECT_EQ(layers.AddElem(nullptr), 0u);
    EXPECT_EQ(layers.GetLockCount(), 0);
}

TEST_F(LCalqueTest, WithoutTheDialogsAddingLayersAndSettingsIsCancelled) {
    MakeLayers(2);
    EXPECT_EQ(layers.DialAdd(nullptr), 0u);
    EXPECT_EQ(layers.GetNbElem(), 2u);
    // The answer 1 does not mean that a setting was added: a cancelled dialog gives 1 as well, and
    // the count tells them apart. The answer is 0 when no layer list can be found.
    EXPECT_EQ(settings.AddNewLCalque(nullptr, &layers), 1);
    EXPECT_EQ(settings.GetNbElem(), 0u);
    EXPECT_EQ(settings.GetLockCount(), 0);
    // Without a document layer list there is nothing to make a setting of.
    EXPECT_EQ(settings.AddNewLCalque(nullptr), 0);
}

TEST_F(LCalqueTest, NewLayerThroughItsDialog) {
    // Static because the lambdas below capture nothing. They keep their contents if the test is
    // repeated in one process, hence the clearing.
    static std::vector<std::string> offered;
    static std::string answer;
    static std::vector<std::string> questions;
    offered.clear();
    questions.clear();
    // The name comes in as the proposal and goes out as the user's answer; returning true accepts
    // it.
    ECalque::gCalqueDialog = [](TKorDoc*, std::string& name) {
        offered.push_back(name);
        name = answer;
        return true;
    };
    gQuestionWindow1 = [](const std::string& text) { questions.push_back(text); };
    MakeLayers(3);
    layers.GetElement(2)->Effacer();
    layers.Unlock();

    // The first erased layer gives its ID, and the new layer takes its place.
    answer = "Roof";
    EXPECT_EQ(layers.DialAdd(nullptr), 2u);
    // The proposed name carries the ID the layer is about to get: 2 when the erased place is
    // reused, 4 when the layer is appended.
    EXPECT_EQ(offered.back(), "Layer 2");
    EXPECT_EQ(layers.GetNbElem(), 3u);
    EXPECT_EQ(NameOf(layers, 2), "Roof");
    EXPECT_EQ(EtatOf(layers, 2), (Etat{1, true, false}));
    EXPECT_TRUE(layers.IsModified());

    // No erased layer: appended.
    answer = "Stairs";
    EXPECT_EQ(layers.DialAdd(nullptr), 4u);
    EXPECT_EQ(offered.back(), "Layer 4");

    // A name already taken is refused after the question; nothing changes.
    answer = "L3";
    EXPECT_EQ(layers.DialAdd(nullptr), 0u);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].find("\"L3\""), std::string::npos);
    EXPECT_EQ(layers.GetNbElem(), 4u);

    // An empty name is no name.
    answer = "";
    EXPECT_EQ(layers.DialAdd(nullptr), 0u);
    EXPECT_EQ(layers.GetNbElem(), 4u);
    EXPECT_EQ(layers.GetLockCount(), 0);
}

// ---- Layer settings

TEST_F(LCalqueTest, ASettingHoldsTheStatesOfTheLayers) {
    MakeLayers(3);
    SetLayer(layers, 2, ECalque::kVisible, 0);
    SetLayer(layers, 3, ECalque::kCache, 1);

    // The state values lie directly behind the object, so it is built in a buffer big enough for
    // three of them, and SetTailleMax tells it how much it may use. Built by placement new, it
    // needs the explicit destructor call at the end.
    std::vector<unsigned char> room(EReglageCalque::TailleFor(3) + 8);
    auto* setting = ::new (room.data()) EReglageCalque;
    setting->SetTailleMax(EReglageCalque::TailleFor(2));
    EXPECT_EQ(setting->IEReglageCalque("Ground floor", &layers), -1); // room for 2 only
    setting->SetTailleMax(EReglageCalque::TailleFor(3));
    ASSERT_EQ(setting->IEReglageCalque("Ground floor", &layers), 0);
    EXPECT_EQ(setting->GetNbCalques(), 3);
    EXPECT_EQ(setting->GetTaille(), EReglageCalque::TailleFor(3));
    EXPECT_EQ(setting->GetTailleMax(), EReglageCalque::TailleFor(3));
    EXPECT_EQ(*setting->GetCalquePos(1), 1);
    // Each value is the layer's state, plus 8 when its displayable flag is off: kVisible with the
    // flag off gives 2 + 8 = 10, while kCache with the flag on stays 3. Positions are layer IDs
    // and start at 1.
    EXPECT_EQ(*setting->GetCalquePos(2), 10);
    EXPECT_EQ(*setting->GetCalquePos(3), 3);
    EXPECT_EQ(setting->GetCalquePos(0), nullptr);
    EXPECT_EQ(setting->GetCalquePos(4), nullptr);
    setting->~EReglageCalque();
}

TEST_F(LCalqueTest, ASettingOfThreeLayersAppliedToFiveHidesTheOtherTwo) {
    MakeLayers(3);
    SetLayer(layers, 1, ECalque::kVisible, 1);
    SetLayer(layers, 2, ECalque::kActif, 0);
    SetLayer(layers, 3, ECalque::kCache, 1);
    EReglageCalque::gReglageDialog = [](TKorDoc*, std::string&) { return true; };
    ASSERT_EQ(settings.AddNewLCalque(nullptr, &layers), 1);
    ASSERT_EQ(settings.GetNbElem(), 1u);

    ASSERT_EQ(layers.AddECalque("L4"), 4u);
    ASSERT_EQ(layers.AddECalque("L5"), 5u);
    // All five layers are moved away from the stored states first, so that what is found
    // afterwards comes from the setting. Layer 5 starts with its flag off to show that a layer
    // beyond the setting gets the flag back on as well as kCache.
    for (uint32_t id = 1; id <= 5; ++id)
        SetLayer(layers, id, ECalque::kActif, id == 5 ? 0 : 1);

    // The direction is easy to mistake: GetState writes the setting's values into the layers, and
    // SetState takes the layers' states into the setting.
    settings.GetElement<EReglageCalque>(1)->GetState(&layers);
    settings.Unlock();
    EXPECT_EQ(EtatOf(layers, 1), (Etat{ECalque::kVisible, true, false}));
    EXPECT_EQ(EtatOf(layers, 2), (Etat{ECalque::kActif, false, false}));
    EXPECT_EQ(EtatOf(layers, 3), (Etat{ECalque::kCache, true, false}));
    EXPECT_EQ(EtatOf(layers, 4), (Etat{ECalque::kCache, true, false}));
    EXPECT_EQ(EtatOf(layers, 5), (Etat{ECalque::kCache, true, false}));

    // Storing the states again stores only the three layers the setting holds.
    SetLayer(layers, 1, ECalque::kActif, 0);
    auto* setting = settings.GetElement<EReglageCalque>(1);
    setting->SetState(&layers);
    EXPECT_EQ(setting->GetNbCalques(), 3);
    // kActif with the flag off: 1 + 8 = 9.
    EXPECT_EQ(*setting->GetCalquePos(1), 9);
    settings.Unlock();
}

TEST_F(LCalqueTest, NewSettingThroughItsDialog) {
    MakeLayers(2);
    static int docTag = 0;
    static LCalque* docLayers = nullptr;
    docLayers = &layers;
    // Only an address to compare with; nothing here reads through it as a document.
    TKorDoc* doc = reinterpret_cast<TKorDoc*>(&docTag);
    LReglageCalque::gDocCalques = [](TKorDoc* d) {
        return d == reinterpret_cast<TKorDoc*>(&docTag) ? docLayers : nullptr;
    };
    EReglageCalque::gReglageDialog = [](TKorDoc*, std::string& name) {
        EXPECT_EQ(name, "");
        name = "Plan";
        return true;
    };
    EXPECT_EQ(settings.AddNewLCalque(doc), 1);
    ASSERT_EQ(settings.GetNbElem(), 1u);
    EXPECT_EQ(NameOf(settings, 1), "Plan");
    auto* setting = settings.GetElement<EReglageCalque>(1);
    EXPECT_EQ(setting->GetNbCalques(), 2);
    EXPECT_EQ(setting->GetTaille(), EReglageCalque::TailleFor(2));
    settings.Unlock();
    EXPECT_EQ(settings.GetLockCount(), 0);
    EXPECT_EQ(layers.GetLockCount(), 0);
}

TEST_F(LCalqueTest, SettingsAreStoredWithTheirValues) {
    const std::string chunk = LoadHexFixture("model/LReglageCalque-two.hex");
    ASSERT_EQ(ReadChunkBody(settings, chunk), 0);
    ASSERT_EQ(settings.GetNbElem(), 2u);
    EXPECT_EQ(NameOf(settings, 1), "Ground floor");
    EXPECT_EQ(NameOf(settings, 2), "UnNamed Layer Setting");
    auto* first = settings.GetElement<EReglageCalque>(1);
    EXPECT_EQ(first->GetNbCalques(), 3);
    EXPECT_EQ(first->GetTaille(), EReglageCalque::TailleFor(3)); // cut to its values
    EXPECT_EQ(*first->GetCalquePos(2), 10);
    // A setting without values is still a valid element, with the size of zero states.
    EXPECT_EQ(settings.GetElement<EReglageCalque>(2)->GetTaille(), EReglageCalque::TailleFor(0));
    settings.Unlock();
    // DoNeedDiskSpace adds to the count it is given, so it starts at 0. The total covers the tag
    // too, since it must equal the whole chunk.
    int32_t need = 0;
    settings.DoNeedDiskSpace(need);
    EXPECT_EQ(need, int32_t(chunk.size()));
    EXPECT_EQ(ChunkOf(settings, kTagReglages), chunk);

    // Made in memory, the same two settings write the same chunk.
    LReglageCalque made;
    ASSERT_EQ(made.IListe(LReglageCalque::kType, nullptr, 0), 0);
    MakeLayers(3);
    SetLayer(layers, 2, ECalque::kVisible, 0);
    SetLayer(layers, 3, ECalque::kCache, 1);
    EReglageCalque::gReglageDialog = [](TKorDoc*, std::string& name) {
        name = "Ground floor";
        return true;
    };
    ASSERT_EQ(made.AddNewLCalque(nullptr, &layers), 1);
    // An empty layer list and a dialog that accepts without giving a name produce the second
    // setting of the fixture: no values and the default name.
    LCalque none;
    ASSERT_EQ(none.IListe(LCalque::kType, nullptr, 0), 0);
    EReglageCalque::gReglageDialog = [](TKorDoc*, std::string&) { return true; };
    ASSERT_EQ(made.AddNewLCalque(nullptr, &none), 1);
    EXPECT_EQ(ChunkOf(made, kTagReglages), chunk);
}

TEST_F(LCalqueTest, ASettingClaimingMoreStatesThanFitIsAReadError) {
    const std::string good = LoadHexFixture("model/LReglageCalque-two.hex");
    ASSERT_EQ(ReadChunkBody(settings, good), 0);
    // The offset counts from the tag: 4 bytes of tag, 4 of length and 4 for the number of
    // settings, then the 32-byte name.
    const size_t countAt = 12 + 32; // the first setting's count
    // Overwrites the count in a fresh copy, low byte first: 1000 becomes E8 03 00 00.
    auto withCount = [&](int32_t n) {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[countAt + size_t(i)] = char((uint32_t(n) >> (8 * i)) & 0xFF);
        return b;
    };
    // Two negative counts, one just above the limit of 32000, and two within the limit but beyond
    // the three values stored, 4 being too many by one.
    for (int32_t n : {-1, INT32_MIN, 32001, 4, 1000}) {
        SCOPED_TRACE(n);
        EXPECT_NE(ReadChunkBody(settings, withCount(n)), 0);
        EXPECT_EQ(settings.GetNbElem(), 2u); // kept
        EXPECT_EQ(NameOf(settings, 1), "Ground floor");
    }

    // The most a setting holds: 32000 states.
    std::string big = "LACR";
    // Appends low byte first, the same order that makes the tag RCAL appear as LACR.
    auto put32 = [&](int32_t v) {
        for (int i = 0; i < 4; ++i)
            big += char((uint32_t(v) >> (8 * i)) & 0xFF);
    };
    // The length covers what follows it: 4 for the number of settings, 36 for name and count, and
    // 32000 values of 2 bytes, 64040 in all.
    put32(4 + 36 + 64000);
    put32(1);
    big += std::string("Big") + std::string(29, '\0');
    put32(32000);
    for (int i = 0; i < 32000; ++i)
        big += std::string{char(i % 3 + 1), '\0'};
    ASSERT_EQ(ReadChunkBody(settings, big), 0);
    auto* setting = settings.GetElement<EReglageCalque>(1);
    EXPECT_EQ(setting->GetNbCalques(), 32000);
    EXPECT_EQ(*setting->GetCalquePos(32000), 2); // 31999 % 3 + 1
    settings.Unlock();
}
