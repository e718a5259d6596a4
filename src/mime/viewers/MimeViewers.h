#pragma once

#include "core/strings/String.h"

#include <vector>

// Which program shows content of a MIME type: one the user configured in the
// "MIME Viewers" settings, the one the system associates with the type's
// usual extension, or the program itself. Types and extensions are compared
// without letter case; nothing is cached, so changed settings count at once.

enum ViewerKind
{
    NoViewer = 0,
    ShownInternally = 1,
    AssociatedViewer = 2,
    ConfiguredViewer = 3
};

// The kind of viewer for the type, with the program's command line and the
// extension its files get. Text/Plain and Image/GIF are always shown by the
// program itself unless the user configured a viewer for them.
int LookupViewer(const SubString& type, String& program, String& extension);
// LookupViewer's kind alone. The types the program always shows itself skip
// the system's associations, whose look-up may start another program.
int LookupViewerKind(const SubString& type);
// The program the system opens files with this extension with.
bool AssociatedProgram(const SubString& extension, String& program);
// The associated program of the type's extension in the built-in type table;
// false, outputs unchanged, when the table does not know the type.
bool DefaultViewer(const SubString& type, String& program, String& extension);
// The type of files with the extension: the configured viewers first, then
// the built-in table, else Application/Octet-Stream.
String TypeOfExtension(const SubString& extension);
// LookupViewer with a text describing the type and a file-dialog filter for it.
int DescribeType(const SubString& type, String& program, String& extension, String& description,
                 String& filter);
// The file-dialog filter offered when content of the type is saved: pairs of
// description and pattern, each ended by a NUL, the last pair for all files.
String FilterForType(const SubString& type);
// Asks where to save content of a MIME type, proposing name; name becomes
// the chosen path (ANSI). False when the user cancels or chooses no name.
bool AskSaveFileName(const SubString& type, String& name);

// A viewer the options dialog offers for a type: "PROGRAM *.EXT".
struct TViewerSuggestion
{
    String type;
    String viewer;
};
// The rows of the built-in table after the first whose extension the system
// associates with a program, as suggestions.
std::vector<TViewerSuggestion> SuggestedViewers();

// The rows of the built-in type table, in search order.
struct TBuiltInType
{
    const char* extension;
    const char* type;
};
extern const TBuiltInType BuiltInTypes[];
extern const unsigned BuiltInTypeCount;

// A new file in the work directory for content of the type: "MAI", four
// hexadecimal digits, a dot and the viewer's extension, the first such name
// not yet taken, created empty and private. Empty when every name is taken.
String TempFileNameForType(const SubString& type);
