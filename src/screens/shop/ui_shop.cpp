#include "screens/shop/ui_shop.h"

REGISTER_COMPONENT(UI_Shop, UI_base);
