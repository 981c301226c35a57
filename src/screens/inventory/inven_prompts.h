#pragma once

#include "ui/ui_base.h"

class InvenUI;

/// Offers the next step of the bag's capacity.
class InvenAdd_popup : public UI_base {
public:
    Ref<InvenUI> m_InvenUI;
    Ref<Text> m_Current_Count, m_Next_Count, m_Content_Text, m_Content1_Text, m_Count_Text, m_Price_Text;
    /// What is shown while a step is left, and what at the limit.
    std::vector<Ref<Node>> m_offer;
    Ref<Node> m_atLimit;
    Action m_CallBackEvent;
    /// How many steps there are.
    int MAX = 0;

    /// Loads the templates that `Create` fills.
    void SetText();
    void Create(Action buy);
    void OnClick_Buy();
    void Buy();
    void Close() override;
};

/// Says which currency is short.
class InvenFail_popup : public UI_base {
public:
    enum class ResourceType { MONEY, CASH, CAST_POINT, FAME };

    Ref<Text> Name, OK, Cancel;
    std::string NeedResource, Format;

    void Popup_open(ResourceType type);
    void SetResource(ResourceType type);
    void SetFormat(int textId);
    void SetText();
    void SetMsgText();
    void On_Btn_Ok() { Close_popUp(); }
    void On_Btn_Cancle() { Close_popUp(); }
    void Close_popUp() { Close(); }
};

/// The name of gold, or else of emeralds.
std::string currencyName(bool gold);
