#pragma once

#include "core/strings/String.h"

// Encoded words (RFC 1522) in header values. Decoded text carries no control
// character: each becomes a blank, read in the charset of its piece
// (BlankControls), so that no line break or escape sequence of a sender's
// header reaches a screen, a terminal or a header written back.

// Receives the pieces of a header value in order, each with the charset it
// is to be drawn in (empty for text that was not encoded).
class THeaderDisplayItem
{
public:
    virtual ~THeaderDisplayItem() = default;
    virtual void AddPiece(const SubString& text, const SubString& charset) = 0;
};

// Outgoing header text. Values are UTF-8 (other bytes are taken as
// Windows-1252); a value of plain ASCII stays as it
// is, any other goes out as encoded words (RFC 2047) in the smallest charset
// that holds it (OutgoingText.h), each word of whole characters and short
// enough for a folded line.

// Unstructured text (Subject, Summary, a description): the span from the
// first to the last character that needs quoting, widened to whole words,
// as encoded words.
String EncodeHeaderText(const SubString& value);
// A display name: encoded words when it is not ASCII, a quoted string when it
// is ASCII with a special character, else itself.
String EncodePhrase(const SubString& phrase);
// An address list ("Name <address>", "address (Name)" or bare addresses,
// separated by commas): each name encoded as a phrase or comment; the
// addresses themselves are never encoded.
String EncodeAddressList(const SubString& list);
// A parameter value of any text in the extended form of RFC 2231:
// "UTF-8''" and the percent-encoded bytes.
String EncodeParameterValue(const SubString& utf8);

// Takes the next piece off the front of text: the text before the next
// encoded word, the word decoded and its charset. A malformed word is kept
// as plain text; an unknown encoding letter is reported in a box and leaves
// the word's text undecoded. False only when text is empty.
bool DecodeEncodedWord(SubString& text, String& before, String& decoded, String& charset);

// The value with every encoded word decoded (white space between two
// encoded words dropped), and the charset of the first one (empty when
// there is none). Plain text that is UTF-8 (IsUtf8Text) makes the result
// UTF-8 throughout, with the charset "UTF-8". False only when the value is
// empty. One box at most reports unknown encodings.
bool DecodeHeaderText(const SubString& value, String& text, String& charset);

// DecodeHeaderText for addresses ("Name <address>, ..."), whose encoded
// words are names: a decoded name with specials such as ",", ":" or "@"
// becomes a quoted string, so that it stays one name when the text is
// written back into a header.
bool DecodeAddressText(const SubString& value, String& text, String& charset);

// Hands the pieces of the value to the item, as DecodeHeaderText splits
// them: plain text with an empty charset ("UTF-8" when it is UTF-8 text),
// each decoded word with its own.
void DecodeHeaderForDisplay(THeaderDisplayItem& item, const SubString& value);

// The value as DecodeHeaderForDisplay shows it, in UTF-8 (cut at
// String::MaxLength bytes).
String HeaderTextToUtf8(const SubString& value);

// An address list as HeaderTextToUtf8 shows it, decoded names that need it
// quoted as DecodeAddressText quotes them.
String AddressTextToUtf8(const SubString& value);
