#pragma once

#include "app/prelude.h"

namespace engine {
class WebView;
}

/// Asks once for consent to the terms: "UI_Right_Popup" in the bundle "data".
class RightPopup : public Component {
public:
    Ref<Node> m_Webview_Back;
    Ref<Text> Right, Info, Title, StartText;

    static bool accepted();

    void SetText();
    void On_Click_RightBtn();
    void On_Click_UserInfoBtn();
    void On_Click_Back_Btn();
    void On_Click_Ok_Btn();

protected:
    void onStart() override { SetText(); }

private:
    void showArticle(int number);

    Ref<WebView> webView;
};
