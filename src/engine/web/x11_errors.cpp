#include "engine/web/x11_errors.h"

// X's headers define words such as None and Status, so they stay in this file alone.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>

namespace engine {

void ignoringXErrors(const std::function<void()>& action) {
    GdkDisplay* display = gdk_display_get_default();
    if (!display || !GDK_IS_X11_DISPLAY(display)) return action();
    gdk_x11_display_error_trap_push(display);
    action();
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace engine
