#pragma once

#include "devserver/server.h"

namespace support {

/// Turns an account into one some hours in: six heroes in both line-ups, each with a spirit, on this stage.
void makeVeteran(devserver::Server& server, const std::string& userId, int stage);

}  // namespace support
