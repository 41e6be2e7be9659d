// Messages, alerts, deferred alerts, the session log, the journal, sounds, the Option key and
// timing texts.

#include "support/app/Harness.h"

#include "app/KorFormat.h"
#include "app/KorMessages.h"
#include "app/PrecTime.h"
#include "foundation/Messages.h"
#include "foundation/ResSTR.h"
#include "model/services/Questions.h"
#include "model/settings/PreferenceApp.h"

#include "platform/events/KeyMap.h"
#include "platform/framework/TEventLoop.h"
#include "platform/resources/Resources.h"
#include "platform/system/Locale.h"
#include "platform/system/Sound.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

struct FormatCase {
    const char* format;
    std::vector<KorFormatArg> args;
    const char* expected;
};

std::string Format(const FormatCase& c) {
    // The cases hold up to three arguments.
    const auto& a = c.args;
    switch (a.size()) {
    case 0:
        return KorFormat(c.format, {});
    case 1:
        return KorFormat(c.format, {a[0]});
    case 2:
        return KorFormat(c.format, {a[0], a[1]});
    default:
        return KorFormat(c.format, {a[0], a[1], a[2]});
    }
}

} // namespace

// Reals are shown with the separator the lengths show (the centimetre's comma).
TEST(KorFormat, ConversionsAreCheckedAgainstTheirArguments) {
    const FormatCase cases[] = {
        {"Layer %d", {7}, "Layer 7"},
        {"%ld / %ld", {1, 100}, "1 / 100"},
        {"( %s / %.1lf / %.1lf )", {"R", 2.25, 10.0}, "( R / 2,2 / 10,0 )"},
        {"%5.2f|%-4d|%04d", {3.14159, 7, 42}, " 3,14|7   |0042"},
        {"%x %X %o %u", {255, 255, 8}, "ff FF 10 %u"},
        {"%lx", {-1}, "ffffffff"}, // a long of the system is 32 bits
        {"%c%c", {'o', 'k'}, "ok"},
        {"100%% sure", {}, "100% sure"},
        {"The name \"%s\"", {"Wall"}, "The name \"Wall\""},
        // Mismatches are written as they stand; each conversion keeps its place's argument.
        {"%s and %d", {5, "x"}, "%s and %d"},
        {"%d then %s", {"x", "y"}, "%d then y"},
        {"%d %d", {1}, "1 %d"},
        {"%d", {1, 2, 3}, "1"},
        {"%f", {3}, "%f"},
        // What the formatter does not take, and flags or precisions undefined for a conversion.
        {"%n|%p|%*d", {1, 2, 3}, "%n|%p|%*d"},
        {"%1000d", {1}, "%1000d"},
        {"%.2c", {'a'}, "%.2c"},
        {"%#s|%+s", {"a", "b"}, "a|b"},
        {"end %", {}, "end %"},
        {"%l", {1}, "%l"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c), c.expected) << c.format;
    EXPECT_EQ(KorFormat("%s", {std::string(300, 'a')}).size(), 255u);
    EXPECT_EQ(KorFormat("%s", {std::string(300, 'a')}, 1000).size(), 300u);
}

TEST(Messages, LookupAndAlertWithArguments) {
    Harness h;
    EXPECT_EQ(GetKorMessage(232), "Layer %d");
    EXPECT_EQ(GetKorMessage(int16_t(gMess->GetNbMax() + 1)), ResSTR::fUndefined);
    EXPECT_EQ(GetKorMessage(-5), ResSTR::fUndefined);
    EXPECT_EQ(GetKorFoncMessage(int16_t(gFoncMess->GetNbMax() + 1)), ResSTR::fUndefined);

    Alerte(222, "Wall");
    Alerte(232, 3);
    Alerte(232, "three"); // a text for a number: shown unformatted
    ASSERT_EQ(h.alerts.shown.size(), 3u);
    EXPECT_EQ(h.alerts.shown[0].id, 1000);
    EXPECT_EQ(h.alertTexts(), (std::vector<std::string>{"The name \"Wall\" is already used.",
                                                        "Layer 3", "Layer %d"}));
    EXPECT_EQ(h.alerts.shown[1].texts[1], "");
    EXPECT_EQ(gPrintMessageBuffer, "Layer %d");
    // A message past the list.
    Alerte(30000);
    EXPECT_EQ(h.alertTexts().back(), ResSTR::fUndefined);
    // A long text is cut at 255 characters.
    Alerte(222, std::string(400, 'x'));
    EXPECT_EQ(h.alertTexts().back().size(), 255u);
}

TEST(Messages, DeferredAlertsWaitForTheLoopAndRunInOrder) {
    Harness h;
    PostAlerteCommand(222);
    PostAlerteStrCommand(std::string(600, 'y'));
    PostAlerteStrCommand("last");
    EXPECT_TRUE(h.modal.posed.empty());
    auto pending = gDispatcher->Pending();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].first, kCommandAlerte);

    // Not inside a nested loop.
    gDispatcher->EnterNestedLoop();
    EXPECT_FALSE(h.drain());
    EXPECT_TRUE(h.modal.posed.empty());
    gDispatcher->LeaveNestedLoop();

    // Each in the one-button question window, whose text holds 511 characters at most.
    EXPECT_TRUE(h.drain());
    const std::vector<int32_t> poses(3, 1056);
    EXPECT_EQ(h.modal.posed, poses);
    ASSERT_EQ(h.modal.questions.size(), 3u);
    EXPECT_EQ(h.modal.questions[0], "The name \"\" is already used.");
    EXPECT_EQ(h.modal.questions[1], std::string(511, 'y'));
    EXPECT_EQ(h.modal.questions[2], "last");
}

TEST(Messages, StatusTextGoesToTheInstalledWriterOnly) {
    Harness h;
    EXPECT_EQ(PrintMessage("%d elements", 3), 0); // no writer: nowhere
    static std::string shown;
    gStatusWriter = [](const std::string& text) { shown = text; };
    PrintMessage("%d elements, %s", 3, "done");
    EXPECT_EQ(shown, "3 elements, done");
}

TEST(SessionLog, StartsWithTheSessionLineThenOneLinePerOutput) {
    Harness h;
    CloseSessionLog(); // a new session for this test
    EXPECT_EQ(KorPrintf("value %d", 12), 8);
    EXPECT_EQ(KorPrintf("%s", "second"), 6);
    std::string bytes = ReadFileBytes(h.preferences() / "KOR.OUT");
    EXPECT_EQ(bytes, "Session : Thu Mar  5 09:07:42 2026 \r\nvalue 12\r\nsecond\r\n");
}

TEST(SessionLog, AFailedOpenIsRetriedByAppendingWithoutSessionLine) {
    Harness h;
    CloseSessionLog();
    // A folder where the log should be: it cannot be opened.
    std::filesystem::remove(h.preferences() / "KOR.OUT");
    std::filesystem::create_directory(h.preferences() / "KOR.OUT");
    EXPECT_EQ(KorPrintf("lost"), 0);
    std::filesystem::remove(h.preferences() / "KOR.OUT");
    EXPECT_EQ(KorPrintf("kept"), 4);
    EXPECT_EQ(ReadFileBytes(h.preferences() / "KOR.OUT"), "kept\r\n");
}

TEST(Journal, LineHoldsDateMessageAndQuotedPath) {
    Harness h;
    WriteJournalES("Disk:Projects:House", "Read");
    WriteJournalES({}, "Only a message");
    WriteJournalES("Disk:Only a path", {});
    auto lines = h.journal();
    ASSERT_EQ(lines.size(), 4u); // after "Launch KOR"
    EXPECT_EQ(lines[1], "05/03/2026-09:07:42\tRead \"Disk:Projects:House\"\t");
    EXPECT_EQ(lines[2], "05/03/2026-09:07:42\tOnly a message ");
    EXPECT_EQ(lines[3], "05/03/2026-09:07:42\t\"Disk:Only a path\"\t");
}

TEST(Sound, KindsToSoundIds) {
    namespace ps = platform::system;
    const std::pair<uint32_t, int16_t> cases[] = {
        {0x10000, ps::kSoundIdBeep},
        {0x20000, 0},
        {0x30000, 133},
        {0x40000, 131},
        {0x50000, 130},
        {0x60000, 134},
        {0x90000, 128},
        {0x70000, 132},
        {0, 132},
        {0x80000, 132},
        {0x20001, 132},
    };
    for (auto [kind, id] : cases)
        EXPECT_EQ(ps::SoundIdForKind(kind), id) << std::hex << kind;
    // Every sound id a kind names is a resource of the application.
    for (auto [kind, id] : cases) {
        if (id == ps::kSoundIdBeep) continue;
        EXPECT_TRUE(platform::resources::File("sounds/" + std::to_string(id) + ".wav")) << id;
    }
    Harness h;
    MessageSonore(0x30000);
    MessageSonore(0x10000);
    EXPECT_EQ(h.sounds.kinds, (std::vector<uint32_t>{0x30000, 0x10000}));
}

TEST(OptionKey, PreferenceInvertsIt) {
    Harness h;
    namespace ev = platform::events;
    for (bool invert : {false, true})
        for (bool down : {false, true}) {
            gPref->fOption = invert;
            ev::SetKeyDown(ev::kKeyOption, down);
            EXPECT_EQ(IsKorOptionKeyDown(), down != invert) << invert << down;
        }
}

TEST(PrecTime, DurationTextsByTheirLargestUnit) {
    const std::pair<uint64_t, const char*> cases[] = {
        {(2 * 3600 + 5 * 60 + 3) * 1000000ull + 270000, "2 h 5 mn 3 s 27 ''"},
        {3600000000ull, "1 h 0 mn 0 s 0 ''"},
        {60000000ull + 10000, "1 mn 0 s 1 ''"},
        {59999999ull, "59 s 99 ''"},
        {1000000ull, "1 s 0 ''"},
        {500000ull, "50 ''"},
        {9999ull, "0 ''"},
        {0ull, "0 ''"},
        {(100000ull * 3600 + 1) * 1000000ull, "100000 h 0 mn 1 s 0 ''"},
    };
    for (auto [us, text] : cases) {
        UnsignedWide t{uint32_t(us >> 32), uint32_t(us)};
        EXPECT_EQ(PrecTimeFormat(&t), text) << us;
    }
}

// The times a user reads: seconds to the tenth, rounded to the nearest, with the separator of
// the user's locale; minutes from 60 s on, hours (whole seconds) from 3600 s on.
TEST(PrecTime, ReadableDurationsInTheUsersLocale) {
    const struct {
        uint64_t us;
        const char* point;
        const char* virgule;
    } cases[] = {
        {0ull, "0.0 s", "0,0 s"},
        {49999ull, "0.0 s", "0,0 s"},
        {50000ull, "0.1 s", "0,1 s"},
        {230000ull, "0.2 s", "0,2 s"},
        {12345678ull, "12.3 s", "12,3 s"},
        {59960000ull, "1 min 0.0 s", "1 min 0,0 s"},
        {(2 * 60 + 5) * 1000000ull + 270000, "2 min 5.3 s", "2 min 5,3 s"},
        {3599960000ull, "1 h 0 min 0 s", "1 h 0 min 0 s"},
        {(2 * 3600 + 5 * 60 + 3) * 1000000ull + 500000, "2 h 5 min 4 s", "2 h 5 min 4 s"},
    };
    for (const char* separateur : {".", ","}) {
        platform::system::OverrideDecimalSeparator(separateur);
        for (const auto& c : cases) {
            UnsignedWide t{uint32_t(c.us >> 32), uint32_t(c.us)};
            EXPECT_EQ(PrecTimeLisible(&t), separateur[0] == '.' ? c.point : c.virgule) << c.us;
        }
    }
    platform::system::OverrideDecimalSeparator(std::nullopt);
}

TEST(PrecTime, DifferenceBorrowsFromTheHighHalf) {
    UnsignedWide start{1, 0xFFFFFFF0u}, end{2, 0x10u}, d;
    PrecTimeDiff(&start, &end, &d);
    EXPECT_EQ(d.hi, 0u);
    EXPECT_EQ(d.lo, 0x20u);
    UnsignedWide a, b;
    GetPrecTime(&a);
    GetPrecTime(&b);
    PrecTimeDiff(&a, &b, &d);
    EXPECT_LT(d.hi, 1u); // readings move forward
}

TEST(TextStyle, SevenStyleBitsKept) {
    EXPECT_EQ(ToStyleTexteSysteme(0), 0);
    EXPECT_EQ(ToStyleTexteSysteme(1 | 4 | 64), 1 | 4 | 64);
    EXPECT_EQ(ToStyleTexteSysteme(int16_t(0xFF80)), 0);
    EXPECT_EQ(ToStyleTexteSysteme(int16_t(0x01FF)), 0x7F);
}

// The questions and message-line texts of the program's own messages are never blank: a window
// with buttons and no question, or an empty message line, tells the user nothing. The name a
// question is about goes into its text; the element counts fill every conversion.
TEST(Messages, EveryQuestionAndNoticeHasItsText) {
    Harness h;
    struct Cas {
        int16_t numero;
        const char* argument;
        const char* attendu;
    };
    const Cas cas[] = {
        {4, "", "memory"},
        {6, "", "printer"},
        {8, "", "printer"},
        {26, "Kitchen.kor", "\"Kitchen.kor\" cannot be found"},
        {27, "Kitchen.kor", "\"Kitchen.kor\""},
        {175, "", "tool"},
        {178, "", "select"},
        {183, "", "construction histories"},
        {186, "", "layer"},
        {229, "", "into this drawing"},
        {230, "", "out of this drawing"},
        {283, "", "Missing"},
        {314, "", "library"},
        {315, "", "library"},
    };
    for (const Cas& c : cas) {
        const std::string texte = FormatQuestion(c.numero, c.argument);
        EXPECT_NE(texte.find(c.attendu), std::string::npos) << c.numero << ": " << texte;
        EXPECT_EQ(texte.find("%s"), std::string::npos) << c.numero;
    }
    const std::string comptes =
        KorFormat(GetKorMessage(330), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    EXPECT_EQ(comptes, "Blocks 1, openings 2, segments 3, circles 4, texts 5, dimensions 6, "
                       "3D accessories 7, door frames 8, contours 9, rooms 10, meshes 11, "
                       "joins 12.");
}
