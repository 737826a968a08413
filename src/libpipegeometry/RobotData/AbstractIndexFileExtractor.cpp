/*
 * Loads INI text into a property tree within a size limit and cleans the raw values and keys that
 * AbstractIndexFileExtractor takes from it.
 */
#include "AbstractIndexFileExtractor.h"

#include <boost/property_tree/ini_parser.hpp>

#include <algorithm>
#include <sstream>

namespace Tavrin::Torvik::RobotData {

boost::property_tree::ptree readIniFile(std::istream &stream)
{
    std::string text;
    char chunk[65536];
    // The last, partly filled chunk makes read fail but still has a count, so it is kept. Checking
    // the size per chunk stops an oversized stream early.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(stream.gcount()));
        if (text.size() > maxIndexFileSize)
            throw VifExtractorError(
                    1, fmt::format("The index file is larger than {} bytes.", maxIndexFileSize));
    }
    std::istringstream input(text);
    boost::property_tree::ptree tree;
    try {
        boost::property_tree::ini_parser::read_ini(input, tree);
    } catch (const boost::property_tree::ini_parser_error &error) {
        throw VifExtractorError(1, error.what());
    }
    return tree;
}

std::string cleanValue(std::string_view text)
{
    std::string result(text);
    if (!result.empty() && result.back() == '\r')
        result.pop_back();
    result.erase(std::remove(result.begin(), result.end(), '"'), result.end());
    return result;
}

std::uint64_t parseIndexFromKey(std::string_view key)
{
    // The first three characters are skipped without being compared: "Val0012" gives 12, and
    // "Val000" gives 0.
    std::size_t position = std::min<std::size_t>(3, key.size());
    while (position < key.size() && key[position] == '0')
        ++position;
    if (position == key.size())
        return 0;
    return parseValue<std::uint64_t>(std::string(key.substr(position)), "Index");
}

} // namespace Tavrin::Torvik::RobotData
