#pragma once

#include "ui/widgets/TGrayDialog.h"

// The commands of the main window: menu items, toolbar buttons and keys.
namespace Cm {
constexpr int OpenToSend = 102;
constexpr int SaveMessage = 103;
constexpr int Exit = 104;
constexpr int RenameFolder = 106;
constexpr int AddFolder = 107;
constexpr int DeleteFolder = 108;
constexpr int Update = 109;
constexpr int SendNew = 110;
constexpr int Resend = 111;
constexpr int View = 112;
constexpr int Forward = 113;
constexpr int Reply = 114;
constexpr int MoveMessage = 115;
constexpr int DeleteMessage = 116;
constexpr int CancelArticle = 117;
constexpr int Undo = 118;
constexpr int FollowUp = 119;
constexpr int PostNew = 120;
constexpr int UndoFromMenu = 121; // the context menus' "Undo Move" and "Undo Delete"
constexpr int FindMessages = 122;
constexpr int Options = 131;
constexpr int MailRules = 132;
constexpr int ViewRaw = 133;
constexpr int HelpContents = 141;
constexpr int About = 142;
constexpr int SendButton = 1224;
constexpr int ForwardButton = 1012;
constexpr int ReplyButton = 1013;
} // namespace Cm
