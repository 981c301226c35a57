#include "screens/home/ui_quest.h"

REGISTER_COMPONENT(UI_Quest, UI_base);
REGISTER_COMPONENT(UI_QuestPopup, UI_base);
