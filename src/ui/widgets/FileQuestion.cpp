/*
 * Wraps the prompter's open and save questions so the dialog's common-dialog help context is set
 * only while the question is open, and picks which path to use from the answer.
 */
#include "ui/widgets/FileQuestion.h"

#include "core/prompter/TPrompter.h"
#include "core/strings/Ansi.h"
#include "ui/widgets/TGrayDialog.h"

bool AskFileName(TGrayDialog& dialog, TFileQuestion& question, TFileQuestionKind kind,
                 uint32_t helpContext)
{
    dialog.SetCommonDialogHelpContext(helpContext);
    const bool chosen = kind == TFileQuestionKind::Open ? ThePrompter().AskOpenFileName(question)
                                                        : ThePrompter().AskSaveFileName(question);
    // Reset after either answer, so later file dialogs from this dialog offer no help until the
    // context is set again.
    dialog.SetCommonDialogHelpContext(0);
    // A confirmed question with an empty name counts as not chosen.
    return chosen && !question.fileName.IsEmpty();
}

String ChosenPath(const TFileQuestion& question)
{
    // chosenPath is preferred; without it the file name is converted from ANSI to UTF-8.
    return question.chosenPath.IsEmpty() ? AnsiToUtf8(question.fileName) : question.chosenPath;
}
