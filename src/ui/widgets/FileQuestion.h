#pragma once

#include "core/strings/String.h"

#include <cstdint>

class TGrayDialog;
struct TFileQuestion;

enum class TFileQuestionKind
{
    Open,
    Save
};

// Asks the prompter's file question from dialog, whose help context for the
// file dialog is helpContext while the question is open; true when a name
// was chosen.
bool AskFileName(TGrayDialog& dialog, TFileQuestion& question, TFileQuestionKind kind,
                 uint32_t helpContext);
// The path chosen, UTF-8 as the file system names it.
String ChosenPath(const TFileQuestion& question);
