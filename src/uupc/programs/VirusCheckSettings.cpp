/*
 * Reads the scanner command and the extensions from the "Virus Detection" settings, then runs the
 * full check.
 */
#include "uupc/programs/VirusCheck.h"
#include "uupc/settings/Settings.h"

namespace {
constexpr const char* Section = "Virus Detection";
} // namespace

bool VirusCheck(const SubString& path)
{
    return VirusCheck(path, ReadString(Section, "Virus scanner", DefaultVirusScanner),
                      ReadString(Section, "Scan extensions", DefaultScanExtensions));
}
