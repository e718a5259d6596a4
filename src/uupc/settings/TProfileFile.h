#pragma once

#include "core/strings/String.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// A Windows-style profile (INI) file: "[section]" lines, each followed by
// "key=value" lines. Section and key names are compared without letter case
// and the first match wins; values lose their surrounding blanks and one pair
// of surrounding quotes. Lines the profile does not understand are kept
// exactly as they are. Every change replaces the file at once: a new file in
// the same directory is written, flushed to disk and renamed over the old one.
class TProfileFile
{
public:
    // Files larger than this are not profiles; they are neither read nor replaced.
    static constexpr size_t MaxFileSize = 1024 * 1024;

    explicit TProfileFile(const SubString& path);

    // Reads the file; a missing file is an empty profile. False when the file
    // exists but cannot be read, in which case every change is refused so that
    // the file is never replaced by what little could be read.
    bool Load();

    // The value of the key in the first section of that name; the view is
    // valid until the next change.
    bool Lookup(const SubString& section, const SubString& key, SubString& value) const;
    // The names of the section's keys, each followed by a NUL byte; names that
    // do not fit whole into maxBytes are left out.
    String Keys(const SubString& section, unsigned maxBytes) const;
    bool HasKeys(const SubString& section) const;

    // The changes; each is written to the file at once. False when the names
    // cannot be stored (empty, or holding a line break, "=" in a key or "]"
    // in a section) or the file could not be replaced. Line breaks in a value
    // become blanks.
    bool Write(const SubString& section, const SubString& key, const SubString& value);
    // Removes every line of the key in the first section of that name.
    bool Remove(const SubString& section, const SubString& key);
    // Removes every section of that name with all its lines.
    bool RemoveSection(const SubString& section);

private:
    // One line of the file: its characters in the buffer, then its line end.
    struct TLine
    {
        size_t start;
        unsigned length;
        unsigned endLength; // 0 for a last line without a line end
    };

    static constexpr size_t NoLine = static_cast<size_t>(-1);

    SubString Text(const TLine& line) const;
    bool IsSectionHeader(size_t index, SubString& name) const;
    bool IsKeyLine(size_t index, SubString& key, SubString& value) const;
    size_t FindSection(const SubString& section, size_t from = 0) const;
    // Where each section first starts, so that a look-up does not read the
    // whole file (a settings file may hold thousands of mail rules).
    void IndexSections() const;
    size_t SectionEnd(size_t header) const;
    size_t FindKey(size_t header, const SubString& key) const;
    TLine AddLine(const SubString& text);
    SubString LineEnd() const;
    bool Save() const;

    String path;
    std::vector<char> buffer; // the file's characters, then the text of new lines
    std::vector<TLine> lines;
    bool writable = true;
    mutable std::unordered_map<std::string, size_t> firstHeaders; // by lower-case name
    mutable bool indexed = false;                                 // firstHeaders describes lines
};
