#pragma once

#include <map>
#include <string>

/// The bytes of a zip archive. Not compressed, so that a test can damage an entry.
std::string zipOf(const std::map<std::string, std::string>& entries);
