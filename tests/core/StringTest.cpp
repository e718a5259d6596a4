/*
 * Checks that String reports the length of its text in characters.
 */
#include "core/String.h"
#include "support/TRecordingPrompter.h"

#include <gtest/gtest.h>

TEST(String, Placeholder) { EXPECT_EQ(String("abc").Length(), 3u); }
