#include "common/runner.h"

#include <gtest/gtest.h>

#include "common/headless.h"

namespace dietrix {
namespace {

// What a receiving program found of each tier.
struct Found {
    bool tier1 = false;
    bool tier2 = false;
    bool tier3 = false;
};

// The sender fills every tier it holds and hands over; the receiver notes what is left.
Found handOver(int senderTiers, int receiverTiers) {
    Found found;
    ProgramRegistry registry;
    registry.add({"sender", senderTiers, [](Session& s) {
                      s.area.tier1.programTitles[0] = "held";
                      s.area.tier2.analysisCommandTail = "held";
                      s.area.tier3 = std::make_unique<WorkingState>();
                      s.area.tier3->requestCode = 19;
                      return std::string("receiver");
                  }});
    registry.add({"receiver", receiverTiers, [&found](Session& s) {
                      found.tier1 = s.area.tier1.programTitles[0] == "held";
                      found.tier2 = s.area.tier2.analysisCommandTail == "held";
                      found.tier3 = s.area.tier3 && s.area.tier3->requestCode == 19;
                      return std::string();
                  }});
    HeadlessTerminal terminal(parseKeyScript(""), nullptr, false);
    Session session(terminal, Options{}, registry);
    runPrograms(session, "sender");
    return found;
}

// The receiver keeps the tiers that both it and the sender hold; every further tier of its own
// arrives empty. Written out case by case, so that a change of the rule shows here.
TEST(TierRule, TheReceiverKeepsOnlyTheTiersBothHold) {
    struct Case {
        int sender, receiver;
        Found expected;
    };
    const Case cases[] = {
        {3, 3, {true, true, true}},   {3, 2, {true, true, false}},  {3, 1, {true, false, false}},
        {2, 3, {true, true, false}},  {2, 2, {true, true, false}},  {2, 1, {true, false, false}},
        {1, 3, {true, false, false}}, {1, 2, {true, false, false}}, {1, 1, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sender holds " + std::to_string(c.sender) + ", receiver " +
                     std::to_string(c.receiver));
        const Found f = handOver(c.sender, c.receiver);
        EXPECT_EQ(f.tier1, c.expected.tier1);
        EXPECT_EQ(f.tier2, c.expected.tier2);
        EXPECT_EQ(f.tier3, c.expected.tier3);
    }
}

TEST(TierRule, TheFirstProgramFindsTheAreaAsItStands) {
    ProgramRegistry registry;
    bool kept = false;
    registry.add({"first", 3, [&kept](Session& s) {
                      kept = s.area.tier3 && s.area.tier3->requestCode == 18;
                      return std::string();
                  }});
    HeadlessTerminal terminal(parseKeyScript(""), nullptr, false);
    Session session(terminal, Options{}, registry);
    session.area.tier3 = std::make_unique<WorkingState>();
    session.area.tier3->requestCode = 18;
    runPrograms(session, "first");
    EXPECT_TRUE(kept);
}

TEST(TierRule, AHandOverToAProgramNotBuiltIsNotAvailable) {
    ProgramRegistry registry;
    registry.add({"first", 3, [](Session&) { return std::string("missing"); }});
    HeadlessTerminal terminal(parseKeyScript(""), nullptr, false);
    Session session(terminal, Options{}, registry);
    try {
        runPrograms(session, "first");
        FAIL() << "no error";
    } catch (const ProgramNotAvailable& e) {
        EXPECT_EQ(e.name(), "missing");
    }
}

}  // namespace
}  // namespace dietrix
