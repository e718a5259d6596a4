// A message of any bytes: building its MIME tree, viewing it, writing every
// entity the view registers, and copying its content for a reply.
#include "FuzzInputFile.h"
#include "TQuietPrompter.h"

#include "mime/entities/TContentTarget.h"
#include "mime/entities/TTextViewBuilder.h"
#include "mime/message/TRFC822Msg.h"

#include <cstdio>
#include <sstream>

namespace {

// Takes the copied content as a reply would, and removes the files written.
class TDiscardingTarget : public TContentTarget
{
public:
    bool HasBodyText() const override { return hasBodyText; }
    void TakeBodyText(const SubString&) override { hasBodyText = true; }
    void TakeAttachedFile(const SubString& path, const SubString&, const SubString&) override
    {
        std::remove(String(path).CStr());
    }

private:
    bool hasBodyText = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzInputFile input;
    static TQuietPrompter prompter;
    UseNoAssociations();
    TRFC822Msg message(input.Write(data, size).c_str());
    message.Reload();
    message.CreateBody();
    TTextViewBuilder view;
    message.ViewInto(view, nullptr);
    message.GetViewItemCount();
    message.IsViewable();
    for (TMessageBase* entity : view.Registry()) {
        std::ostringstream out;
        if (entity)
            entity->WriteTo(out);
    }
    TDiscardingTarget copy;
    message.CopyContentTo(copy, true);
    return 0;
}
