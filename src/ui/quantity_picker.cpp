/*
 * Registers QuantityPicker as a UI_base component with its four button handlers.
 */
#include "ui/quantity_picker.h"

REGISTER_COMPONENT(QuantityPicker, UI_base, OnClickMin_Btn, OnClickMax_Btn, OnClickPlus_Btn, OnClickMinus_Btn);
