/*
 * Takes data files from disk to checked values: it reads the bytes, parses them as JSON and
 * converts numbers to float. Loading and parsing set the caller's error string when they fail; the
 * number check only returns false, since its caller knows the position and builds the message with
 * DataError.
 */
#include "platform/animation/DataText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <limits>

namespace Orvel {

namespace {

std::string Printable(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return text;
}

template <class JsonT>
bool Finite(const JsonT& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.template get<double>();
    // Checked before the cast: 1e39 is finite as a double but above the float maximum, and casting
    // it would be undefined. `out` is left alone on failure.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

template <class JsonT>
bool ParseDataText(std::string_view bytes, const std::string& file, JsonT& out, std::string& error) {
    try {
        out = JsonT::parse(bytes.begin(), bytes.end());
        return true;
    } catch (const typename JsonT::parse_error& e) {
        size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, bytes.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < end; ++i) {
            if (bytes[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Cuts off the library's own position prefix, since the message already starts with line
        // and column.
        size_t colon = what.find(": ", what.find("column"));
        error = file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": not valid JSON (" +
                Printable(colon == std::string::npos ? what : what.substr(colon + 2)) + ")";
        return false;
    } catch (const typename JsonT::exception& e) {
        // A number too large for a double, say: refused as the syntax errors are.
        error = file + ": not valid JSON (" + Printable(e.what()) + ")";
        return false;
    }
}

// The template body is in this .cpp, so each JSON type that callers use needs an instantiation
// here to link.
template bool ParseDataText<nlohmann::json>(std::string_view, const std::string&, nlohmann::json&, std::string&);
template bool ParseDataText<nlohmann::ordered_json>(std::string_view, const std::string&, nlohmann::ordered_json&,
                                                    std::string&);

std::string DataError(const std::string& file, const std::string& where, std::string_view problem) {
    std::string text = file;
    if (!where.empty()) text += ": " + where;
    text += ": ";
    text += problem;
    return Printable(std::move(text));
}

bool ReadDataFile(const std::string& path, std::string& out, std::string& error) {
    // A folder, a pipe or a device is no data file: a pipe would stall the load.
    std::error_code ec;
    // The error_code overloads return false on trouble instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = std::filesystem::exists(path, ec) ? path + " is not a regular file" : "no file " + path;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "no file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string and true; the JSON parser then refuses it.
    out = text.str();
    return true;
}

bool ReadFiniteFloat(const nlohmann::json& j, float& out) { return Finite(j, out); }
bool ReadFiniteFloat(const nlohmann::ordered_json& j, float& out) { return Finite(j, out); }

}  // namespace Orvel
