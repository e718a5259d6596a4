/*
 * Reads an INI-style file into one byte buffer plus a list of line records (start, text length,
 * line-end length), and edits it by changing that list. New and replaced lines are appended to the
 * buffer and their records point there. Removed lines are dropped from the list. Save writes the
 * listed lines in order through WriteFileAtomically. Untouched lines keep their exact bytes and
 * line ends, so comments and spacing survive. Lookups scan the lines on every call; only the first
 * header of each section name is cached, and every edit marks that cache stale. Load must run
 * before any lookup or edit.
 */
#include "uupc/settings/TProfileFile.h"

#include "platform/files/FileSystem.h"
#include "platform/files/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool HasHighBytes(const SubString& s)
{
    for (unsigned i = 0; i < s.Length(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80)
            return true;
    }
    return false;
}

// Names match ignoring the case of ASCII and of the other ANSI letters.
bool SameName(const SubString& a, const SubString& b)
{
    if (a.Length() != b.Length())
        return false;
    if (a == b)
        return true;
    return (HasHighBytes(a) || HasHighBytes(b)) && a.Lower() == b.Lower();
}

// Takes an explicit count so that a NUL in the character set is searched for too; the string
// literal alone would end at it.
bool HasAny(const SubString& s, const char* characters, unsigned count)
{
    for (unsigned i = 0; i < count; ++i) {
        if (std::memchr(s.Text(), characters[i], s.Length()))
            return true;
    }
    return false;
}

// A ']' would end the header early when read back, and CR or LF would split the line.
bool IsStorableSection(const SubString& name)
{
    return !name.IsEmpty() && !HasAny(name, "\r\n\0]", 4);
}

// A key must not read back as a section, a comment or part of another key.
bool IsStorableKey(const SubString& name)
{
    return !name.IsEmpty() && name[0] != '[' && name[0] != ';' && !HasAny(name, "\r\n\0=", 4);
}

// One pair of matching surrounding quotes removed.
SubString WithoutQuotes(const SubString& value)
{
    // Example: 'abc' gives abc. A single quote character alone stays as it is, because two
    // characters are needed.
    const unsigned n = value.Length();
    if (n >= 2 && (value[0] == '"' || value[0] == '\'') && value[n - 1] == value[0])
        return value.Mid(1, n - 2);
    return value;
}

// The value a line holding this text would read back as.
SubString ReadBack(const SubString& value)
{
    // Example: a value of   "x y"   with the blanks around it reads back as x y.
    return WithoutQuotes(value.Trim());
}

} // namespace

// Only keeps the path; nothing is read until Load.
TProfileFile::TProfileFile(const SubString& p) : path(p) {}

bool TProfileFile::Load()
{
    // Clears everything first, so a failed reload leaves an empty, non-writable profile.
    buffer.clear();
    lines.clear();
    indexed = false;
    writable = false;
    if (path.IsEmpty())
        return false;
    // A missing file (ENOENT) counts as an empty, writable file, so the first Write creates it.
    // Any other read failure leaves the profile read-only and Load returns false.
    if (!ReadSmallFile(path.CStr(), MaxFileSize, buffer)) {
        writable = errno == ENOENT;
        return writable;
    }
    for (size_t pos = 0; pos < buffer.size();) {
        const char* begin = buffer.data() + pos;
        const auto* newline =
            static_cast<const char*>(std::memchr(begin, '\n', buffer.size() - pos));
        const size_t end = newline ? static_cast<size_t>(newline - buffer.data()) : buffer.size();
        TLine line{pos, static_cast<unsigned>(end - pos), newline ? 1u : 0u};
        // Example: a=1\r\n gives length 3 and endLength 2. A last line without a newline gets
        // endLength 0.
        if (newline && line.length > 0 && buffer[end - 1] == '\r') {
            --line.length;
            line.endLength = 2;
        }
        lines.push_back(line);
        // Steps past the newline, so a file that ends with '\n' yields no empty trailing record.
        pos = end + (newline ? 1 : 0);
    }
    writable = true;
    return true;
}

SubString TProfileFile::Text(const TLine& line) const
{
    return SubString(buffer.data() + line.start, line.length);
}

bool TProfileFile::IsSectionHeader(size_t index, SubString& name) const
{
    const SubString text = Text(lines[index]).TrimLeft();
    if (text.IsEmpty() || text[0] != '[')
        return false;
    const auto* close = static_cast<const char*>(std::memchr(text.Text(), ']', text.Length()));
    if (!close)
        return false;
    // The offset of ']' minus one for '[' gives the length of the name. Any text after ']' is
    // ignored, and the name is trimmed.
    name = text.Mid(1, static_cast<unsigned>(close - text.Text()) - 1).Trim();
    return true;
}

bool TProfileFile::IsKeyLine(size_t index, SubString& key, SubString& value) const
{
    const SubString text = Text(lines[index]).TrimLeft();
    SubString header;
    // Headers are excluded first, so [a=b] stays a header and never becomes a key.
    if (text.IsEmpty() || text[0] == ';' || IsSectionHeader(index, header))
        return false;
    // Splits at the first '=', so k = a=b gives key k and value a=b. An empty key such as =x is
    // not a key line.
    const auto* equals = static_cast<const char*>(std::memchr(text.Text(), '=', text.Length()));
    if (!equals)
        return false;
    const unsigned at = static_cast<unsigned>(equals - text.Text());
    key = text.Left(at).Trim();
    value = ReadBack(text.Mid(at + 1));
    return !key.IsEmpty();
}

void TProfileFile::IndexSections() const
{
    firstHeaders.clear();
    for (size_t i = 0; i < lines.size(); ++i) {
        SubString name;
        if (IsSectionHeader(i, name)) {
            const String key = name.Lower();
            firstHeaders.try_emplace(std::string(key.Text(), key.Length()), i);
        }
    }
    indexed = true;
}

size_t TProfileFile::FindSection(const SubString& section, size_t from) const
{
    if (from == 0) {
        if (!indexed)
            IndexSections();
        const String key = section.Lower();
        const auto found = firstHeaders.find(std::string(key.Text(), key.Length()));
        return found == firstHeaders.end() ? NoLine : found->second;
    }
    // From a later line, matching headers are found by scanning with SameName instead of the
    // index.
    for (size_t i = from; i < lines.size(); ++i) {
        SubString name;
        if (IsSectionHeader(i, name) && SameName(name, section))
            return i;
    }
    return NoLine;
}

// A section ends at the next header of any name, or at the end of the file.
size_t TProfileFile::SectionEnd(size_t header) const
{
    for (size_t i = header + 1; i < lines.size(); ++i) {
        SubString name;
        if (IsSectionHeader(i, name))
            return i;
    }
    return lines.size();
}

size_t TProfileFile::FindKey(size_t header, const SubString& key) const
{
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        SubString name, value;
        if (IsKeyLine(i, name, value) && SameName(name, key))
            return i;
    }
    return NoLine;
}

bool TProfileFile::Lookup(const SubString& section, const SubString& key, SubString& value) const
{
    if (section.Trim().IsEmpty() || key.Trim().IsEmpty())
        return false;
    const size_t header = FindSection(section.Trim());
    const size_t at = header == NoLine ? NoLine : FindKey(header, key.Trim());
    if (at == NoLine)
        return false;
    SubString name;
    // The value is a view into the loaded buffer; an edit that appends to the buffer may move it,
    // so callers copy it.
    return IsKeyLine(at, name, value);
}

String TProfileFile::Keys(const SubString& section, unsigned maxBytes) const
{
    const size_t header = section.Trim().IsEmpty() ? NoLine : FindSection(section.Trim());
    if (header == NoLine)
        return String();
    std::vector<char> names;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        SubString key, value;
        if (!IsKeyLine(i, key, value))
            continue;
        // Stops at the first name that would not fit, so the result never exceeds maxBytes; later
        // names are left out.
        if (names.size() + key.Length() + 1 > maxBytes)
            break;
        names.insert(names.end(), key.Text(), key.Text() + key.Length());
        names.push_back('\0');
    }
    return String(static_cast<unsigned>(names.size()), names.data());
}

bool TProfileFile::HasKeys(const SubString& section) const
{
    const size_t header = section.Trim().IsEmpty() ? NoLine : FindSection(section.Trim());
    if (header == NoLine)
        return false;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        SubString key, value;
        if (IsKeyLine(i, key, value))
            return true;
    }
    return false;
}

SubString TProfileFile::LineEnd() const
{
    // The first line that has a line end decides the style. A file with none, empty or one
    // unterminated line, gets "\n".
    for (const TLine& line : lines) {
        if (line.endLength > 0)
            return line.endLength == 2 ? "\r\n" : "\n";
    }
    return "\n";
}

TProfileFile::TLine TProfileFile::AddLine(const SubString& text)
{
    const SubString end = LineEnd();
    TLine line{buffer.size(), text.Length(), end.Length()};
    buffer.insert(buffer.end(), text.Text(), text.Text() + text.Length());
    buffer.insert(buffer.end(), end.Text(), end.Text() + end.Length());
    return line;
}

bool TProfileFile::Write(const SubString& section, const SubString& key, const SubString& value)
{
    const SubString sectionName = section.Trim();
    const SubString keyName = key.Trim();
    if (!writable || !IsStorableSection(sectionName) || !IsStorableKey(keyName))
        return false;
    String text = keyName + "=" + value;
    // CR, LF and NUL in the value become spaces, so the entry stays on one line. The key part is
    // skipped because IsStorableKey has already ruled these out.
    for (unsigned i = keyName.Length() + 1; i < text.Length(); ++i) {
        if (*text.At(i) == '\r' || *text.At(i) == '\n' || *text.At(i) == '\0')
            *text.At(i) = ' ';
    }
    const size_t header = FindSection(sectionName);
    // Set after the lookup: each change below may shift line indices, so the header cache is
    // rebuilt on the next FindSection.
    indexed = false;
    if (header == NoLine) {
        // Keeps a blank line between the new section and earlier text, unless the file is empty or
        // already ends blank.
        if (!lines.empty() && !Text(lines.back()).Trim().IsEmpty())
            lines.push_back(AddLine(""));
        lines.push_back(AddLine("[" + sectionName + "]"));
        lines.push_back(AddLine(text));
        return Save();
    }
    const size_t at = FindKey(header, keyName);
    if (at != NoLine) {
        SubString name, current;
        IsKeyLine(at, name, current);
        // Compares what the new line would read back as, so writing x over an existing "x" changes
        // nothing, writes nothing and returns true.
        const SubString wanted = ReadBack(text.Mid(keyName.Length() + 1));
        if (current.Length() == wanted.Length() &&
            std::memcmp(current.Text(), wanted.Text(), wanted.Length()) == 0)
            return true;
        const unsigned endLength = lines[at].endLength;
        lines[at] = AddLine(text);
        // A last line without a line end stays without one; Save adds a line end only when another
        // line follows it.
        if (endLength == 0)
            lines[at].endLength = 0;
        return Save();
    }
    // The new key goes after the section's last key line, or right after the header when it has
    // none, so trailing blanks and comments stay below it.
    size_t after = header;
    const size_t end = SectionEnd(header);
    for (size_t i = header + 1; i < end; ++i) {
        SubString name, current;
        if (IsKeyLine(i, name, current))
            after = i;
    }
    const TLine line = AddLine(text);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1), line);
    return Save();
}

bool TProfileFile::Remove(const SubString& section, const SubString& key)
{
    // A missing section or a blank key counts as done: true, with nothing written.
    const size_t header = section.Trim().IsEmpty() ? NoLine : FindSection(section.Trim());
    if (header == NoLine || key.Trim().IsEmpty())
        return true;
    const size_t end = SectionEnd(header);
    std::vector<TLine> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        SubString name, value;
        // Drops every matching key line inside this section's block; lines outside it are kept.
        if (i <= header || i >= end || !IsKeyLine(i, name, value) || !SameName(name, key.Trim()))
            kept.push_back(lines[i]);
    }
    // Nothing matched: no write, and true.
    if (kept.size() == lines.size())
        return true;
    lines.swap(kept);
    indexed = false;
    return Save();
}

bool TProfileFile::RemoveSection(const SubString& section)
{
    if (section.Trim().IsEmpty())
        return true;
    std::vector<TLine> kept;
    bool inRemoved = false;
    // Drops each block whose header matches, from its header up to the next header. Lines before
    // the first header are always kept, because inRemoved starts false.
    for (size_t i = 0; i < lines.size(); ++i) {
        SubString name;
        if (IsSectionHeader(i, name))
            inRemoved = SameName(name, section.Trim());
        if (!inRemoved)
            kept.push_back(lines[i]);
    }
    if (kept.size() == lines.size())
        return true;
    lines.swap(kept);
    indexed = false;
    return Save();
}

// Returns false for a non-writable profile or an empty path. Old bytes of replaced lines stay in
// the buffer but are not written, because only listed lines are copied.
bool TProfileFile::Save() const
{
    if (!writable || path.IsEmpty())
        return false;
    const SubString end = LineEnd();
    std::vector<char> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const char* begin = buffer.data() + lines[i].start;
        out.insert(out.end(), begin, begin + lines[i].length + lines[i].endLength);
        // Example: if the unterminated last line k=1 is followed by a newly added line, it gets
        // the file's line end here, so the two lines do not join.
        if (lines[i].endLength == 0 && i + 1 < lines.size())
            out.insert(out.end(), end.Text(), end.Text() + end.Length());
    }
    return WriteFileAtomically(path, out.data(), out.size());
}
