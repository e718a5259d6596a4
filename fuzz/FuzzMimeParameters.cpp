// Parameter lists of Content- fields: splitting at ";" outside quotes and
// joining the sections of RFC 2231 parameters, with their charsets.
#include "TQuietPrompter.h"
#include "mime/entities/MimeParameters.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > String::MaxLength)
        return 0;
    static TQuietPrompter prompter;
    const SubString list(reinterpret_cast<const char*>(data), static_cast<unsigned>(size));

    // Every parameter takes at least one character off the list.
    SubString rest = list;
    SubString name;
    SubString value;
    size_t count = 0;
    while (NextParameter(rest, name, value)) {
        if (++count > size || rest.Length() > size)
            abort();
        ParameterValue(value);
    }

    const std::vector<TMimeParameter> parameters = ReadParameters(list);
    if (parameters.size() > count)
        abort();
    return 0;
}
