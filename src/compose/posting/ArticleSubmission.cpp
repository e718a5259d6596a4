#include "compose/posting/ArticleSubmission.h"

#include "core/diagnostics/MessageBoxes.h"
#include "core/prompter/TPrompter.h"
#include "news/spool/TNewsFolderSet.h"
#include "uupc/config/UupcConfiguration.h"
#include "uupc/programs/ExternalPrograms.h"

#include <unistd.h>

namespace {

constexpr int UuxFailedText = 4276;
constexpr int SendErrorCaption = 4192;

// uux -C MAILSERV!rnews < NODENAME!PATH: rnews on the news server reads a
// copy of the file, taken before uux ends.
std::vector<String> UuxArguments(const SubString& path)
{
    const UupcConfiguration& configuration = TheUupcConfiguration();
    return {"uux", "-C", configuration.MailServ() + "!rnews", "<",
            configuration.nodename() + "!" + path};
}

void NoteCrossPost(const std::vector<TNewsFolder*>& groups, const SubString& messageId,
                   const std::vector<int64_t>& numbers)
{
    std::vector<THistoryCopy> copies;
    for (size_t i = 0; i < groups.size(); ++i) {
        if (numbers[i] >= 0) {
            const String& name = groups[i]->GroupName();
            copies.push_back({std::string_view(name.Text(), name.Length()), numbers[i]});
        }
    }
    if (copies.size() > 1)
        groups.front()->Set().AppendHistoryLine(messageId, copies);
}

} // namespace

bool SubmitArticle(const std::vector<TNewsFolder*>& groups, const SubString& messageId,
                   const SubString& path, std::vector<int64_t>& numbers)
{
    numbers.clear();
    bool transmit = false;
    for (TNewsFolder* group : groups) {
        numbers.push_back(group->Set().StoreArticle(*group, path));
        transmit = transmit || (numbers.back() >= 0 && !group->IsLocal());
    }
    NoteCrossPost(groups, messageId, numbers);
    if (transmit) {
        const int started = RunAndWait(UuxArguments(path));
        if (started < StartSucceeded) {
            ThePrompter().SetWaitCursor(false);
            ErrorBox(UuxFailedText, SendErrorCaption, {String::Format("%d", started)});
            return false;
        }
    }
    ThePrompter().SetWaitCursor(false);
    ::unlink(String(path).CStr());
    return true;
}
