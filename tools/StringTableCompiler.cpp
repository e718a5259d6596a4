// Turns resources/strings.txt into a C++ source holding the compiled-in string table.
// Each line is a number, one tab and the text written with C escapes; lines starting
// with "#" and empty lines are comments. The text is copied into a C string literal
// as it stands, so its escapes are the compiler's.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: vormel-stringtable-compiler strings.txt out.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::string out = "// Generated from resources/strings.txt; do not edit.\n"
                      "#include \"core/texts/StringTable.h\"\n\n"
                      "const StringTableEntry kStringTable[] = {\n";
    std::string line;
    int lineNo = 0;
    long previous = -1;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || line.find_first_not_of("0123456789") != tab) {
            std::cerr << argv[1] << ":" << lineNo << ": expected number, tab, text\n";
            return 1;
        }
        const std::string id = line.substr(0, tab);
        if (std::stol(id) <= previous) {
            std::cerr << argv[1] << ":" << lineNo << ": numbers must ascend\n";
            return 1;
        }
        previous = std::stol(id);
        const std::string text = line.substr(tab + 1);
        out += "    {" + id + ", \"" + text + "\", sizeof(\"" + text + "\") - 1},\n";
    }
    out +=
        "};\nconst unsigned kStringTableSize = sizeof(kStringTable) / sizeof(kStringTable[0]);\n";
    std::ofstream(argv[2], std::ios::binary) << out;
    return 0;
}
