#include "screens/adventure/adventure.h"

REGISTER_COMPONENT(Adventure, UI_base);
