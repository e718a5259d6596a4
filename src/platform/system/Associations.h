#pragma once

#include "core/strings/String.h"

// The desktop's file associations, which stand for the Windows registry
// classes root and the [Extensions] section of WIN.INI: extension to MIME
// type from mime.types, MIME type to program from mailcap (RFC 1524) and,
// failing that, the desktop's default application. The environment variables
// VORMEL_MIME_TYPES and VORMEL_MAILCAP (lists of files separated by ":")
// replace the user's and the system's files, and VORMEL_MIME_INFO replaces
// the shared MIME-info directory; a set VORMEL_MAILCAP also turns the desktop
// default off, so that tests see only their fixture files.

// The MIME type of files with this extension (no dot); empty when none is known.
String ExtensionMimeType(const SubString& extension);
// The command line that opens a file of the MIME type, without the file: the
// file name is appended to it as an argument of its own. Empty when no
// program is known or the only commands need a shell or a terminal.
String MimeTypeProgram(const SubString& type);
// The icon name (of the icon theme, or a path) of the desktop's default
// program for the MIME type; empty when there is none.
String MimeTypeIcon(const SubString& type);
// The system's description of the MIME type; empty when it has none.
String MimeTypeComment(const SubString& type);
