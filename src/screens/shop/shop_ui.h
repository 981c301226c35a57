#pragma once

#include "ui/ui_base.h"

/// The currency shop.
class Shop_UI : public UI_base {
public:
    void Open_GoldShop() { Open(); }
};

/// The currency shop's top bar.
class Shop_UI_Top : public UI_base {};

/// The host of the currency shop's popups.
class Normal_Shop_PopupUI : public UI_base {};
