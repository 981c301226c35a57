#include "screens/shop/ui_charge.h"

REGISTER_COMPONENT(UI_Charge, UI_base);
