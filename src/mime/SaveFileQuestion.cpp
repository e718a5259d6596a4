#include "mime/SaveFileQuestion.h"

#include "platform/TPrompter.h"
#include "uupc/Language.h"

namespace {
constexpr int AllFilesFilter = 4137;
}

String FilterForType(const SubString&)
{
    // Entries for the type's own extension join once viewers are looked up.
    return LoadText(AllFilesFilter);
}

bool AskSaveFileName(const SubString& type, String& name)
{
    TFileQuestion question;
    question.filter = FilterForType(type);
    question.fileName = name;
    if (!ThePrompter().AskSaveFileName(question) || question.fileName.IsEmpty())
        return false;
    name = question.fileName;
    return true;
}
