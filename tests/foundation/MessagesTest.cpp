/*
 * Checks numbered message lists: entries count from 1, number 0 gives an empty string, and numbers
 * past the end give a fixed fallback text. Tests replace lists through resource overrides, and the
 * fixture undoes these and releases the loaded messages after each test.
 */
#include "foundation/Messages.h"
#include "foundation/ResSTR.h"

#include "platform/resources/Resources.h"

#include <gtest/gtest.h>

namespace res = platform::resources;

class MessagesTest : public testing::Test {
protected:
    void TearDown() override {
        res::ResetOverrides();
        ReleaseMessages();
    }
};

TEST_F(MessagesTest, LineBoundsOfAList) {
    res::OverrideStringList(3000, std::vector<std::string>{"one", "two", std::string(300, 'z')});
    ResSTR list(3000);
    EXPECT_EQ(list.GetNbMax(), 3);
    EXPECT_EQ(list.Line(0), "");
    EXPECT_EQ(list.Line(2), "two");
    // The 300-character entry comes back cut to 255 characters.
    EXPECT_EQ(list.Line(3).size(), 255u);
    EXPECT_EQ(list.Line(4), "Undefined Message");
    EXPECT_EQ(list.Line(-1), "Undefined Message"); // taken as 65535
}

TEST_F(MessagesTest, MissingListIsEmpty) {
    ResSTR missing(3001);
    EXPECT_EQ(missing.GetNbMax(), 0);
    EXPECT_EQ(missing.Line(0), "");
    EXPECT_EQ(missing.Line(1), "Undefined Message");
}

TEST_F(MessagesTest, ApplicationListsComeFromTheResources) {
    ASSERT_TRUE(InitMessages());
    EXPECT_FALSE(GetKorMessage(305).empty());
    EXPECT_NE(GetKorMessage(305), "Undefined Message");
    EXPECT_EQ(GetKorMessage(32000), "Undefined Message");
    EXPECT_EQ(FormatKorMessage(232, 3).find("3") != std::string::npos, true);
    EXPECT_EQ(GetKorNbFoncMessage(), gFoncMess->GetNbMax());
}

TEST_F(MessagesTest, FormattingTakesOnlyASingleInteger) {
    res::OverrideStringList(kGeneralMessages,
                            std::vector<std::string>{"Layer %d", "%s and %d", "100%"});
    // Drops any lists already loaded, so that the lookups below read the override; they work
    // without a call to InitMessages.
    ReleaseMessages();
    EXPECT_EQ(FormatKorMessage(1, 12), "Layer 12");
    // Two conversions but one integer argument: the text comes back unformatted.
    EXPECT_EQ(FormatKorMessage(2, 12), "%s and %d");
    EXPECT_EQ(FormatKorMessage(3, 12), "100%");
}
