/*
 * Checks HtmlToText, which turns an HTML buffer into plain text with CRLF line ends, and
 * HtmlMetaCharset, which takes a charset name from meta elements. Each test runs a table of inputs
 * and expected outputs through a loop, so a new case needs only a new row. The row's label is
 * streamed into any failure message to show which case failed.
 */
#include "mime/html/HtmlToText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Hands over the bytes by pointer and length, as a caller holding a raw buffer would.
std::string Text(const std::string& html)
{
    return HtmlToText(html.data(), html.size());
}

} // namespace

TEST(HtmlToText, KeepsTheShapeOfTheText)
{
    // Whitespace inside a paragraph collapses to one blank, blocks are parted by a blank line, and
    // every non-empty result ends with one CRLF. For example, the lists row numbers the ordered
    // list from start=3, giving 3 and 4, and indents it two spaces under its item.
    const struct
    {
        const char* what;
        std::string html;
        // Known references are replaced, and '&amp;amp;' is decoded only once, while an unknown
        // name and a lone '&' stay as written. A link adds its address in angle brackets unless
        // the address is javascript:, a fragment, or the link text itself without its scheme.
        std::string text;
    } cases[] = {
        {"paragraphs and breaks",
         "<html><head><title>T</title></head><body><p>One\n  two</p><p>Three<br>four<br><br>five"
         "</p></body></html>",
         "One two\r\n\r\nThree\r\nfour\r\n\r\nfive\r\n"},
        {"headings and divisions", "<h1>Title</h1><div>a</div><div><div>b</div></div>text",
         "Title\r\n\r\na\r\nb\r\ntext\r\n"},
        {"lists", "<ul><li>one</li><li>two<ol start=3><li>x</li><li>y</li></ol></li></ul>after",
         "* one\r\n* two\r\n  3. x\r\n  4. y\r\n\r\nafter\r\n"},
        {"quotes",
         "<p>I wrote:</p><blockquote><p>old</p><blockquote>older</blockquote></blockquote>"
         "<p>new</p>",
         "I wrote:\r\n\r\n> old\r\n>\r\n>> older\r\n\r\nnew\r\n"},
        {"preformatted", "<pre>\n a  b\n  c</pre>d", " a  b\r\n  c\r\n\r\nd\r\n"},
        {"no empty lines before the text", "<br><pre>\n\nx</pre>", "x\r\n"},
        {"entities",
         "&lt;tag&gt; &amp;amp; caf&eacute; &#8364;5 &#x1F600; &#150; &nbsp;x&shy;y &bogus; & &amp",
         "<tag> &amp; caf\xC3\xA9 \xE2\x82\xAC"
         "5 \xF0\x9F\x98\x80 \xE2\x80\x93  xy &bogus; & &\r\n"},
        {"links keep their address",
         "See <a href=\"https://example.com/a?b=1&amp;c=2\">the page</a>, "
         "<a href=\"http://example.org/\">example.org</a> and "
         "<a href=\"mailto:ann@example.com?subject=hi\">Ann</a>.",
         "See the page <https://example.com/a?b=1&c=2>, example.org and Ann "
         "<ann@example.com>.\r\n"},
        {"links that go nowhere shown are left out",
         "<a href=\"javascript:x()\">run</a> <a href=\"#top\">top</a> <a>bare</a>",
         "run top bare\r\n"},
        {"nothing runs or loads",
         "<script>alert('x')</script><style>p{}</style><!-- c --><img src=\"http://t/x.gif\">"
         "<img alt=\" Logo \" src=cid:1>text",
         "[Logo]text\r\n"},
        {"tables and rules", "<table><tr><td>a</td><td>b</td></tr><tr><td>c</td></tr></table><hr>d",
         "a b\r\nc\r\n\r\n----------\r\n\r\nd\r\n"},
        {"markup that is not markup", "a < b and c<3 </ x", "a < b and c<3 </ x\r\n"},
        {"an unclosed tag ends the text", "before<p class=\"x", "before\r\n"},
        {"no text at all", "<html><body><p> </p><br><br></body></html>", ""},
    };
    // EXPECT rather than ASSERT keeps the loop going, so one run reports every failing row.
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.html), c.text) << c.what;
}

TEST(HtmlMetaCharset, FindsTheCharsetAMetaElementNames)
{
    // An empty expected charset means no meta element named one; the third row shows that a meta
    // without a charset is passed over, and the last row that charset= in body text is not taken.
    const struct
    {
        std::string html;
        std::string charset;
    } cases[] = {
        {"<html><head><meta charset=\"koi8-r\"></head>", "koi8-r"},
        {"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=ISO-8859-2\">",
         "ISO-8859-2"},
        {"<meta name=generator content=x><meta charset=utf-8>", "utf-8"},
        {"<p>charset=utf-8</p>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlMetaCharset(c.html.data(), c.html.size()), c.charset) << c.html;
}
