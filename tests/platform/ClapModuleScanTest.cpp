// The built module as tools outside this project see it.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace voskar::test
{
namespace
{

constexpr const char* qtractorScanner = "/usr/lib/x86_64-linux-gnu/qtractor/qtractor_plugin_scan";

// Runs a shell command line of fixed parts and this module's path; returns what it printed.
std::string outputOf(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

TEST(ClapModule, ExportsTheEntryAndNothingElse)
{
    const auto listing = outputOf(std::string("nm -D --defined-only '") + VOSKAR_CLAP_FILE + "'");
    std::set<std::string> symbols;
    for (const auto& line : split(listing, '\n'))
    {
        const auto fields = split(line, ' ');
        if (!fields.empty() && !fields.back().empty())
            symbols.insert(fields.back());
    }
    EXPECT_EQ(symbols, std::set<std::string>{"clap_entry"}) << listing;
}

TEST(ClapModule, QtractorsScannerFindsAnInstrumentWithItsPortsAndParameters)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the scanner cannot load a module built with the address sanitizer";
#endif
    ASSERT_EQ(access(qtractorScanner, X_OK), 0)
        << qtractorScanner << " is missing: scripts/setup.sh installs qtractor";

    const auto output = outputOf(std::string("printf 'CLAP:%s\\n' '") + VOSKAR_CLAP_FILE + "' | " +
                                 qtractorScanner + " 2>/dev/null");
    std::vector<std::string> fields;
    for (const auto& line : split(output, '\n'))
        if (line.rfind("CLAP|", 0) == 0)
            fields = split(line, '|');
    // type|name|audio in:out|MIDI in:out|parameters in:out|features|file|index|id
    ASSERT_GE(fields.size(), 7u) << output;
    EXPECT_EQ(fields[1], "VOSKAR");
    // What the host takes for an instrument: MIDI in, audio out, no audio in.
    EXPECT_EQ(fields[2], "0:2");
    EXPECT_EQ(fields[3], "1:1");
    EXPECT_EQ(fields[4], "203:0");
    EXPECT_NE(fields[5].find("GUI"), std::string::npos);
    EXPECT_EQ(fields[6], VOSKAR_CLAP_FILE);
}

} // namespace
} // namespace voskar::test
