#include "MessageRecorder.h"

#include <gtest/gtest.h>

using namespace selvane;

TEST(MessageBox, RecorderNotesTheMessageAndGivesTheQueuedAnswer) {
    test::MessageRecorder recorder;
    recorder.answerNext(MessageAnswer::No);
    EXPECT_EQ(ShowMessage("Remove all?", MessageIcon::Question, MessageButtons::YesNoCancel),
              MessageAnswer::No);
    EXPECT_EQ(ShowMessage("Done.", MessageIcon::Information), MessageAnswer::Ok);
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].caption, "Tavro Selvane");
    EXPECT_EQ(recorder.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(recorder.messages[1].text, "Done.");
}
