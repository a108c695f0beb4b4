// SPDX-License-Identifier: MIT
#include "platform/late_link/late_library.h"

#include <gtest/gtest.h>

#include <cmath>

#include "log_warnings.h"

namespace tb::late_link {
namespace {

// Checks that LateLibrary looks functions up by name in a shared library and answers failures with
// null and a logged warning. Each test starts capturing warnings before its first lookup, so that
// load failures are counted too.
TEST(LateLibrary, OpensOnFirstUseAndFindsWhatTheLibraryHas) {
  test::Warnings warnings;
  LateLibrary maths("libm.so.6", "maths");
  using Hypot = double (*)(double, double);
  // The lookup knows nothing of types, so the cast has to match the C signature of hypot exactly.
  const auto hypot = reinterpret_cast<Hypot>(maths.Find("hypot"));
  ASSERT_NE(hypot, nullptr);
  EXPECT_EQ(hypot(3.0, 4.0), 5.0);
  EXPECT_STREQ(maths.Error(), "");
  // A function the library lacks is null and named in a warning; the library stays usable.
  EXPECT_EQ(maths.Find("tiltball_no_such_function"), nullptr);
  EXPECT_EQ(warnings.Count("libm.so.6 has no tiltball_no_such_function"), 1);
  EXPECT_NE(maths.Find("hypot"), nullptr);
}

TEST(LateLibrary, AMissingLibraryWarnsOnceSaysWhatGoesMissingAndFindsNothing) {
  test::Warnings warnings;
  LateLibrary missing("libtiltball-no-such-library.so.0", "the pretend feature");
  EXPECT_EQ(missing.Find("anything"), nullptr);
  EXPECT_EQ(missing.Find("anything_else"), nullptr);
  // Two failed lookups share one warning. This stops the test before lines[0] is read from an
  // empty list.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("cannot load libtiltball-no-such-library.so.0 ("), std::string::npos)
      << warnings.lines[0];
  EXPECT_NE(warnings.lines[0].find("the pretend feature will be missing"), std::string::npos) << warnings.lines[0];
  EXPECT_NE(std::string(missing.Error()).find("cannot load libtiltball-no-such-library.so.0"), std::string::npos);
}

}  // namespace
}  // namespace tb::late_link
