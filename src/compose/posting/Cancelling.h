#pragma once

class TFolderSet;
class TNewsMsg;

// Sends the cancel article for an article the user posted, to the newsgroups
// of the folder list that the article names; true when it was handed over.
// The caller tells the user.
bool CancelArticle(TNewsMsg& article, const TFolderSet& folders);
