#pragma once

#include "core/strings/String.h"
#include "mime/streams/ihstream.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Reads the rest of a stream one character at a time and checks, after each,
// that the position is just past the byte's place in the source (physical
// holds the places of the bytes expected, counted from the stream's start).
inline std::string ReadBytesCheckingPositions(ihstream& in, const std::vector<size_t>& physical)
{
    std::string out;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        out += static_cast<char>(c);
        const size_t index = out.size() - 1;
        if (index < physical.size()) {
            EXPECT_EQ(in.GetPosition(), ihstream::Position(physical[index] + 1)) << index;
        }
    }
    return out;
}

inline std::vector<std::string> ReadLines(std::istream& in)
{
    std::vector<std::string> lines;
    String line;
    while (ReadLine(in, line))
        lines.emplace_back(line.CStr(), line.Length());
    return lines;
}

inline std::vector<std::string> LinesOf(const std::string& text)
{
    std::istringstream in(text);
    return ReadLines(in);
}

// Mail-like text with the things that trouble a reader: escaped and plain
// From lines, bare and CR LF line ends, NUL bytes and long lines.
inline std::string RandomMailText(std::mt19937& random, size_t pieces)
{
    static const std::vector<std::string> parts = {"\r\n",
                                                   "\n",
                                                   ">From ",
                                                   "From x y\r\n",
                                                   ">>From ",
                                                   ">from ",
                                                   ">From",
                                                   "a",
                                                   "text ",
                                                   std::string(1, '\0'),
                                                   std::string(70, 'w'),
                                                   "\n>From me\n"};
    std::string text;
    for (size_t i = 0; i < pieces; ++i)
        text += parts[random() % parts.size()];
    return text;
}
