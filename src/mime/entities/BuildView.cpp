/*
 * Chooses what a viewer shows of an entity: nothing when parts of it are missing, a raw text view,
 * or the view the entity builds of itself.
 */
#include "mime/entities/BuildView.h"

#include "core/diagnostics/PendingError.h"
#include "mime/entities/TViewBuilder.h"
#include "mime/message/TRFCMessage.h"
#include "mime/streams/ihstream.h"

namespace {
constexpr int IncompleteMessageText = 4261;
}

bool BuildView(TRFCMessage& entity, bool raw, TViewBuilder& view)
{
    if (entity.IsIncomplete()) {
        SetPendingError(IncompleteMessageText);
        return false;
    }
    if (raw) {
        TViewBox* box = view.AddPartBox(nullptr, entity);
        imsgstream in(entity);
        view.AddTextView(box, in, SubString(), -1, false, false);
        return true;
    }
    // The body is created before the entity views itself; the raw path above reads the stored text
    // and does without it.
    entity.CreateBody();
    return entity.ViewInto(view, nullptr);
}
