#include "screens/home/ui_post.h"

REGISTER_COMPONENT(UI_Post, UI_base);
