#include "MessageTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A body whose parts end at lines that begin with "--b", as a multipart's do.
class TPartsBody : public TRFCBody
{
public:
    using TRFCBody::TRFCBody;
    bool IsViewable() override { return false; }
    bool View() override { return false; }
    int GetViewItemCount() override { return 0; }
    bool ViewInto(TViewBuilder&, TViewBox*, const SubString&) override { return false; }
    void CopyContentTo(TContentTarget&, bool, const SubString&, const SubString&) override {}
    bool IsEndLine(const SubString& line) override { return line.StartsWith("--b"); }
};

TEST(EmbeddedMessage, ReadsItsPartOfTheContainingStream)
{
    TTempDir dir;
    const std::string folder = "From a b\r\nSubject: outer\r\n\r\n--b\r\nSubject: inner\r\n"
                               "\r\n>From x y\r\nbody\r\n--b--\r\nepilogue\r\n";
    WriteFile(dir / "folder", folder);
    const TMessages messages = ReadFolder(dir / "folder", true);
    ASSERT_EQ(messages.size(), 1u);
    TRFC822Msg& outer = *messages[0];
    TPartsBody body(outer);

    imsgstream in(outer);
    in.seekg(outer.HeaderLength());
    String line;
    ASSERT_TRUE(ReadLine(in, line));
    ASSERT_EQ(S(line), "--b\r\n");
    const TRFC822Msg inner(body, in, line, outer.FromLineMode());

    EXPECT_EQ(inner.Parent(), &body);
    EXPECT_EQ(S(inner.Subject()), "inner");
    EXPECT_EQ(S(line), "--b--\r\n"); // the line that ended the part
    // The un-escaped From line inside is no end for a part. Positions are
    // true offsets in the outer message's stream even where it leaves out the
    // escape; the part's own stream delivers exactly its bytes.
    EXPECT_EQ(Extent(folder.substr(size_t(outer.Start())), inner),
              "Subject: inner\r\n\r\n>From x y\r\nbody");
    EXPECT_EQ(StreamText(const_cast<TRFC822Msg&>(inner)), "Subject: inner\r\n\r\nFrom x y\r\nbody");
    EXPECT_EQ(inner.HeaderLength(), 18);
}

} // namespace
