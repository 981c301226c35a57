#include "screens/adventure/ui_team_view.h"

REGISTER_COMPONENT(UI_TeamView, UI_base);
