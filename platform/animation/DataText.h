#pragma once
// Shared by the readers of animation, sprite library and particle data: the text to JSON step,
// with the line and column of a syntax error, and a cursor that names where in a file a value
// sits ("curves[2].keys[1]") for error texts.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace Orvel {

// False with "file:line:column: not valid JSON (reason)" in error.
template <class JsonT>
bool ParseDataText(std::string_view bytes, const std::string& file, JsonT& out, std::string& error);

// "file: where: problem".
std::string DataError(const std::string& file, const std::string& where, std::string_view problem);

// The whole file; false with "no file <path>" when it cannot be read.
bool ReadDataFile(const std::string& path, std::string& out, std::string& error);

// A finite number that fits a float.
bool ReadFiniteFloat(const nlohmann::json& j, float& out);
bool ReadFiniteFloat(const nlohmann::ordered_json& j, float& out);

}  // namespace Orvel
