#pragma once

#include <string>

class TRFCBody;
class TViewBuilder;
class TViewBox;

// The text of an HTML body (HtmlToText) in UTF-8, read in the charset its
// entity or its meta element names, else as UTF-8 where it is that, else as
// the program's own. Empty when the body holds no text.
std::string HtmlBodyText(TRFCBody& body);

// Adds HtmlBodyText to the view as a text view in UTF-8. False, with nothing
// added, when the body holds no text.
bool AddHtmlTextView(TViewBuilder& view, TViewBox* box, TRFCBody& body);
