/*
 * Keeps a system folder's display name in the FolderNames settings, keyed by its default name, and
 * forbids deleting it or adding messages to it. Its folder-list menu is the shared system-folder
 * popup.
 */
#include "store/folders/TSysFolder.h"

#include "core/texts/Language.h"
#include "store/folders/FolderNames.h"
#include "uupc/settings/Settings.h"

namespace {

constexpr int FolderMenu = 42;

} // namespace

TSysFolder::TSysFolder(int defaultNameId, int order)
    : TFolder(SubString(), order), defaultName(LoadText(defaultNameId))
{
    // A name stored under the default name overrides it; without one, the default name is used.
    name = ReadString(FolderNamesSection, defaultName.CStr(), defaultName.CStr());
}

bool TSysFolder::CanDelete() const
{
    return false;
}

bool TSysFolder::HasNewMessages() const
{
    return false;
}

bool TSysFolder::RenameFolder(const SubString& newName)
{
    name = newName;
    // Renaming back to the default name removes the settings key rather than storing the default.
    if (IsSameText(newName, defaultName))
        DeleteKey(FolderNamesSection, defaultName.CStr());
    else
        WriteString(FolderNamesSection, defaultName.CStr(), newName, nullptr);
    return true;
}

bool TSysFolder::DeleteFolder()
{
    return false;
}

bool TSysFolder::AddMessage(TRFC822Msg*)
{
    return false;
}

int TSysFolder::GetFolderMenu(int& index) const
{
    index = 1; // "SysFolder"
    return FolderMenu;
}
