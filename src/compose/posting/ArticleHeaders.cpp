/*
 * Makes the Message-ID and Date values of articles from the clock, the process id and the UUPC
 * Domain.
 */
#include "compose/posting/ArticleHeaders.h"

#include "uupc/config/UupcConfiguration.h"

#include <ctime>
#include <unistd.h>

String NewArticleMessageId()
{
    static unsigned counter = 0;
    // The counter wraps to 0 after 0xFFFF. For time 0x1a, process id 0x2b and counter 3, the id
    // reads <1a0000002b0003@domain>.
    counter = (counter + 1) & 0xFFFF;
    // The process id and the counter have fixed widths, so that no two
    // different triples give the same digits.
    return String::Format("<%llx%08x%04x@%s>", static_cast<unsigned long long>(Now()),
                          static_cast<unsigned>(getpid()), counter,
                          TheUupcConfiguration().Domain().CStr());
}

String ArticleDateText(TTime t)
{
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto seconds = static_cast<std::time_t>(t);
    std::tm tm{};
    // Years outside 1 to 9999 give empty text, which keeps the year field to four digits.
    if (!gmtime_r(&seconds, &tm) || tm.tm_year + 1900 < 1 || tm.tm_year + 1900 > 9999)
        return String();
    // For t = 0 this gives "Thu, 01 Jan 1970 00:00:00 GMT".
    return String::Format("%s, %02d %s %04d %02d:%02d:%02d GMT", days[tm.tm_wday], tm.tm_mday,
                          months[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
}
