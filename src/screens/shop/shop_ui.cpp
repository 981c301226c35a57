#include "screens/shop/shop_ui.h"

REGISTER_COMPONENT(Shop_UI, UI_base);
REGISTER_COMPONENT(Shop_UI_Top, UI_base);
REGISTER_COMPONENT(Normal_Shop_PopupUI, UI_base);
