/*
 * Tests how encoded words in header values are decoded. DecodeHeaderText joins plain text and
 * decoded words and reports the charset of the first word, or UTF-8 when plain text is valid
 * UTF-8. DecodeEncodedWord returns one piece per call, made of the text before a word, the decoded
 * word and the word's charset. DecodeHeaderForDisplay hands each piece with its charset to a
 * THeaderDisplayItem, and DecodeAddressText also quotes decoded names. Across all of them,
 * malformed words stay as written, decoded control characters become blanks, an unknown encoding
 * raises one message box per call through the recording prompter, and very long floods of openings
 * stay bounded.
 */
#include "mime/codecs/EncodedWords.h"
#include "mime/charsets/TCharsetDecoder.h"
#include "support/TRecordingPrompter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string S(const SubString& s)
{
    return std::string(s.Text(), s.Length());
}

SubString View(const std::string& s)
{
    return SubString(s.data(), static_cast<unsigned>(s.size()));
}

struct TDecoded
{
    std::string text;
    std::string charset;
};

// Every value passed here must be non-empty, because an empty value makes DecodeHeaderText return
// false.
TDecoded DecodeHeader(const std::string& value)
{
    String text;
    String charset;
    EXPECT_TRUE(DecodeHeaderText(View(value), text, charset)) << value;
    return {S(text), S(charset)};
}

// Keeps the pieces as "charset|text".
class TPieces : public THeaderDisplayItem
{
public:
    std::vector<std::string> pieces;
    // Stores each piece as "charset|text", so plain pieces begin with a bare "|".
    void AddPiece(const SubString& text, const SubString& charset) override
    {
        pieces.push_back(S(charset) + "|" + S(text));
    }
};

// A subject from a real message: one Japanese text split over two words.
const char JapaneseSubject[] = "=?ISO-2022-JP?B?GyRCRnxLXDhsJWEhPCVrJUYlOSVIGyhCICh0ZXN0aW5nIEph?="
                               "\r\n =?ISO-2022-JP?B?cGFuZXNlIGVtYWlscyk=?=";

} // namespace

TEST(DecodeHeaderText, DecodesEveryWordAndKeepsThePlainText)
{
    const struct
    {
        std::string value;
        std::string text;
        std::string charset;
    } cases[] = {
        {"plain subject", "plain subject", ""},
        {"=?ISO-8859-1?Q?caf=E9?=", "caf\xE9", "ISO-8859-1"},
        {"Re: =?iso-8859-1?q?Gr=FC=DFe_an_alle?= und mehr",
         "Re: Gr\xFC\xDF"
         "e an alle und mehr",
         "iso-8859-1"},
        {"=?UTF-8?B?w6k=?=", "\xC3\xA9", "UTF-8"},
        {"=?utf-8?b?w6k?=", "\xC3\xA9", "utf-8"},
        {"=?utf-8?Q?=5F_=3d?=", "_ =", "utf-8"},
        {"=?ISO-8859-2?Q?=A9?= and =?UTF-8?Q?x?=", "\xA9 and x", "ISO-8859-2"},
        // White space between two words only separates them.
        {"=?a?Q?x?= =?b?Q?y?=", "xy", "a"},
        {"=?a?Q?x?=\r\n\t=?a?Q?y?= z =?a?Q?w?=", "xy z w", "a"},
        {"=?"
         "?Q?x?= y",
         "x y", ""}, // an empty charset
        {"=?cs?B?"
         "?=",
         "", "cs"}, // an empty word
        // Malformed words stay as they are.
        {"=?unterminated", "=?unterminated", ""},
        {"=?cs?Q?no end", "=?cs?Q?no end", ""},
        {"a =?cs?QQ?x?= b", "a =?cs?QQ?x?= b", ""},
        {"=?cs?Q?=", "=?cs?Q?=", ""},
        {"=?cs?Q", "=?cs?Q", ""},
        {"=?", "=?", ""},
        {"a=?b?=c", "a=?b?=c", ""},
    };
    // In each case the charset is that of the first encoded word, as in the ISO-8859-2 then UTF-8
    // case, or empty when there is none.
    for (const auto& c : cases) {
        const TDecoded decoded = DecodeHeader(c.value);
        EXPECT_EQ(decoded.text, c.text) << c.value;
        EXPECT_EQ(decoded.charset, c.charset) << c.value;
    }
    // Even when it returns false, the call empties a text that held an earlier value.
    String text("old");
    String charset("old");
    EXPECT_FALSE(DecodeHeaderText("", text, charset));
    EXPECT_EQ(S(text), "");
}

TEST(DecodeHeaderText, JoinsAWordSplitOverFoldedLines)
{
    // The two words are decoded to bytes and joined before the charset conversion, so the Japanese
    // text converts as one run across the fold.
    const TDecoded decoded = DecodeHeader(JapaneseSubject);
    EXPECT_EQ(decoded.charset, "ISO-2022-JP");
    EXPECT_EQ(S(TCharsetDecoder(decoded.charset.c_str()).ToUtf8(View(decoded.text))),
              "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x83\xA1\xE3\x83\xBC\xE3\x83\xAB\xE3\x83"
              "\x86\xE3\x82\xB9\xE3\x83\x88 (testing Japanese emails)");
}

TEST(DecodeHeaderText, AnUnknownEncodingIsReportedOnceAndLeftUndecoded)
{
    TRecordingPrompter prompter;
    // The words in the two unknown encodings X and Y are kept undecoded, and only the first one is
    // reported.
    const TDecoded decoded = DecodeHeader("=?cs?X?ab=3D?= and =?cs?Y?cd?=");
    EXPECT_EQ(decoded.text, "ab=3D and cd");
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Unknown RFC1522 encoding in header: X");
    EXPECT_EQ(prompter.boxes[0].caption, "Header Error");
}

TEST(DecodeEncodedWord, TakesOnePieceAtATime)
{
    TRecordingPrompter prompter;
    const std::string value = "Re: =?cs?Q?a_b?= =?x =?cs?Z?raw?=";
    SubString rest = View(value);
    String before;
    String decoded;
    String charset;
    std::vector<std::string> pieces;
    // Each true return gives one piece. The malformed "=?x " ends a piece with empty decoded text
    // and an empty charset, and the word in the unknown encoding Z still carries its charset, with
    // its text left raw.
    while (DecodeEncodedWord(rest, before, decoded, charset))
        pieces.push_back(S(before) + "|" + S(decoded) + "|" + S(charset));
    const std::vector<std::string> expected = {"Re: |a b|cs", " =?||", "x |raw|cs"};
    EXPECT_EQ(pieces, expected);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Unknown RFC1522 encoding in header: Z");
}

TEST(DecodeHeaderForDisplay, HandsOverEachPieceWithItsCharset)
{
    TPieces item;
    // The blank between the two adjacent words is dropped. The unclosed "=?bad" splits into a
    // plain piece ending in "=?" and a plain piece "bad".
    DecodeHeaderForDisplay(item, "Re: =?ISO-8859-2?Q?=A9koda?= =?UTF-8?B?w6k=?= ok =?bad");
    const std::vector<std::string> expected = {"|Re: ", "ISO-8859-2|\xA9koda", "UTF-8|\xC3\xA9",
                                               "| ok =?", "|bad"};
    EXPECT_EQ(item.pieces, expected);
}

// Decoded text is shown, stored and written back into headers: no line
// break or other control character survives decoding.
TEST(DecodeHeaderText, MakesDecodedControlCharactersBlanks)
{
    // The Q-encoded CR and LF each become a blank, so the decoded subject stays on one line.
    const std::string subject = "=?UTF-8?Q?Numbers=0D=0ABcc:_spy@evil.example?=";
    EXPECT_EQ(DecodeHeader(subject).text, "Numbers  Bcc: spy@evil.example");
    // Control bytes inside the B-encoded word become blanks. The raw two-byte sequence after the
    // word comes out as a single blank.
    EXPECT_EQ(DecodeHeader("=?ISO-8859-1?B?YQBiG2M=?= \xC2\x9B").text, "a b c  ");
    EXPECT_EQ(S(HeaderTextToUtf8(View(subject))), "Numbers  Bcc: spy@evil.example");
    EXPECT_EQ(S(HeaderTextToUtf8("=?UTF-16BE?B?AEEAhQBC?=")), "A B");
    // Each word is read in its own charset: a first word in UTF-16, whose
    // bytes are kept whole, lets no line break of a later word through.
    EXPECT_EQ(DecodeHeader("=?UTF-16BE?B?AEEAQg==?= =?UTF-8?Q?=0D=0ABcc:_x?=").text,
              std::string("\0A\0B  Bcc: x", 12));

    TPieces item;
    // An escape character in plain text is blanked as well, while the printable "[2J" after it
    // stays.
    DecodeHeaderForDisplay(item, "Re:\x1b[2J =?UTF-8?Q?a=0D=0Ab=C2=9B?=");
    const std::vector<std::string> expected = {"|Re: [2J ", "UTF-8|a  b "};
    EXPECT_EQ(item.pieces, expected);

    SubString rest = View(subject);
    String before;
    String decoded;
    String charset;
    // DecodeEncodedWord blanks control characters on its own, without going through
    // DecodeHeaderText.
    ASSERT_TRUE(DecodeEncodedWord(rest, before, decoded, charset));
    EXPECT_EQ(S(decoded), "Numbers  Bcc: spy@evil.example");
}

// A decoded name written back into an address field stays one name.
TEST(DecodeAddressText, QuotesDecodedNamesThatHoldSpecials)
{
    // Names that hold a comma, colon, quote or backslash after decoding are put in double quotes,
    // with quotes and backslashes escaped. A name without such characters, like the last one,
    // stays bare.
    const struct
    {
        std::string value;
        std::string text;
    } cases[] = {
        {"=?UTF-8?Q?Help=0D=0ABcc:_spy@evil.example?= <help@evil.example>",
         "\"Help  Bcc: spy@evil.example\" <help@evil.example>"},
        {"=?UTF-8?Q?Berg,_Anna?= <anna@x>, =?UTF-8?Q?Bert?= <bert@y>",
         "\"Berg, Anna\" <anna@x>, Bert <bert@y>"},
        {"=?UTF-8?Q?a=22b=5Cc?= <a@x>", "\"a\\\"b\\\\c\" <a@x>"},
        // Inside a quoted string only the escapes are added.
        {"\"=?UTF-8?Q?Berg,_=22Anna=22?=\" <anna@x>", "\"Berg, \\\"Anna\\\"\" <anna@x>"},
        {"=?ISO-8859-1?Q?G=F3mez?= <c@x>", "G\xF3mez <c@x>"},
    };
    // Each call must return true; only the text is compared.
    for (const auto& c : cases) {
        String text;
        String charset;
        EXPECT_TRUE(DecodeAddressText(View(c.value), text, charset));
        EXPECT_EQ(S(text), c.text) << c.value;
    }
}

TEST(DecodeHeaderText, HoldsOnFloodsOfOpeningsAndHalfWords)
{
    TRecordingPrompter prompter;
    // Three inputs of about 65000 characters each: bare openings, half words that never close, and
    // many words in the unknown encoding X. The decoded text never grows beyond its input, and
    // display still yields at least one piece.
    const std::string floods[] = {
        [] {
            std::string s;
            // Appends two characters at a time until the string reaches 65000.
            while (s.size() < 65000)
                s += "=?";
            return s;
        }(),
        [] {
            std::string s;
            while (s.size() < 65000)
                s += "=?a?b?c";
            return s;
        }(),
        [] {
            std::string s;
            while (s.size() < 65000)
                s += "=?a?X?";
            return s + "?=";
        }(),
    };
    for (const std::string& flood : floods) {
        const TDecoded decoded = DecodeHeader(flood);
        EXPECT_LE(decoded.text.size(), flood.size());
        TPieces item;
        DecodeHeaderForDisplay(item, View(flood));
        EXPECT_FALSE(item.pieces.empty());
    }
    // Three floods times two calls allow six boxes, so each call reports at most once.
    EXPECT_LE(prompter.boxes.size(), 6u);
}

TEST(DecodeHeaderText, TakesPlainUtf8TextAsUtf8)
{
    const struct
    {
        std::string value;
        std::string text;
        std::string charset;
    } cases[] = {
        // Raw UTF-8 as many senders write it now.
        {"Raw \xC3\x9Ctf", "Raw \xC3\x9Ctf", "UTF-8"},
        // A word in another charset is converted, so one charset holds for all.
        {"\xC3\x9C =?ISO-8859-1?Q?=E9?=", "\xC3\x9C \xC3\xA9", "UTF-8"},
        {"\xC3\x9C =?UTF-8?B?w6k=?=", "\xC3\x9C \xC3\xA9", "UTF-8"},
        // Text that is not UTF-8 keeps its old reading.
        {"Caf\xE9", "Caf\xE9", ""},
        {"Caf\xE9 =?ISO-8859-2?Q?=A9?=", "Caf\xE9 \xA9", "ISO-8859-2"},
        // Overlong forms and surrogates are not UTF-8.
        {"\xC0\xAF x", "\xC0\xAF x", ""},
        {"\xED\xA0\x80", "\xED\xA0\x80", ""},
    };
    // Once plain text is valid UTF-8, encoded words are converted to UTF-8 as well, so the
    // reported charset holds for the whole text. Invalid sequences such as overlong forms or
    // surrogates keep the old byte-for-byte reading.
    for (const auto& c : cases) {
        const TDecoded decoded = DecodeHeader(c.value);
        EXPECT_EQ(decoded.text, c.text) << c.value;
        EXPECT_EQ(decoded.charset, c.charset) << c.value;
    }
}

TEST(DecodeHeaderForDisplay, MarksPlainUtf8PiecesAsUtf8)
{
    TPieces item;
    // The valid UTF-8 piece is marked UTF-8 together with its trailing blank. The last piece holds
    // a non-UTF-8 byte, so it gets no charset.
    DecodeHeaderForDisplay(item, "J\xC3\xBCrgen =?ISO-8859-2?Q?=A9?= <j@x> Caf\xE9");
    const std::vector<std::string> expected = {"UTF-8|J\xC3\xBCrgen ", "ISO-8859-2|\xA9",
                                               "| <j@x> Caf\xE9"};
    EXPECT_EQ(item.pieces, expected);
    // Each piece is converted in its own charset. The plain byte E9 comes out as the two bytes C3
    // A9.
    EXPECT_EQ(S(HeaderTextToUtf8("J\xC3\xBCrgen =?ISO-8859-2?Q?=A9?= Caf\xE9")),
              "J\xC3\xBCrgen \xC5\xA0 Caf\xC3\xA9");
}
