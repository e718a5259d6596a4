#pragma once

#include "search/TSearchedMessage.h"

#include <span>
#include <string>
#include <vector>

class TRFCMessage;
class TRFC822Msg;

// The text a search looks through in a message, appended in folded form
// (CaseFolding.h): every text the viewer would show decoded (plain and
// flowed text, HTML as text, in every charset and DOS code page, embedded
// messages with their header), the file names of attachments and uuencoded
// files; not the bytes of other attachments, nor uuencoded or PGP blocks.

// The text of a stored message read anew from its range, or joined from
// its parts when there are several. False when it could not be read. A
// message whose whole text is plain 7-bit text in which one of the words
// (folded) is missing is not decoded: its text could not hold them all.
bool AppendStoredMessageText(std::span<const TStoredRange> parts, std::string& folded,
                             const std::vector<std::string>& words = {});

// The text of an entity and everything in it.
void AppendEntityText(TRFCMessage& entity, std::string& folded);

// Header text as stored (encoded words, raw UTF-8 or the program's own
// charset), folded.
void AppendHeaderText(const SubString& value, std::string& folded);
