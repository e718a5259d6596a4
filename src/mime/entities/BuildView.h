#pragma once

class TRFCMessage;
class TViewBuilder;

// Builds what a viewer shows of an entity: the raw view (one box with one
// text view over the entity's stored text, no decoding and no links) or
// the view the entity builds of itself. False, with the pending error set,
// when it cannot be shown (parts of it are missing, or it fails).
bool BuildView(TRFCMessage& entity, bool raw, TViewBuilder& view);
