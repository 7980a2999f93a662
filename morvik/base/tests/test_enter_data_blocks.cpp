/*
 * Tests the block walk over a loaded keyword file. ExtractBlockFromFile takes the instance's lock
 * for a client number and steps through the outer begin/end blocks. ExtractBlockFromBlock and
 * ExtractBlockFromBlockInBlock step through nested blocks inside the current one, and a look-up
 * with a search type reads only inside the scope the walk has left current. Block_Unlock,
 * RewindBlock and RewindBuffer release the lock or reset the walk. Order matters: RewindBuffer and
 * KillEnterData stop while a client holds the lock, so the tests unlock first. The client number
 * comes from a clock source whose uniform random value is fixed.
 */
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/EnterData.h"
#include "base/EnterDataBlocks.h"
#include "base/EnterDataLookups.h"
#include "base/RunTimeClock.h"
#include "base/testsupport/KeywordFileSupport.h"
#include "base/testsupport/MorvikTestSupport.h"

namespace {

using morvik::EnterDataUnset;
using morvik::test::Lines;

const std::string Blocks = Lines({
    "GLOBAL : 1",      // 1
    "<begin>",         // 2
    "NAME : first",    // 3
    "<beginnested>",   // 4
    "X : 1",           // 5
    "<endnested>",     // 6
    "<beginnested>",   // 7
    "X : 2",           // 8
    "<deep> comment",  // 9
    "Y : 3",           // 10
    "</deep>",         // 11
    "<endnested>",     // 12
    "<end>",           // 13
    "<begin>",         // 14
    "NAME : second",   // 15
    "<end>",           // 16
    "   <begin>   ",   // 17
    "NAME : third",    // 18
    "<end>",           // 19
});

// Client numbers come from the random source: 0.5 gives 50000.
class EnterDataBlocks : public morvik::test::KeywordFileTest {
protected:
    // data_ comes from KeywordFileTest, which writes the text to a file and builds the instance
    // from it.
    void SetUp() override { Load(Blocks); }

    // Search type 2, the default here, reads only inside the current outer block. A miss leaves
    // the not-found text, which the walk test expects as "************". The found flag is
    // dropped.
    std::string Name(std::int32_t searchType = 2) {
        std::string name;
        std::int32_t flag = 0;
        morvik::GetData(name, data_, flag, {.SearchType = searchType, .Keyword = "NAME"});
        return name;
    }
    // Search type 1 reads the whole buffer, 2 the current block and 3 the current nested block. A
    // miss in that scope returns NullInteger.
    std::int32_t Value(const char* keyword, std::int32_t searchType) {
        std::int32_t value = 0, flag = 0;
        morvik::GetData(value, data_, flag, {.SearchType = searchType, .Keyword = keyword});
        return value;
    }

    // The uniform random value stays fixed at 0.5 for the fixture's life, so a new lock always
    // gets client number 50000.
    morvik::ScopedClockSources random_{{.UniformRandom = [] { return 0.5; }}};
};
using EnterDataBlocksDeathTest = EnterDataBlocks;

// Holds the four outputs of one extraction, so that a whole result compares in one EXPECT_EQ. The
// defaulted operator== compares it member by member.
struct Found {
    bool found;
    std::int32_t start;
    std::int32_t end;
    std::int32_t status;
    bool operator==(const Found&) const = default;
};

// Google Test finds this through argument-dependent lookup, so a failing Found prints as {found,
// start, end, status}.
void PrintTo(const Found& f, std::ostream* os) {
    *os << "{" << f.found << ", " << f.start << ", " << f.end << ", " << f.status << "}";
}

// Status starts at -1 and the bounds at 0, so a call that leaves an output unwritten shows in the
// result; the refused case expects {false, 0, 0, 10}. The client is passed by reference because
// the call can write a new number into it, as -1 becoming 50000 shows.
Found FromFile(morvik::T_EnterData* data, std::int32_t& client, const char* begin = "<begin>",
               const char* end = "<end>") {
    Found f{false, 0, 0, -1};
    morvik::ExtractBlockFromFile(data, client, begin, end, f.found, &f.start, &f.end, &f.status);
    return f;
}

// With deeper false, this walks <beginnested>/<endnested> pairs inside the current outer block.
// With deeper true, it walks <deep>/</deep> pairs inside the current nested block. The client is
// passed by value here and is only checked against the lock holder.
Found FromBlock(morvik::T_EnterData* data, std::int32_t client, bool deeper = false) {
    Found f{false, 0, 0, -1};
    if (deeper) {
        morvik::ExtractBlockFromBlockInBlock(data, client, "<deep>", "</deep>", f.found, &f.start, &f.end,
                                             &f.status);
    } else {
        morvik::ExtractBlockFromBlock(data, client, "<beginnested>", "<endnested>", f.found, &f.start, &f.end,
                                      &f.status);
    }
    return f;
}

TEST_F(EnterDataBlocks, TheWalkFindsTheBlocksInOrderThenWrapsRound) {
    // -1 is not the holder's number, so the first call takes the lock and writes 50000 into it.
    std::int32_t client = -1;
    struct Step {
        Found found;
        std::string name;
    };
    // Each step gives the expected extraction and the NAME read in the block it leaves current.
    // After the third block, one call finds nothing: it sets both bounds to EnterDataUnset with
    // status 0, and no block is in scope. The following call starts again at the first block.
    const std::vector<Step> steps = {
        {{true, 2, 13, 0}, "first"},
        {{true, 14, 16, 0}, "second"},
        {{true, 17, 19, 0}, "third"},
        {{false, EnterDataUnset, EnterDataUnset, 0}, "************"},  // none left: an empty scope
        {{true, 2, 13, 0}, "first"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(FromFile(data_, client), steps[i].found);
        EXPECT_EQ(client, 50000);
        EXPECT_EQ(Name(), steps[i].name);
    }
    EXPECT_EQ(Value("GLOBAL", 2), morvik::NullInteger);  // outside every block
    EXPECT_EQ(Value("GLOBAL", 1), 1);

    // A second client is refused and moves nothing.
    std::int32_t other = 50001;
    // 50000 still holds the lock, so another number gets status 10. The number and the current
    // bounds stay as they were: the first block, reached again after wrapping round.
    EXPECT_EQ(FromFile(data_, other), (Found{false, 0, 0, 10}));
    EXPECT_EQ(other, 50001);
    EXPECT_EQ(data_->BlockBegin, 2);
    EXPECT_EQ(data_->BlockEnd, 13);

    std::int32_t status = -1;
    // Unlocking by the holder clears the flag and the client number but leaves the bounds.
    // RewindBuffer, which needs the lock released, is what resets them.
    morvik::Block_Unlock(data_, client, &status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(morvik::IsTrue(data_->BlockLockFlag));
    EXPECT_EQ(data_->ClientNumber, EnterDataUnset);
    EXPECT_EQ(data_->BlockBegin, 2);  // the bounds stay
    morvik::RewindBuffer(data_, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(data_->BlockBegin, EnterDataUnset);

    // Now the other client takes the lock under its own new number.
    morvik::ScopedClockSources random({.UniformRandom = [] { return 0.999999999; }});
    // No client holds the lock now, so 50001 takes it and its number is overwritten. The walk
    // starts at the first block because RewindBuffer cleared the bounds.
    EXPECT_EQ(FromFile(data_, other), (Found{true, 2, 13, 0}));
    EXPECT_EQ(other, 99999);
}

TEST_F(EnterDataBlocks, NestedBlocksAreWalkedInsideTheCurrentBlock) {
    std::int32_t client = 0;
    FromFile(data_, client);
    EXPECT_EQ(FromBlock(data_, client), (Found{true, 4, 6, 0}));
    EXPECT_EQ(Value("X", 3), 1);
    EXPECT_EQ(FromBlock(data_, client), (Found{true, 7, 12, 0}));
    EXPECT_EQ(Value("X", 3), 2);
    // The deep walk searches the current nested block, 7-12, and records its start in
    // BlockInBlockInBlockBegin.
    EXPECT_EQ(FromBlock(data_, client, true), (Found{true, 9, 11, 0}));
    EXPECT_EQ(data_->BlockInBlockInBlockBegin, 9);
    // No second deep block exists, so the deep walk reports none with unset bounds; the nested
    // walk then does the same after 7-12.
    EXPECT_EQ(FromBlock(data_, client, true), (Found{false, EnterDataUnset, EnterDataUnset, 0}));
    EXPECT_EQ(FromBlock(data_, client), (Found{false, EnterDataUnset, EnterDataUnset, 0}));
    EXPECT_EQ(FromBlock(data_, client), (Found{true, 4, 6, 0}));  // wraps round

    // RewindBlock with the holder's number starts the nested walk again and
    // keeps the current block.
    FromBlock(data_, client);
    std::int32_t status = -1;
    morvik::RewindBlock(data_, client, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(data_->BlockBegin, 2);
    EXPECT_EQ(data_->BlockEnd, 13);
    EXPECT_EQ(data_->BlockInBlockBegin, EnterDataUnset);
    EXPECT_EQ(FromBlock(data_, client), (Found{true, 4, 6, 0}));

    // The next outer block has no nested block.
    FromFile(data_, client);
    EXPECT_EQ(FromBlock(data_, client), (Found{false, EnterDataUnset, EnterDataUnset, 0}));

    // A client without the lock gets -99 and changes nothing.
    FromFile(data_, client);
    FromFile(data_, client);
    FromFile(data_, client);  // the first block again
    FromBlock(data_, client);
    // Both nested levels check the number, give -99 and leave their outputs at 0;
    // BlockInBlockBegin stays at 4.
    EXPECT_EQ(FromBlock(data_, client + 1), (Found{false, 0, 0, -99}));
    EXPECT_EQ(FromBlock(data_, client + 1, true), (Found{false, 0, 0, -99}));
    EXPECT_EQ(data_->BlockInBlockBegin, 4);
}

TEST_F(EnterDataBlocks, TagsMatchLikeKeywordsExactlyAndBeginWithoutEndIsNoBlock) {
    std::int32_t client = 0;
    // Blanks around the tag arguments are ignored, so they still match the stored "<begin>" and
    // "<end>".
    EXPECT_EQ(FromFile(data_, client, "  <begin>  ", " <end> "), (Found{true, 2, 13, 0}));
    std::int32_t status = 0;
    morvik::Block_Unlock(data_, client, &status);
    morvik::RewindBuffer(data_, &status);
    // Tags compare case-sensitively, so the upper-case tags match nothing and the walk reports no
    // block with status 0.
    EXPECT_EQ(FromFile(data_, client, "<BEGIN>", "<END>"), (Found{false, EnterDataUnset, EnterDataUnset, 0}));
    morvik::Block_Unlock(data_, client, &status);

    // The lock was released just before, which KillEnterData needs.
    morvik::KillEnterData(data_, &status);
    Load(Lines({"<begin>", "A : 1", "<begin>", "B : 2", "<end>"}));
    EXPECT_EQ(FromFile(data_, client), (Found{false, 1, EnterDataUnset, 0}));
    EXPECT_EQ(data_->BlockBegin, 1);
}

// The blocks a whole walk finds, as "begin-end" with the nested blocks of
// each in brackets: each level extracts until no block is found (at most 20
// times, so a walk that never ends shows as a wrong list).
std::string Walk(morvik::T_EnterData* data) {
    std::string blocks;
    std::int32_t client = 0;
    // Each level stops after 20 extractions, because a walk always wraps round to its first block.
    for (int i = 0; i < 20; ++i) {
        const Found outer = FromFile(data, client);
        if (!outer.found) break;
        blocks += std::to_string(outer.start) + "-" + std::to_string(outer.end) + "[";
        for (int j = 0; j < 20; ++j) {
            const Found nested = FromBlock(data, client);
            if (!nested.found) break;
            blocks += std::to_string(nested.start) + "-" + std::to_string(nested.end) + "(";
            for (int k = 0; k < 20; ++k) {
                const Found deep = FromBlock(data, client, true);
                if (!deep.found) break;
                blocks += std::to_string(deep.start) + "-" + std::to_string(deep.end) + " ";
            }
            blocks += ")";
        }
        blocks += "]";
    }
    // Whatever the walk found, its client still holds the lock; releasing it here lets the next
    // case kill the instance.
    std::int32_t status = -1;
    morvik::Block_Unlock(data, client, &status);
    EXPECT_EQ(status, 0);
    return blocks;
}

TEST_F(EnterDataBlocks, WalksOverTagsThatNeverCloseEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string blocks;
    };
    // An empty line list stands for the Blocks text. Stray ends before a begin are skipped, giving
    // 3-5. A nested begin met again before its end gives no nested block, and an outer <end>
    // closes the block before a later <endnested>. Ten thousand nested begins with no end give the
    // outer block and no nested block.
    const std::vector<Case> cases = {
        {"the whole file", {}, "2-13[4-6()7-12(9-11 )]14-16[]17-19[]"},
        {"begin tags only", {"<begin>", "<begin>", "<begin>"}, ""},
        {"an end before any begin", {"<end>", "<end>", "<begin>", "A : 1", "<end>"}, "3-5[]"},
        {"a block that never ends", {"<begin>", "A : 1", "<beginnested>", "<endnested>"}, ""},
        {"a nested begin without its end",  // the nested walk stops there
         {"<begin>", "<beginnested>", "X : 1", "<beginnested>", "<endnested>", "<end>"},
         "1-6[]"},
        {"deep tags that never close",
         {"<begin>", "<beginnested>", "<deep>", "<deep>", "<endnested>", "<end>"},
         "1-6[2-5()]"},
        {"a nested end outside its block", {"<begin>", "<beginnested>", "<end>", "<endnested>"}, "1-3[]"},
        {"ten thousand begin tags in a block",
         [] {
             std::vector<std::string> lines{"<begin>"};
             lines.insert(lines.end(), 10000, "<beginnested>");
             lines.push_back("<end>");
             return lines;
         }(),
         "1-10002[]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t status = 0;
        // The previous case's instance is killed first so that Load builds a new one.
        morvik::KillEnterData(data_, &status);
        Load(c.lines.empty() ? Blocks : Lines(c.lines));
        EXPECT_EQ(Walk(data_), c.blocks);
    }
}

TEST_F(EnterDataBlocks, LockQueriesAndRewindsReportTheirStates) {
    std::int32_t start = 0, end = 0, status = -1;
    // No client holds the lock, so these three calls give status 11.
    morvik::GetBlockSize(data_, 0, start, end, {}, &status);
    EXPECT_EQ(status, 11);  // no lock
    morvik::Block_Unlock(data_, 0, &status);
    EXPECT_EQ(status, 11);
    morvik::RewindBlock(data_, 0, &status);
    EXPECT_EQ(status, 11);

    std::int32_t client = -1;
    // The pointer form takes the lock without a block walk and hands back the drawn number.
    morvik::Block_Lock(data_, &client);  // the number comes back to the caller
    EXPECT_EQ(client, 50000);
    EXPECT_EQ(data_->ClientNumber, 50000);
    FromFile(data_, client);
    FromBlock(data_, client);
    struct SizeCase {
        std::optional<std::int32_t> searchType;
        std::int32_t start, end, status;
    };
    // An absent search type or 2 gives the current outer block, 1 the whole buffer (1-19) and 3
    // the nested block (4-6). Types 0 and 4 give -99 and leave the -5 sentinels.
    for (const SizeCase& c : std::vector<SizeCase>{{{}, 2, 13, 0},
                                                   {2, 2, 13, 0},
                                                   {1, 1, 19, 0},
                                                   {3, 4, 6, 0},
                                                   {0, -5, -5, -99},
                                                   {4, -5, -5, -99}}) {
        start = end = -5;
        morvik::GetBlockSize(data_, client, start, end, c.searchType, &status);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(status, c.status);
    }

    // A non-holder gets 13 from the rewind, and the nested walk stays at 4-6.
    morvik::RewindBlock(data_, client + 1, &status);
    EXPECT_EQ(status, 13);
    EXPECT_EQ(data_->BlockInBlockBegin, 4);

    // Rewinds without a client number need an idle instance.
    morvik::Read_Lock_EnterData(data_);
    // A rewind without a client number gives 7 while a reader holds the instance.
    morvik::RewindBlock(data_, {}, &status);
    EXPECT_EQ(status, 7);
    morvik::RewindBuffer(data_, &status);
    EXPECT_EQ(status, 7);
    morvik::Read_Unlock_EnterData(data_);

    // A write-locked instance is reported by the client-numbered routines;
    // a read-locked one still walks.
    data_->WriteLockFlag = morvik::LogicalTrue;
    morvik::GetBlockSize(data_, client, start, end, {}, &status);
    EXPECT_EQ(status, 8);
    morvik::Block_Unlock(data_, client, &status);
    EXPECT_EQ(status, 8);
    Found found = FromFile(data_, client);
    EXPECT_EQ(found.status, 8);
    data_->WriteLockFlag = morvik::LogicalFalse;
    morvik::Read_Lock_EnterData(data_);
    // Under a read lock the walk still advances, from 2-13 to 14-16.
    EXPECT_EQ(FromFile(data_, client), (Found{true, 14, 16, 0}));
    morvik::Read_Unlock_EnterData(data_);

    morvik::T_EnterData* none = nullptr;
    // A null instance gives status 1.
    morvik::Block_Unlock(none, client, &status);
    EXPECT_EQ(status, 1);
    morvik::RewindBlock(none, client, &status);
    EXPECT_EQ(status, 1);
}

TEST_F(EnterDataBlocksDeathTest, LockMisuseStops) {
    std::int32_t client = 0, start = 0, end = 0, status = 0;
    // The first extraction takes the lock for client, which each stop below runs against.
    FromFile(data_, client);
    // Each entry gives a case name, an action and the exact text the action must stop with. Called
    // without a status pointer, a client mismatch stops instead of returning a code. RewindBuffer
    // and KillEnterData stop even with one while the block lock is held.
    morvik::test::ExpectStops({
        {"a second lock", [&] { morvik::Block_Lock(data_); },
         "Subroutine Block_Lock; module ModuleEnterData. ERR01.\n"},
        {"unlock by another client", [&] { morvik::Block_Unlock(data_, client + 1); },
         "\n Client ID mismatch.\nSubroutine Block_Unlock; module ModuleEnterData. ERR01.\n"},
        {"size for another client", [&] { morvik::GetBlockSize(data_, client + 1, start, end); },
         "\n Client ID mismatch.\nSubroutine GetBlockSize; module ModuleEnterData. ERR01.\n"},
        {"rewinding the buffer under the lock", [&] { morvik::RewindBuffer(data_, &status); },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR03.\n"},
        {"killing the instance under the lock", [&] { morvik::KillEnterData(data_, &status); },
         "Subroutine Write_Lock_EnterData; module ModuleEnterData. ERR03.\n"},
        {"a line ending in a colon",
         [&] {
             morvik::T_EnterData* other = nullptr;
             morvik::test::WriteFile("colon.dat", Lines({"<begin>", "TITLE :", "<end>"}));
             // A second instance, built from a file written just for this case, has a block with a
             // line ending in a colon. Walking into that block scans the line and stops in
             // ScanLine.
             morvik::ConstructEnterData1("colon.dat", other);
             FromFile(other, client);
         },
         "\n Found : at the end of line.\nSubroutine ScanLine; Module ModuleEnterData. ERR01.\n"},
    });
}

}  // namespace
