#pragma once

#include "app/prelude.h"

/// Formats, stopwatches and reports for debugging.
namespace dbgex {

constexpr Color clrLightPurple{1, 0, 0.5f}, clrDarkPurple{0.5f, 0, 0.5f}, clrLightBlue{0, 0.75f, 1};

/// When set, it gets what `addAppLog` would write to the log.
std::function<void(const std::string&)>& AddAppLogDelegator();
void addAppLog(const std::string& message);

std::string vector2str(Vec3 vector);
std::string vector2str(Vec2 vector);
std::string float2str(float value);

/// These measure the real clock, not the frame clock.
void timecheck_Start(const std::string& name);
void timecheck_Stop(const std::string& name, std::string_view comment);

/// Four reports through `addAppLog`: the screen, the machine, the graphics and the application.
void checkRunningDevice();
/// Logs the textures that the graphics device holds.
void checkTexMemroyUsage();

}  // namespace dbgex
