#pragma once

#include "core/dates/DateTime.h"
#include "core/strings/String.h"

// The values that articles and cancels carry in their header blocks.

// A new article Message-ID: "<", hexadecimal digits, "@", the UUPC Domain
// and ">". The digits are the time in seconds, the process id and a counter,
// so that articles made within one second (an article and its cancel, two
// posting programs) never share an id.
String NewArticleMessageId();

// The Date and Expires text of an article: t in Greenwich time with English
// names, "Sun, 13 Dec 2026 05:40:00 GMT". Empty when t cannot be shown.
String ArticleDateText(TTime t);
