// A message of any bytes: building its MIME tree, viewing it, writing every
// entity the view registers, and copying its content for a reply.
#include "FuzzInputFile.h"
#include "TQuietPrompter.h"

#include "mime/entities/TContentCopy.h"
#include "mime/entities/TTextViewBuilder.h"
#include "mime/message/TRFC822Msg.h"

#include <cstdio>
#include <sstream>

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
    TContentCopy copy;
    message.CopyContentTo(copy, true);
    for (const auto& attachment : copy.attachments)
        std::remove(attachment.path.CStr());
    return 0;
}
