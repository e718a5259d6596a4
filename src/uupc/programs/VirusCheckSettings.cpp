#include "uupc/programs/VirusCheck.h"
#include "uupc/settings/Settings.h"

namespace {
constexpr const char* Section = "Virus Detection";
constexpr const char* DefaultScanner = "scan *.* /del";
constexpr const char* DefaultExtensions = "exe com ovl dll drv doc dot xls xlt bas";
} // namespace

bool VirusCheck(const SubString& path)
{
    return VirusCheck(path, ReadString(Section, "Virus scanner", DefaultScanner),
                      ReadString(Section, "Scan extensions", DefaultExtensions));
}
