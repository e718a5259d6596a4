#pragma once

#include "core/strings/String.h"

#include <QRect>
#include <vector>

// A link found in a display line of a text view.
struct THyperLink
{
    enum Kind
    {
        Web = 0,
        Ftp = 1,
        Mail = 2,
        News = 3
    };

    Kind kind = Web;
    int line = 0;        // display line
    int startColumn = 0; // within the line's text
    int endColumn = 0;   // just past the link
    QRect rect;          // where it is drawn, in the control
    String text;         // the matched text
};

// A link's kind, columns and text, before it is placed.
struct TLinkMatch
{
    THyperLink::Kind kind;
    int startColumn;
    int endColumn;
    String text;
};

// Finds the links of one line of text (bytes; characters above 127 stand for
// themselves or for any non-ASCII character): web, ftp, news and mail
// addresses in that order, each pattern repeatedly from the end of its
// previous match.
std::vector<TLinkMatch> FindLinks(const SubString& line);

// Adds a link to a list ordered by line, then start column: a link covered by
// one already there on its line is dropped, one that covers links already
// there replaces them.
void AddLink(std::vector<THyperLink>& links, THyperLink link);
