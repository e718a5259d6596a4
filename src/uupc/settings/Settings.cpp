#include "uupc/settings/Settings.h"

#include "core/application/ApplicationValues.h"
#include "platform/files/FileSystem.h"
#include "uupc/settings/TProfileFile.h"

#include <climits>
#include <memory>

namespace {

constexpr unsigned MaxStringLength = 255;
constexpr unsigned MaxBoolLength = 127;
constexpr unsigned MaxKeysBytes = 2048;

// The settings file as it is spelt in its directory: a copy made under DOS
// may be called "vormel.ini", and it must be read and written as that.
String SettingsFile()
{
    const String& path = SettingsFilePath();
    if (path.IsEmpty())
        return path;
    const SubString name = BaseName(path);
    const String found = FindFixedName(path.Left(path.Length() - name.Length()), name);
    return found.IsEmpty() ? path : found;
}

// The settings file as last read, kept while the file on disk stays as it
// was: settings are asked for many times a second (every part of a message
// looks up its viewer), and a file changed meanwhile, by hand or by another
// copy of the program, is read again at the next question.
class TSettingsCache
{
public:
    TProfileFile& Current()
    {
        const String file = SettingsFile();
        const TFileStamp state = FileStamp(file.CStr());
        if (!profile || file != path || state != loaded) {
            path = file;
            loaded = state;
            profile = std::make_unique<TProfileFile>(file);
            profile->Load();
        }
        return *profile;
    }

    // After a change: what memory holds is on disk when it was written,
    // otherwise the next question reads the file again.
    void Changed(bool written)
    {
        if (written)
            loaded = FileStamp(path.CStr());
        else
            profile.reset();
    }

private:
    String path;
    TFileStamp loaded;
    std::unique_ptr<TProfileFile> profile;
};

TSettingsCache& Cache()
{
    static TSettingsCache cache;
    return cache;
}

const TProfileFile& LoadSettings()
{
    return Cache().Current();
}

// The profile services' integer rule: an optional sign and the leading decimal
// digits. False when there are no digits or the number does not fit.
bool LeadingNumber(const SubString& text, long& number)
{
    unsigned i = 0;
    const bool negative = text.Length() > 0 && text[0] == '-';
    if (text.Length() > 0 && (text[0] == '-' || text[0] == '+'))
        ++i;
    const unsigned first = i;
    long value = 0;
    for (; i < text.Length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, negative ? -digit : digit, &value))
            return false;
    }
    number = value;
    return i > first;
}

// The leading number, however long, is not zero.
bool LeadingNumberIsNonZero(const SubString& text)
{
    unsigned i = text.Length() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    for (; i < text.Length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (text[i] != '0')
            return true;
    }
    return false;
}

bool LookupSetting(const char* section, const char* key, String& value)
{
    const TProfileFile& settings = LoadSettings();
    SubString found;
    if (!settings.Lookup(section, key, found))
        return false;
    value = found.Left(MaxStringLength);
    return true;
}

void Store(const char* section, const char* key, const SubString& value)
{
    Cache().Changed(Cache().Current().Write(section, key, value));
}

} // namespace

String ReadString(const char* section, const char* key, const char* defaultValue)
{
    String value;
    if (!LookupSetting(section, key, value))
        value = SubString(defaultValue).Left(MaxStringLength);
    return value;
}

int ReadInt(const char* section, const char* key, int defaultValue)
{
    String text;
    long number = 0;
    if (!LookupSetting(section, key, text) || !LeadingNumber(text, number) || number < INT_MIN ||
        number > INT_MAX)
        return defaultValue;
    return static_cast<int>(number);
}

long ReadLong(const char* section, const char* key, long defaultValue)
{
    String text;
    long number = 0;
    if (!LookupSetting(section, key, text) || !LeadingNumber(text, number))
        return defaultValue;
    return number;
}

bool ReadBool(const char* section, const char* key, bool defaultValue)
{
    String text;
    if (!LookupSetting(section, key, text))
        text = defaultValue ? "1" : "0";
    const SubString value = text.Left(MaxBoolLength);
    return value == "Yes" || value == "True" || LeadingNumberIsNonZero(value);
}

String ReadKeys(const char* section)
{
    return LoadSettings().Keys(section, MaxKeysBytes);
}

std::vector<String> ReadKeyNames(const char* section)
{
    const String keys = ReadKeys(section);
    std::vector<String> names;
    for (unsigned at = 0; at < keys.Length();) {
        const String name(keys.CStr() + at);
        if (!name.IsEmpty())
            names.push_back(name);
        at += name.Length() + 1;
    }
    return names;
}

bool HasSection(const char* section)
{
    return LoadSettings().HasKeys(section);
}

void WriteString(const char* section, const char* key, const SubString& value,
                 const char* defaultValue)
{
    if (defaultValue && value.Lower() == SubString(defaultValue).Lower())
        DeleteKey(section, key);
    else
        Store(section, key, value);
}

void WriteInt(const char* section, const char* key, int value, int defaultValue)
{
    WriteLong(section, key, value, defaultValue);
}

void WriteLong(const char* section, const char* key, long value, long defaultValue)
{
    if (value == defaultValue)
        DeleteKey(section, key);
    else
        Store(section, key, String::Format("%ld", value));
}

void WriteBool(const char* section, const char* key, bool value, bool defaultValue)
{
    if (value == defaultValue)
        DeleteKey(section, key);
    else
        Store(section, key, value ? "Yes" : "No");
}

void DeleteKey(const char* section, const char* key)
{
    Cache().Changed(Cache().Current().Remove(section, key));
}

void DeleteSection(const char* section)
{
    Cache().Changed(Cache().Current().RemoveSection(section));
}
