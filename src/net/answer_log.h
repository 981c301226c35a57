#pragma once

#include "net/api_request.h"

/// The whole answer as a warning, without its secrets.
inline void logAnswer(const Response& answer) { Debug::LogWarning(loggableAnswer(answer.tree)); }
