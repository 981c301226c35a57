#include "screens/home/ui_menu.h"

REGISTER_COMPONENT(UI_Menu, UI_base);
