#include "mime/entities/MimeParameters.h"

#include <cstring>

namespace {

bool IsBlank(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 9 && u <= 32;
}

} // namespace

bool NextParameter(SubString& rest, SubString& name, SubString& value)
{
    unsigned from = 0;
    while (from < rest.Length() && (rest[from] == ';' || IsBlank(rest[from])))
        ++from;
    if (from == rest.Length()) {
        rest = SubString();
        return false;
    }
    const SubString remaining = rest.Mid(from);
    const auto* semicolon =
        static_cast<const char*>(std::memchr(remaining.Text(), ';', remaining.Length()));
    const unsigned pieceLength =
        semicolon ? static_cast<unsigned>(semicolon - remaining.Text()) : remaining.Length();
    const SubString piece = remaining.Left(pieceLength);
    rest = remaining.Mid(pieceLength);

    const auto* equals = static_cast<const char*>(std::memchr(piece.Text(), '=', piece.Length()));
    if (!equals) {
        name = piece.Trim();
        value = SubString();
        return true;
    }
    auto valueStart = static_cast<unsigned>(equals - piece.Text());
    name = piece.Left(valueStart).Trim();
    while (valueStart < piece.Length() && piece[valueStart] == '=')
        ++valueStart;
    value = piece.Mid(valueStart);
    return true;
}

SubString ParameterValue(const SubString& value)
{
    return value.Trim().Unquote();
}
