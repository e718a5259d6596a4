#pragma once

#include "core/strings/String.h"

// The fixed mapping of UUCP names to DOS 8.3 names that the spool uses.
// Every constant matters: the outbox finds its files only with the same mapping.

// The characters allowed in generated names and the local node name.
struct TImportContext
{
    SubString charset;
    SubString nodeName;
};

// The context of the process-wide UUPC configuration.
TImportContext UupcImportContext();

bool ValidDOSName(const SubString& name, const TImportContext& context);
// A DOS 8.3 name built from one path component.
String ImportName(const SubString& component, const TImportContext& context);
// The relative DOS path of a spool file (or of a path) for a remote host.
String ImportPath(const SubString& canonicalName, const SubString& remoteHost,
                  const TImportContext& context);

inline bool ValidDOSName(const SubString& name)
{
    return ValidDOSName(name, UupcImportContext());
}
inline String ImportName(const SubString& component)
{
    return ImportName(component, UupcImportContext());
}
inline String ImportPath(const SubString& canonicalName, const SubString& remoteHost)
{
    return ImportPath(canonicalName, remoteHost, UupcImportContext());
}
